/*
 * Checks what SceneManager does to objects when scenes change: which survive a load, which hooks
 * run, where new objects land and how searches see them. Most tests build objects in the active
 * scene, call LoadScene, then look at ObjRef handles and at LifecycleRecorder::Log. SceneLoader
 * covers the hard case, a load started from the callback of an object that the load destroys. The
 * counter behind FreedLoaders tells released memory apart from mere destruction, because the
 * release waits for a later frame.
 */
#include "engine/scene/SceneManager.h"

#include "engine/base/Console.h"
#include "engine/loop/PlayerLoop.h"
#include "engine/scene/ObjRef.h"
#include "support/LifecycleRecorder.h"
#include "support/StaticsFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using Engine::GameObject;
using Engine::Object;
using Engine::ObjRef;
using Engine::SceneManager;
using Testing::AddRecorder;
using ::testing::ElementsAre;
using Testing::LifecycleRecorder;

struct Service : Engine::MonoBehaviour {
    ENGINE_OBJECT(Service)
};
ENGINE_DEFINE_TYPE(Service, Engine::Type::Class<Service>("Testing", "Service").Base<Engine::MonoBehaviour>())

int& FreedLoaders() {
    // Raised by the SceneLoader destructor. It has to live outside the objects, as it is read
    // after they are gone.
    static int freed = 0;
    return freed;
}

std::vector<std::string>& LoaderLog() {
    static std::vector<std::string> log;
    return log;
}

// Loads a new scene from its own Awake (or from a routine it starts there), then looks at itself.
struct SceneLoader : Engine::MonoBehaviour {
    ENGINE_OBJECT(SceneLoader)
public:
    ~SceneLoader() override { ++FreedLoaders(); }
    // Static because Awake runs inside AddComponent, before a caller could set a member on the new
    // object.
    static inline bool s_Quiet = false;

    // A static function with a handle, not a member: the load on its first line destroys the
    // component, and `self` can still be asked afterwards whether it is alive.
    static Engine::Routine LoadFromRoutine(Engine::ObjRef<SceneLoader> self) {
        SceneManager::LoadScene("FromRoutine");
        LoaderLog().push_back("in routine: freed " + std::to_string(FreedLoaders()) + ", destroyed " +
                              (self ? "no" : "yes"));
        co_yield nullptr;
    }

protected:
    void Awake() override {
        if (!s_Quiet) {
            // Destroys this very object while its Awake is running. The next line calls Name() on
            // it, so its memory has to outlast the load.
            SceneManager::LoadScene("Next");
            LoaderLog().push_back("after load: freed " + std::to_string(FreedLoaders()) + ", " + Name());
        }
    }
};
ENGINE_DEFINE_TYPE(SceneLoader,
                   Engine::Type::Class<SceneLoader>("Testing", "SceneLoader").Base<Engine::MonoBehaviour>())

class SceneManagerTest : public Testing::StaticsFixture {
protected:
    void SetUp() override {
        StaticsFixture::SetUp();
        LifecycleRecorder::Log().clear();
    }
};

TEST_F(SceneManagerTest, LoadingReplacesTheSceneAndKeepsPersistentObjects) {
    Engine::Scene* first = SceneManager::GetActiveScene();
    auto* kept = AddRecorder("kept");
    auto* lost = AddRecorder("lost");
    auto* child = AddRecorder("child");
    child->GetTransform()->SetParent(kept->GetTransform());
    // Applied to the root, this moves the whole tree, so the child lands in the persistent scene
    // too.
    Object::DontDestroyOnLoad(kept);
    EXPECT_EQ(kept->GetGameObject()->GetScene(), SceneManager::GetPersistentScene());
    EXPECT_EQ(child->GetGameObject()->GetScene(), SceneManager::GetPersistentScene());
    ObjRef<LifecycleRecorder> keptRef = kept, lostRef = lost;
    // Drops the lines logged while the recorders were created, so that the later match sees just
    // what the load caused.
    LifecycleRecorder::Log().clear();

    Engine::Scene* next = SceneManager::LoadScene("Game");
    EXPECT_EQ(SceneManager::GetActiveScene(), next);
    EXPECT_EQ(next->Name(), "Game");
    // The old Scene object can still be asked after the load; it is unloaded and empty, not gone.
    EXPECT_FALSE(first->IsLoaded());
    EXPECT_EQ(first->RootCount(), 0);
    EXPECT_TRUE(keptRef);
    EXPECT_FALSE(lostRef);
    EXPECT_THAT(LifecycleRecorder::Log(), ElementsAre("lost.OnDisable", "lost.OnDestroy"));
    EXPECT_EQ(GameObject::Create("fresh")->GetScene(), next);
}

