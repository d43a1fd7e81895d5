/*
 * Drives the static AssetManager over a scripted provider and checks its tables of loads,
 * instances and uses. The fixture scripts one text, one template and one failing location, and
 * records the loaded and unloaded events in order. A load ends when a test runs frames or blocks
 * on its handle, so the test decides whether a call meets a load in flight or a finished one.
 * Manager and store keep their state in statics, so tests that loop over cases reset it between
 * them.
 */
#include "corvane/modules/res/AssetManager.h"

#include "corvane/modules/res/AssetAddressUtility.h"
#include "corvane/modules/res/ConversionException.h"
#include "corvane/modules/res/MonoTracker.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/ScriptedAssetProvider.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/TextAsset.h"
#include "engine/base/Console.h"
#include "engine/loop/PlayerLoop.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/MonoBehaviour.h"
#include "support/ScriptedContentFixture.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using Corvane::AssetManager;
using Engine::AssetHandle;
using Engine::AssetStore;
using Engine::GameObject;
using Engine::Object;
using Engine::OperationHandle;
using Engine::OperationStatus;
using Engine::TextAsset;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr float kFrame = 0.125f;
const std::string kText = "Assets/Res/Text/Hello.txt";
const std::string kPanel = "Assets/UI/Panel.prefab.json";
const std::string kBroken = "Assets/Broken.txt";

// An empty component: finding it on an instance shows that the template's components came along.
class Badge : public Engine::MonoBehaviour {
    ENGINE_OBJECT(Badge)
};

// Destroys its own object while it is being created, as a duplicate of a one-of-a-kind object may.
class SelfDestroying : public Engine::MonoBehaviour {
    ENGINE_OBJECT(SelfDestroying)
protected:
    // Awake runs inside the instantiation, so the manager is handed an object that is already
    // gone. A plain Destroy would not do, as it leaves the object alive until the end of the
    // frame.
    void Awake() override { Object::DestroyImmediate(GetGameObject()); }
};

} // namespace

ENGINE_DEFINE_COMPONENT(SelfDestroying, "Testing", Engine::MonoBehaviour)
ENGINE_DEFINE_COMPONENT(Badge, "Testing", Engine::MonoBehaviour)

namespace {

class AssetManagerTest : public Testing::ScriptedContentFixture {
protected:
    void SetUp() override {
        ScriptedContentFixture::SetUp();
        provider->AddText(kText, "hello");
        provider->AddTemplate(kPanel, [](GameObject& root) { root.AddComponent<Badge>(); });
        provider->AddFailure(kBroken, "no such disk");
        // The event comes for failed loads too, so this list holds the loads that ended, not the
        // ones that succeeded.
        AssetManager::OnAssetLoaded() += [this](std::string key, OperationHandle) {
            loaded.push_back(key);
        };
        AssetManager::OnAssetUnloaded() += [this](std::string key) {
            unloaded.push_back(key);
        };
    }

    // The caller has to name the type, since no argument carries it. The answer of the call is
    // dropped here; tests that care whether the location was already loaded call the manager
    // themselves.
    template <class T>
    static AssetHandle<T> Request(const std::string& key) {
        AssetHandle<T> handle;
        AssetManager::TryGetOrLoadObjectAsync(key, handle);
        return handle;
    }

    // A new instance of the panel, made at once from the loaded template.
    static GameObject* Instantiate(const std::string& name) {
        // Callers load the panel first. With the template still loading, the call would answer
        // false and the handle would have no result to name.
        AssetHandle<GameObject> handle;
        EXPECT_TRUE(AssetManager::TryInstantiateOrLoadAsync(kPanel, nullptr, handle));
        handle.Result()->SetName(name);
        return handle.Result();
    }

    // One frame ends a load of the default latency; with latencyFrames at 2 it takes two.
    static void Frame() { Engine::PlayerLoop::RunFrame(kFrame); }