TEST_F(SceneManagerTest, OnlyTopLevelObjectsAreKept) {
    Engine::ConsoleCapture console;
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent->GetTransform());
    // A child cannot be kept apart from its parent. The call warns, leaves the object where it is,
    // and the next load destroys it.
    Object::DontDestroyOnLoad(child);
    EXPECT_EQ(child->GetScene(), SceneManager::GetActiveScene());
    EXPECT_EQ(console.Texts(Engine::LogType::Warning).size(), 1U);
    ObjRef<GameObject> ref = child;
    SceneManager::LoadScene("next");
    EXPECT_FALSE(ref);
}

TEST_F(SceneManagerTest, ObjectsMadeWhileTheOldSceneIsTornDownLandInTheNewOne) {
    auto* leaving = AddRecorder("leaving");
    leaving->react = [](std::string_view hook) {
        if (hook == "OnDestroy") {
            GameObject::Create("made in OnDestroy");
        }
    };
    // The new scene is already active while the old one is torn down. Otherwise the object made in
    // OnDestroy would land in the scene that is being emptied.
    Engine::Scene* next = SceneManager::LoadScene("next");
    ASSERT_EQ(next->RootCount(), 1);
    EXPECT_EQ(next->GetRootGameObjects()[0]->Name(), "made in OnDestroy");
}

TEST_F(SceneManagerTest, FindObjectOfTypeAnswersTheFirstActiveInCreationOrder) {
    GameObject* inactive = GameObject::Create("inactive");
    inactive->SetActive(false);
    inactive->AddComponent<Service>();
    // Neither a template nor an inactive object counts in a search, so two Service components
    // exist here and none is found.
    auto tree = GameObject::CreateTemplate("template");
    tree->AddComponent<Service>();
    EXPECT_EQ(Object::FindObjectOfType<Service>(), nullptr);

    GameObject* persistent = GameObject::Create("persistent");
    auto* kept = persistent->AddComponent<Service>();
    // Moving to another scene does not change the place in the order: `kept` was created before
    // `later` and is still found first.
    Object::DontDestroyOnLoad(persistent);
    auto* later = GameObject::Create("later")->AddComponent<Service>();
    EXPECT_EQ(Object::FindObjectOfType<Service>(), kept) << "the persistent scene is searched too";
    EXPECT_THAT(Object::FindObjectsOfType<Service>(), ElementsAre(kept, later));
    EXPECT_EQ(Object::FindObjectOfType<Engine::Behaviour>(), kept) << "by base type";

    // Destroys the component alone, and not at once; the search goes on to `later` after the next
    // frame.
    Object::Destroy(kept);
    EXPECT_EQ(Object::FindObjectOfType<Service>(), kept) << "until the end of the frame";
    Engine::PlayerLoop::RunFrame(0.125F);
    EXPECT_EQ(Object::FindObjectOfType<Service>(), later);
}

TEST_F(SceneManagerTest, ASceneLoadedFromACallbackOutsideAFrameKeepsTheCallerInMemory) {
    // The counter and the log are static and may hold values from other tests, so both start
    // afresh.
    FreedLoaders() = 0;
    LoaderLog().clear();
    SceneLoader::s_Quiet = false;
    // The load happens within AddComponent, so the loader is already destroyed when the call
    // returns and the handle is null from the start.
    ObjRef<SceneLoader> loader = GameObject::Create("loader")->AddComponent<SceneLoader>();
    EXPECT_FALSE(loader) << "destroyed with its scene";
    EXPECT_THAT(LoaderLog(), ElementsAre("after load: freed 0, loader"));
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Next");

    // A routine started from outside any callback runs its first step at once.
    SceneLoader::s_Quiet = true;
    auto* second = GameObject::Create("second")->AddComponent<SceneLoader>();
    second->StartCoroutine(SceneLoader::LoadFromRoutine(ObjRef<SceneLoader>(second)));
    EXPECT_THAT(LoaderLog(), ElementsAre("after load: freed 0, loader", "in routine: freed 0, destroyed yes"));
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "FromRoutine");

    Engine::PlayerLoop::RunFrame(0.125F);
    // Both loaders were destroyed earlier without being freed. This frame releases them, one from
    // the callback and one from the routine.
    EXPECT_EQ(FreedLoaders(), 2) << "freed at the next safe point";
    // Restores the shared default for tests that run later in the same process.
    SceneLoader::s_Quiet = false;
}

TEST_F(SceneManagerTest, ResetFreesEverythingWithoutCallbacks) {
    auto* recorder = AddRecorder("r");
    ObjRef<LifecycleRecorder> ref = recorder;
    LifecycleRecorder::Log().clear();
    // Unlike LoadScene, which logs OnDisable and OnDestroy for what it removes, the reset runs no
    // hooks. Handles still turn null, and an empty active scene is in place afterwards.
    SceneManager::ResetForTests();
    EXPECT_FALSE(ref);
    EXPECT_TRUE(LifecycleRecorder::Log().empty());
    EXPECT_EQ(SceneManager::GetActiveScene()->RootCount(), 0);
    EXPECT_EQ(Object::FindObjectOfType<LifecycleRecorder>(), nullptr);
}

} // namespace