    std::vector<std::string> loaded;
    std::vector<std::string> unloaded;
};

TEST_F(AssetManagerTest, OneLoadPerLocationHoweverManyAsk) {
    AssetHandle<TextAsset> first;
    AssetHandle<TextAsset> second;
    // False means that the operation is still pending, true that the table already held a finished
    // one. Both early callers get the same handle, which is why three requests end with a load
    // count of 1 and one event.
    EXPECT_FALSE(AssetManager::TryGetOrLoadObjectAsync(kText, first));
    EXPECT_FALSE(AssetManager::TryGetOrLoadObjectAsync(kText, second));
    EXPECT_EQ(first, second);
    EXPECT_TRUE(AssetManager::IsLoading(kText));
    Frame();
    EXPECT_FALSE(AssetManager::IsLoading(kText));
    AssetHandle<TextAsset> third;
    EXPECT_TRUE(AssetManager::TryGetOrLoadObjectAsync(kText, third));
    EXPECT_EQ(third, first);
    EXPECT_EQ(third.Result()->text(), "hello");
    EXPECT_EQ(AssetStore::LoadCount(kText), 1);
    EXPECT_THAT(loaded, ElementsAre(kText));
}

TEST_F(AssetManagerTest, ACompletionInsideAnotherUsersBlockingWaitStillFillsTheTables) {
    const auto handle = Request<TextAsset>(kText);
    // The wait goes through the handle and no frame is run, so the manager can only learn of the
    // end from the load's own completion. That completion has to move the entry from loading to
    // loaded before the wait returns.
    handle.WaitForCompletion();
    EXPECT_FALSE(AssetManager::IsLoading(kText));
    TextAsset* text = nullptr;
    EXPECT_TRUE(AssetManager::TryGetObjectSync(kText, text));
    EXPECT_EQ(text->text(), "hello");
    EXPECT_THAT(loaded, ElementsAre(kText));
}

TEST_F(AssetManagerTest, AFailedLoadStaysLoadedUntilItIsUnloaded) {
    Request<TextAsset>(kBroken);
    Frame();
    AssetHandle<TextAsset> again;
    // The failure is kept as a finished entry, so asking again answers true with the old error and
    // does not try the provider a second time.
    EXPECT_TRUE(AssetManager::TryGetOrLoadObjectAsync(kBroken, again)) << "answered at once";
    EXPECT_EQ(again.Status(), OperationStatus::Failed);
    EXPECT_EQ(again.Error(), "no such disk");
    // A junk address that is never followed: the null expected below must then have been written
    // by the lookup and cannot be a leftover.
    TextAsset* text = reinterpret_cast<TextAsset*>(1);
    EXPECT_TRUE(AssetManager::TryGetObjectSync(kBroken, text));
    EXPECT_EQ(text, nullptr);
    EXPECT_EQ(AssetStore::LoadCount(kBroken), 1);
    EXPECT_THAT(loaded, ElementsAre(kBroken)) << "a failure is announced too";

    AssetManager::Unload(kBroken);
    // Unloading drops the cached failure, which makes this request a real second attempt: the load
    // count goes from 1 to 2.
    EXPECT_FALSE(AssetManager::TryGetOrLoadObjectAsync(kBroken, again));
    EXPECT_EQ(AssetStore::LoadCount(kBroken), 2);
}

// What a request of another type than the stored load's gets, loaded or still loading.
struct ViewCase {
    const char* what;
    std::string key;
    // Returns the untyped handle, so that requests for different asset types fit into one table.
    std::function<OperationHandle(const std::string&)> request;
    OperationStatus status;
    // When set, the result must be the very asset of the stored load, otherwise null. An unrelated
    // type ends as Succeeded with a null result, so callers have to look at the result as well as
    // the status.
    bool sameAsset;
    std::string error;
};

TEST_F(AssetManagerTest, ARequestOfAnotherTypeGetsAnOperationOfItsOwn) {
    const ViewCase cases[] = {
        {"engine object", kText, [](const std::string& key) { return OperationHandle(Request<Object>(key)); },
         OperationStatus::Succeeded, true, ""},
        {"unrelated type", kText, [](const std::string& key) { return OperationHandle(Request<Engine::Sprite>(key)); },
         OperationStatus::Succeeded, false, ""},
        {"failed load", kBroken, [](const std::string& key) { return OperationHandle(Request<Object>(key)); },
         OperationStatus::Failed, false, "no such disk"},
    };
    for (const bool inFlight : {true, false}) {
        for (const ViewCase& c : cases) {
            // Each of the six runs needs empty statics. An entry left by the run before would turn
            // an in-flight case into a loaded one, and the load count of 1 at the end holds for a
            // single run only. The provider is registered again after the resets.
            AssetStore::ResetForTests();
            AssetManager::ResetForTests();
            AssetStore::AddResourceLocator(provider);
            const auto stored = Request<TextAsset>(c.key);
            if (!inFlight) {
                stored.WaitForCompletion();
            }
            const OperationHandle other = c.request(c.key);
            // The other type gets a separate operation that follows the stored load: finished at
            // once if that one is finished, pending if not. It causes no load of its own, as the
            // count of 1 below shows.
            EXPECT_NE(other, OperationHandle(stored)) << c.what;
            EXPECT_EQ(other.IsDone(), !inFlight) << c.what;
            Frame();
            EXPECT_EQ(other.Status(), c.status) << c.what << (inFlight ? " in flight" : " loaded");
            EXPECT_EQ(other.Error(), c.error) << c.what;
            EXPECT_EQ(other.Result(), c.sameAsset ? stored.Result() : nullptr) << c.what;
            EXPECT_EQ(AssetStore::LoadCount(c.key), 1) << c.what;
        }
    }
}

TEST_F(AssetManagerTest, UnloadWhileLoadingLeavesNothingOfTheReleasedLoad) {
    provider->At(kText).latencyFrames = 2;
    const auto released = Request<TextAsset>(kText);
    // The entry leaves the table and the event is raised inside this call, without waiting for the
    // load to end.
    AssetManager::Unload(kText);
    EXPECT_FALSE(AssetManager::IsLoading(kText));
    EXPECT_FALSE(released.IsValid());
    EXPECT_EQ(AssetStore::ReleaseCount(kText), 1);
    EXPECT_THAT(unloaded, ElementsAre(kText));

    // The key is free again, so this opens a second entry while the released load has yet to
    // report its end.
    const auto fresh = Request<TextAsset>(kText);
    EXPECT_NE(fresh, released);
    // In this frame the released operation ends as Failed, while the fresh one, with a latency of
    // 2, has a frame to go. The late completion must see that the entry under its key is not its
    // own, or it would mark the fresh load as loaded and announce it.
    Frame();
    EXPECT_EQ(released.Status(), OperationStatus::Failed);
    EXPECT_TRUE(AssetManager::IsLoading(kText)) << "the released load's completion left the new entry alone";
    EXPECT_THAT(loaded, IsEmpty());
    Frame();
    EXPECT_FALSE(AssetManager::IsLoading(kText));
    EXPECT_EQ(Request<TextAsset>(kText), fresh);
    EXPECT_THAT(loaded, ElementsAre(kText));
}

// An unknown key is answered with a warning and no event, where a null key raises.
TEST_F(AssetManagerTest, UnloadOfAnUnknownLocationOnlyWarns) {
    Engine::ConsoleCapture console;
    AssetManager::Unload("Assets/Never.txt");
    EXPECT_THAT(console.Lines(),
                ElementsAre(Engine::ConsoleLine{Engine::LogType::Warning,
                                                "<color=#ffa500>AssetManager Error:</color> Cannot Unload RuntimeKey "
                                                "'Assets/Never.txt': It is not loading or loaded."}));
    EXPECT_THAT(unloaded, IsEmpty());
}

TEST_F(AssetManagerTest, InstancesAreTrackedAndUnloadDestroysTheRestLastMadeFirst) {
    Request<GameObject>(kPanel).WaitForCompletion();
    GameObject* first = Instantiate("first");
    Instantiate("second");
    Instantiate("third");
    // The manager puts a tracker with the location's key on the instance. When the instance is
    // destroyed, the tracker's report takes it off the list, which lowers the count from 3 to 2
    // below.
    EXPECT_EQ(first->GetComponent<Corvane::MonoTracker>()->key(), kPanel);
    EXPECT_NE(first->GetComponent<Badge>(), nullptr);
    EXPECT_EQ(AssetManager::InstantiatedCount(kPanel), 3);

    Object::Destroy(first);
    // Destroy takes effect at the end of the frame, so the count is right only after this.
    Frame();
    EXPECT_EQ(AssetManager::InstantiatedCount(kPanel), 2);

    std::vector<std::string> destroyed;
    // Held by name so that the same handler can be taken off again. The event is static and the
    // lambda refers to a local list, so it must not stay subscribed past this test.
    const Engine::Event<GameObject*>::Handler noteDestroyed = [&destroyed](GameObject* object) {
        destroyed.push_back(object->Name());
    };
    GameObject::Destroyed() += noteDestroyed;
    std::vector<std::string> atUnload;
    AssetManager::OnAssetUnloaded() += [&atUnload](std::string key) {
        // Asks the manager from inside the event: "untracked" shows that the instance list is
        // dropped before the listeners are told.
        atUnload.push_back(key + (AssetManager::IsInstantiated(key) ? " tracked" : " untracked"));
    };
    AssetManager::Unload(kPanel);
    EXPECT_FALSE(AssetManager::IsInstantiated(kPanel));
    EXPECT_EQ(AssetManager::InstantiatedCount(kPanel), 0);
    EXPECT_THAT(atUnload, ElementsAre(kPanel + " untracked"));
    Frame();
    // The released template at once; the instances at the end of the frame, in the order destroyed.
    GameObject::Destroyed() -= noteDestroyed;
    // "first" is missing because it was destroyed before the handler was added. Of the two left,
    // "third" was made last and goes first.
    EXPECT_THAT(destroyed, ElementsAre("Panel", "third", "second"));
}

TEST_F(AssetManagerTest, AListStaysWhenItsLastInstanceGoesAndDestroyAllInstancesForgetsIt) {
    Request<GameObject>(kPanel).WaitForCompletion();
    Object::Destroy(Instantiate("only"));
    Frame();
    // IsInstantiated tells whether a list exists, InstantiatedCount how long it is. An emptied
    // list stays, so the answers here are true and 0.
    EXPECT_TRUE(AssetManager::IsInstantiated(kPanel));
    EXPECT_EQ(AssetManager::InstantiatedCount(kPanel), 0);

    Instantiate("a");
    Instantiate("b");
    // The list is forgotten at once, but "a" and "b" live until the end of the frame. "c" opens a
    // new list under the same key before their trackers report, so a report matched by key alone
    // would disturb the count of 1.
    AssetManager::DestroyAllInstances(kPanel);
    EXPECT_FALSE(AssetManager::IsInstantiated(kPanel));
    Instantiate("c");
    Frame();
    EXPECT_EQ(AssetManager::InstantiatedCount(kPanel), 1) << "the trackers' late reports touched the new list";

    Engine::ConsoleCapture console;
    // The text was never instantiated, which is worth a warning with a count of 0 but no
    // exception.
    AssetManager::DestroyAllInstances(kText);
    EXPECT_THAT(console.Texts(Engine::LogType::Warning),
                ElementsAre("AssetReference '" + kText + "' has not been instantiated. 0 Instances destroyed."));
}

TEST_F(AssetManagerTest, InstantiationOfAFailedTemplateMakesNothing) {
    // Takes the place of the template that SetUp scripted under this key.
    provider->AddFailure(kPanel, "template gone");
    AssetHandle<GameObject> waiting;
    EXPECT_FALSE(AssetManager::TryInstantiateOrLoadAsync(kPanel, nullptr, waiting));
    Frame();
    AssetHandle<GameObject> cached;
    // The first call waited for the load and this one meets the cached failure. Both handles must
    // end alike, with the instantiation's own message in place of the provider's "template gone".
    EXPECT_TRUE(AssetManager::TryInstantiateOrLoadAsync(kPanel, nullptr, cached));
    for (const auto& handle : {waiting, cached}) {
        EXPECT_EQ(handle.Status(), OperationStatus::Failed);
        EXPECT_EQ(handle.Result(), nullptr);
        EXPECT_EQ(handle.Error(), "Cannot instantiate '" + kPanel + "': it did not load as a template.");
    }
    // A failed attempt must not leave an empty list behind, since an empty list already counts as
    // instantiated.
    EXPECT_FALSE(AssetManager::IsInstantiated(kPanel));
}

TEST_F(AssetManagerTest, AnInstanceWaitsForItsTemplateAndComesUnderItsParent) {
    GameObject* holder = GameObject::Create("holder");
    AssetHandle<GameObject> handle;
    EXPECT_FALSE(AssetManager::TryInstantiateOrLoadAsync(kPanel, holder->GetTransform(), handle));
    EXPECT_FALSE(handle.IsDone());
    // The same frame ends the template's load and makes the instance, so the waiting handle needs
    // no second frame.
    Frame();
    ASSERT_NE(handle.Result(), nullptr);
    EXPECT_EQ(handle.Result()->GetTransform()->Parent(), holder->GetTransform());
    EXPECT_EQ(AssetManager::InstantiatedCount(kPanel), 1);
}

TEST_F(AssetManagerTest, NoInstanceOfALocationUnloadedOrAParentDestroyedWhileTheTemplateLoads) {
    // An instance made now would belong to no table entry, and no later unload could reach it.
    AssetHandle<GameObject> released;
    AssetManager::TryInstantiateOrLoadAsync(kPanel, nullptr, released);
    // Nobody else holds the load, so the unload releases it for good. It ends as Failed, and the
    // instantiation sees a template that did not load.
    AssetManager::Unload(kPanel);
    Frame();
    EXPECT_EQ(released.Status(), OperationStatus::Failed);
    EXPECT_EQ(released.Error(), "Cannot instantiate '" + kPanel + "': it did not load as a template.");

    // Another holder of the store's count keeps the load going to its real end.
    AssetHandle<GameObject> orphan;
    AssetManager::TryInstantiateOrLoadAsync(kPanel, nullptr, orphan);
    // With this extra count the unload below gives back only the manager's share, and the template
    // does load. The manager must then notice by itself that its entry is gone, hence the
    // different message.
    AssetStore::Acquire(Request<GameObject>(kPanel));
    AssetManager::Unload(kPanel);
    Frame();
    EXPECT_EQ(orphan.Error(), "Cannot instantiate '" + kPanel + "': it was unloaded while it loaded.");

    // The parent goes at the end of the first frame and the template arrives in the second, so the
    // parent has to be checked when the instance is due and not only when it is asked for.
    provider->At(kPanel).latencyFrames = 2;
    GameObject* holder = GameObject::Create("holder");
    AssetHandle<GameObject> parentless;
    AssetManager::TryInstantiateOrLoadAsync(kPanel, holder->GetTransform(), parentless);
    Object::Destroy(holder);
    Frame();
    Frame();
    EXPECT_EQ(parentless.Error(), "Cannot instantiate '" + kPanel + "': its parent was destroyed while it loaded.");
    EXPECT_FALSE(AssetManager::IsInstantiated(kPanel));
}

TEST_F(AssetManagerTest, AStoredHandleReleasedAgainstTheRuleYieldsAFailedOperationAndAnError) {
    const auto stored = Request<GameObject>(kPanel);
    // The count of a stored handle belongs to the manager. Giving it back from outside leaves an
    // entry in the table whose handle is no longer valid.
    AssetStore::Release(stored);
    Engine::ConsoleCapture console;
    AssetHandle<GameObject> handle;
    // False, although nothing is left to wait for: the handle already carries a failed operation,
    // and the same text goes to the console as an error.
    EXPECT_FALSE(AssetManager::TryInstantiateOrLoadAsync(kPanel, nullptr, handle));
    const std::string error = "Load Operation was invalid: Load '" + kPanel + "' as Engine.GameObject (released).";
    EXPECT_THAT(console.Texts(Engine::LogType::Error), ElementsAre(error));
    EXPECT_EQ(handle.Status(), OperationStatus::Failed);
    EXPECT_EQ(handle.Error(), error);
    // The dead entry is still in the table. Unloading removes and announces it as usual.
    AssetManager::Unload(kPanel);
    EXPECT_THAT(unloaded, ElementsAre(kPanel)) << "the unload skips the second release";
}

TEST_F(AssetManagerTest, AnEngineThatMakesNoInstanceRaises) {
    Request<GameObject>(kPanel).WaitForCompletion();
    // This switch is static, so it is set back below once the exception has been caught; otherwise
    // later tests could make no instances either.
    Object::SetInstantiateRefusedForTests(true);
    AssetHandle<GameObject> handle;
    try {
        AssetManager::TryInstantiateOrLoadAsync(kPanel, nullptr, handle);
        ADD_FAILURE() << "no exception";
    } catch (const Engine::NullReferenceException& e) {
        EXPECT_EQ(e.Message(), "Instantiated Object of type 'Engine.GameObject' is null.");
    }
    Object::SetInstantiateRefusedForTests(false);
}

TEST_F(AssetManagerTest, AnInstanceDestroyedWhileItIsCreatedCountsAsNoInstance) {
    const std::string kLoner = "Assets/UI/Loner.prefab.json";
    provider->AddTemplate(kLoner, [](GameObject& root) { root.AddComponent<SelfDestroying>(); });
    Engine::ConsoleCapture console;

    AssetHandle<GameObject> pending;
    // Here the call has returned before the instance is made, so the trouble can show only as a
    // failed operation. With the template loaded, as in the second half, the same trouble leaves
    // the call as an exception.
    EXPECT_FALSE(AssetManager::TryInstantiateOrLoadAsync(kLoner, nullptr, pending));
    Frame();
    ASSERT_TRUE(pending.IsDone());
    EXPECT_EQ(pending.Status(), OperationStatus::Failed);
    EXPECT_EQ(pending.Result(), nullptr);

    AssetHandle<GameObject> handle;
    try {
        AssetManager::TryInstantiateOrLoadAsync(kLoner, nullptr, handle);
        ADD_FAILURE() << "no exception";
    } catch (const Engine::NullReferenceException& e) {
        EXPECT_EQ(e.Message(), "Instantiated Object of type 'Engine.GameObject' is null.");
    }
    // Neither attempt may leave the dead object in the list.
    EXPECT_EQ(AssetManager::InstantiatedCount(kLoner), 0);
}

TEST_F(AssetManagerTest, ComponentsOfLoadedTemplates) {
    Badge* badge = nullptr;
    // A location that is not loaded is answered with false and starts no load. A loaded asset that
    // is no template, or a template without the component, raises instead.
    EXPECT_FALSE(AssetManager::TryGetComponentSync(kPanel, badge)) << "not loaded";
    EXPECT_EQ(badge, nullptr);
    Request<GameObject>(kPanel).WaitForCompletion();
    Request<TextAsset>(kText).WaitForCompletion();
    EXPECT_TRUE(AssetManager::TryGetComponentSync(kPanel, badge));
    EXPECT_NE(badge, nullptr);

    const auto messageOf = [](const std::string& key) {
        // Trackers sit on the instances and not on the template, so this type is missing from the
        // panel although the manager uses it.
        Corvane::MonoTracker* tracker = nullptr;
        try {
            AssetManager::TryGetComponentSync(key, tracker);
        } catch (const Corvane::ConversionException& e) {
            return e.Message();
        }
        return std::string("<no exception>");
    };
    EXPECT_EQ(messageOf(kText), "Cannot convert Result to GameObject.");
    EXPECT_EQ(messageOf(kPanel), "Cannot GetComponent of Type Corvane.MonoTracker.");
}

TEST_F(AssetManagerTest, SyncLookupsNeverLoad) {
    TextAsset* text = nullptr;
    EXPECT_FALSE(AssetManager::TryGetObjectSync(kText, text));
    EXPECT_EQ(AssetStore::LoadCount(kText), 0);
    Request<TextAsset>(kText).WaitForCompletion();
    Engine::Sprite* sprite = nullptr;
    // The asynchronous request for an unrelated type succeeds with a null result; the synchronous
    // lookup raises.
    EXPECT_THROW(AssetManager::TryGetObjectSync(kText, sprite), Engine::InvalidCastException)
        << "the view of another type is refused";
}

TEST_F(AssetManagerTest, TheLastUseGivenBackUnloads) {
    struct Case {
        int uses;
        int giveBacks;
        bool unloaded;
    };
    // Two uses with one given back leave one, so the location stays. The last case gives back a
    // use that was never taken, and that unloads as well.
    for (const Case c : {Case{2, 1, false}, Case{2, 2, true}, Case{1, 1, true}, Case{0, 1, true}}) {
        AssetManager::ResetForTests();
        unloaded.clear();
        // The reset also dropped the handler added in SetUp, so it is added anew. Were both still
        // there, one unload would be noted twice.
        AssetManager::OnAssetUnloaded() += [this](std::string key) {
            unloaded.push_back(key);
        };
        // The request itself takes no use, so the count equals the number of AddUse calls.
        Request<TextAsset>(kText);
        for (int i = 0; i < c.uses; ++i) {
            AssetManager::AddUse(kText);
        }
        bool ran = false;
        for (int i = 0; i < c.giveBacks; ++i) {
            // Only the answer of the last give-back is kept, as that is the one that may unload.
            ran = AssetManager::GiveBackUse(kText);
        }
        EXPECT_EQ(ran, c.unloaded) << c.uses << " uses, " << c.giveBacks << " given back";
        EXPECT_EQ(unloaded.size(), c.unloaded ? 1u : 0u) << c.uses << " uses, " << c.giveBacks << " given back";
        EXPECT_EQ(AssetManager::UseCount(kText), c.unloaded ? 0 : c.uses - c.giveBacks);
    }
    Request<TextAsset>(kText);
    AssetManager::AddUse(kText);
    AssetManager::AddUse(kText);
    // A direct unload does not ask for the count: two uses are open, and the location goes all the
    // same.
    AssetManager::Unload(kText);
    EXPECT_EQ(AssetManager::UseCount(kText), 0) << "an unload by any road forgets the count";
}

TEST_F(AssetManagerTest, ANullKeyIsRefused) {
    // A default NullableString is null, a state that a plain std::string key cannot express.
    const Engine::NullableString none;
    AssetHandle<TextAsset> handle;
    AssetHandle<GameObject> instance;
    TextAsset* text = nullptr;
    Badge* badge = nullptr;
    const std::function<void()> calls[] = {
        [&] { AssetManager::TryGetOrLoadObjectAsync(none, handle); },
        [&] { AssetManager::TryGetObjectSync(none, text); },
        [&] { AssetManager::TryGetComponentSync(none, badge); },
        [&] { AssetManager::TryInstantiateOrLoadAsync(none, nullptr, instance); },
        [&] { AssetManager::Unload(none); },
        [&] { AssetManager::DestroyAllInstances(none); },
        [&] { AssetManager::IsLoading(none); },
        [&] { AssetManager::AddUse(none); },
    };
    for (const auto& call : calls) {
        EXPECT_THROW(call(), Engine::ArgumentNullException);
    }
}

TEST_F(AssetManagerTest, TheAddressOfAReferenceIsItsFirstLocationsPrimaryKey) {
    provider->AddAlias("9d2e", kText);
    // The alias resolves to the text, so the answer is the path and not the alias. An unknown key
    // gives an empty address, an empty reference an exception.
    EXPECT_EQ(Corvane::AssetAddressUtility::GetAddressFromAssetReference(Engine::AssetReference("9d2e")), kText);
    EXPECT_EQ(Corvane::AssetAddressUtility::GetAddressFromAssetReference(Engine::AssetReference("none")), "");
    EXPECT_THROW(Corvane::AssetAddressUtility::GetAddressFromAssetReference(Engine::AssetReference()),
                 Engine::NullReferenceException)
        << "the store gives no list for an empty key";
    EXPECT_EQ(AssetStore::OpenRequestCount(), 0) << "every query was given back, the failed one too";
}

TEST_F(AssetManagerTest, InstancesStartAtTheOriginUnturnedWhateverTheTemplatesPose) {
    const std::string kPosed = "Assets/UI/Posed.prefab.json";
    provider->AddTemplate(kPosed, [](GameObject& root) {
        root.GetTransform()->SetLocalPosition({4, 5, 6});
        root.GetTransform()->SetLocalRotation(Engine::Quaternion::FromToRotation({0, 1, 0}, {1, 0, 0}));
        root.GetTransform()->SetLocalScale({2, 2, 2});
    });
    // A kept template pose would show in both rounds. Under this parent, the local point (4, 5, 6)
    // turns to (-5, 4, 6) and lands at (5, 4, 6) in the world, where zero is expected.
    GameObject* parent = GameObject::Create("parent");
    parent->GetTransform()->SetLocalPosition({10, 0, 0});
    parent->GetTransform()->SetLocalRotation(Engine::Quaternion::FromToRotation({0, 1, 0}, {-1, 0, 0}));
    Request<GameObject>(kPosed).WaitForCompletion();
    for (Engine::Transform* under : {static_cast<Engine::Transform*>(nullptr), parent->GetTransform()}) {
        AssetHandle<GameObject> handle;
        ASSERT_TRUE(AssetManager::TryInstantiateOrLoadAsync(kPosed, under, handle));
        const Engine::Transform* placed = handle.Result()->GetTransform();
        EXPECT_EQ(placed->Parent(), under);
        // World values are compared, so under the parent the local pose has to undo the parent's
        // offset and turn. The tolerance covers the rounding of that arithmetic.
        EXPECT_NEAR(placed->position().x, 0, 1e-5f);
        EXPECT_NEAR(placed->position().y, 0, 1e-5f);
        // For a unit quaternion a w of 1 means no rotation, so this one component is enough.
        EXPECT_NEAR(placed->rotation().w, 1, 1e-5f);
        EXPECT_EQ(placed->localScale(), (Engine::Vector3{2, 2, 2})) << "the scale is the template's";
    }
}

} // namespace
