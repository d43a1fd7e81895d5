/*
 * Runs the resource module, as the module system hands it out, through its blocking, awaited,
 * callback, fire-and-forget and handle styles of loading. The styles differ in how a failure gets
 * to the caller: as an exception, a failed task, a callback, a null or an error line. All of them
 * go through AssetManager's tables, so a location loaded by one call, or failed in it, answers the
 * next at once. The driver is added only where a test needs it; its start step gives the module an
 * instance root and a cancellation token.
 */
#include "corvane/modules/res/ResourceModule.h"

#include "corvane/core/GameFrameworkException.h"
#include "corvane/modules/GameModule.h"
#include "corvane/modules/core/ModuleSystem.h"
#include "corvane/modules/res/AssetManager.h"
#include "corvane/modules/res/IResourceModuleExtension.h"
#include "corvane/modules/res/ResourceModuleDriver.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Resources.h"
#include "engine/assets/ScriptedAssetProvider.h"
#include "engine/assets/TextAsset.h"
#include "engine/async/CancellationTokenSource.h"
#include "engine/base/Console.h"
#include "engine/loop/PlayerLoop.h"
#include "support/ScriptedContentFixture.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using Corvane::AssetManager;
using Corvane::GameFrameworkException;
using Corvane::IResourceModule;
using Corvane::LoadAssetCallbacks;
using Corvane::LoadResourceStatus;
using Engine::AssetStore;
using Engine::GameObject;
using Engine::Object;
using Engine::OperationStatus;
using Engine::Task;
using Engine::TextAsset;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// An eighth of a second is exact in binary, so three frames add up to 0.375 and the duration can
// be compared as text.
constexpr float kFrame = 0.125f;
const std::string kText = "Assets/Res/Text/Hello.txt";
const std::string kPanel = "Assets/UI/Panel.prefab.json";
const std::string kBroken = "Assets/Broken.txt";

// What the callbacks of a callback-style load heard, in order.
struct Heard {
    std::vector<std::string> lines;

    // The callbacks write into this object, so it has to outlive every load they are handed to. A
    // missing failure or update callback is passed as null, which LoadAssetCallbacks accepts; a
    // missing success callback it refuses.
    std::shared_ptr<LoadAssetCallbacks> Callbacks(bool withFailure, bool withUpdate) {
        Corvane::LoadAssetSuccessCallback success = [this](std::string name, Object* asset, float duration,
                                                           Engine::Boxed userData) {
            // Turns the arguments into one line, so that order and values are compared together.
            // Empty user data leaves a trailing space, which the expected texts must have too.
            lines.push_back("success " + name + " " + (asset != nullptr ? asset->Name() : "null") + " " +
                            Engine::ToText(duration) + " " + userData.ToString());
        };
        Corvane::LoadAssetFailureCallback failure = [this](std::string name, LoadResourceStatus status,
                                                           std::string message, Engine::Boxed userData) {
            lines.push_back("failure " + name + " " + Engine::ToText(status) + " " + message + " " +
                            userData.ToString());
        };
        Corvane::LoadAssetUpdateCallback update = [this](std::string, float progress, Engine::Boxed) {
            lines.push_back("progress " + Engine::ToText(progress));
        };
        return std::make_shared<LoadAssetCallbacks>(success, withFailure ? failure : nullptr,
                                                    withUpdate ? update : nullptr);
    }
};

// Reading the result raises what the task failed with, and that text is returned. The two markers
// keep a task that ended well apart from one that has not ended, so a missing frame does not pass
// for success.
template <class T>
std::string FailureOf(const Task<T>& task) {
    try {
        task.Result();
    } catch (const std::exception& e) {
        return e.what();
    }
    return task.IsCompleted() ? "<no failure>" : "<running>";
}

// The form for blocking calls. A lambda lands here because it cannot match the Task template
// above.
std::string FailureOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "<no failure>";
}

class ResourceModuleTest : public Testing::ScriptedContentFixture {
protected:
    void SetUp() override {
        ScriptedContentFixture::SetUp();
        provider->AddText(kText, "hello");
        // No build step: the template is a bare object, which is enough where only instances are
        // counted or placed.
        provider->AddTemplate(kPanel, nullptr);
        provider->AddFailure(kBroken, "no such disk");
        resource = Corvane::ModuleSystem::GetModule<IResourceModule>();
        AssetManager::OnAssetUnloaded() += [this](std::string key) {
            unloaded.push_back(key);
        };
    }

    // The launcher scene's driver, through its start step.
    Corvane::ResourceModuleDriver* AddDriver() {
        GameObject* object = GameObject::Create("ResourceModuleDriver");
        auto* driver = object->AddComponent<Corvane::ResourceModuleDriver>();
        // The driver binds its root and its token to the module in the start step, which needs a
        // frame. That frame also moves along any load already in flight.
        Frame();
        return driver;
    }

    static void Frame() { Engine::PlayerLoop::RunFrame(kFrame); }

    std::shared_ptr<IResourceModule> resource;
    std::vector<std::string> unloaded;
};

TEST_F(ResourceModuleTest, IsListedFirstAndServedThroughGameModule) {
    ASSERT_NE(resource, nullptr);
    EXPECT_NE(dynamic_cast<Corvane::ResourceModule*>(resource.get()), nullptr);
    EXPECT_EQ(dynamic_cast<Corvane::Module&>(*resource).Priority(), 4);
    EXPECT_EQ(Corvane::GameModule::Resource(), resource);
}

TEST_F(ResourceModuleTest, InvalidRequestsAreRefusedBeforeAnyLoad) {
    Heard heard;
    const auto callbacks = heard.Callbacks(true, false);
    const Engine::NullableString none;
    struct Case {
        const char* form;
        std::function<std::string()> failure;
        const char* message;
    };
    // The awaited forms must hand their refusal over in the task. Raised by the call itself, it
    // would come before FailureOf is entered and escape it.
    const Case cases[] = {
        {"blocking, empty", [&] { return FailureOf([&] { resource->LoadAsset<TextAsset>(""); }); },
         "Asset name is invalid."},
        {"blocking, null", [&] { return FailureOf([&] { resource->LoadAsset<TextAsset>(none); }); },
         "Asset name is invalid."},
        {"blocking callbacks, empty", [&] { return FailureOf([&] { resource->LoadAsset("", callbacks); }); },
         "Asset name is invalid."},
        {"blocking callbacks, none", [&] { return FailureOf([&] { resource->LoadAsset(kText, nullptr); }); },
         "Load asset callbacks is invalid."},
        {"awaited callbacks, null", [&] { return FailureOf(resource->LoadAssetAsync(none, callbacks)); },
         "Asset name is invalid."},
        {"awaited callbacks, none", [&] { return FailureOf(resource->LoadAssetAsync(kText, nullptr)); },
         "Load asset callbacks is invalid."},
        {"callbacks without success", [] { return FailureOf([] { LoadAssetCallbacks(nullptr); }); },
         "Load asset success callback is invalid."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.failure(), c.message) << c.form;
    }
    // The names and callbacks are checked first, so a refused request must leave no trace in the
    // store.
    EXPECT_EQ(AssetStore::LoadCount(""), 0);
    EXPECT_EQ(AssetStore::LoadCount(kText), 0);
    EXPECT_THAT(heard.lines, IsEmpty());
}

TEST_F(ResourceModuleTest, TheAwaitableTypedFormLoadsAnEmptyLocationLikeAnyOther) {
    // The blocking typed form refuses this name with an exception; this one passes it on to the
    // store. The failure is then reported like that of any other location, with nothing between
    // "at" and the full stop.
    auto task = resource->LoadAssetAsync<TextAsset>("");
    Frame();
    EXPECT_EQ(FailureOf(task), "Failed to load asset at .");
    EXPECT_EQ(AssetStore::LoadCount(""), 1);
    EXPECT_FALSE(AssetManager::IsLoading("")) << "the failure is cached";
}

TEST_F(ResourceModuleTest, BlockingLoadsAnswerInsideTheCall) {
    TextAsset* text = resource->LoadAsset<TextAsset>(kText);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "hello");
    // The exception names the location but not the provider's reason.
    EXPECT_EQ(FailureOf([&] { resource->LoadAsset<TextAsset>(kBroken); }), "Failed to load asset at " + kBroken + ".");

    Heard heard;
    // No frame passes during a blocking load, so the duration is 0. The 7 is the user data, handed
    // through untouched.
    resource->LoadAsset(kText, heard.Callbacks(false, false), Engine::Boxed(7));
    EXPECT_THAT(heard.lines, ElementsAre("success " + kText + " Hello 0 7"));

    // The handle form never raises for a failed load; the caller has to look at the status.
    const auto sync = resource->LoadAssetSyncHandle<TextAsset>(kBroken);
    EXPECT_TRUE(sync.IsDone());
    EXPECT_EQ(sync.Status(), OperationStatus::Failed);
}

TEST_F(ResourceModuleTest, AFailedCallbackLoadTellsTheFailureCallbackOrRaises) {
    const std::string message = "Can not load asset '" + kBroken + "'.";
    // Four forms with one rule: a given failure callback is told and the call or task then ends
    // well, while without one the same message is raised. The blocking rounds come first, so the
    // awaited ones meet a failure that is already cached.
    for (const bool awaited : {false, true}) {
        for (const bool withFailure : {true, false}) {
            Heard heard;
            std::string raised = "<no failure>";
            if (awaited) {
                auto task = resource->LoadAssetAsync(kBroken, heard.Callbacks(withFailure, false), "data");
                Frame();
                raised = FailureOf(task);
            } else {
                raised = FailureOf([&] { resource->LoadAsset(kBroken, heard.Callbacks(withFailure, false), "data"); });
            }
            const std::string form = std::string(awaited ? "awaited" : "blocking") +
                                     (withFailure ? " with" : " without") + " a failure callback";
            if (withFailure) {
                // The callback gets the status NotReady and the module's own message; the
                // provider's "no such disk" does not appear.
                EXPECT_THAT(heard.lines, ElementsAre("failure " + kBroken + " NotReady " + message + " data")) << form;
                EXPECT_EQ(raised, "<no failure>") << form;
            } else {
                EXPECT_THAT(heard.lines, IsEmpty()) << form;
                EXPECT_EQ(raised, message) << form;
            }
        }
    }
}

TEST_F(ResourceModuleTest, AnAwaitedCallbackLoadOfALoadedLocationAnswersDuringTheCall) {
    resource->LoadAsset<TextAsset>(kText);
    Frame();
    Heard heard;
    auto task = resource->LoadAssetAsync(kText, heard.Callbacks(true, true), {});
    EXPECT_TRUE(task.IsCompleted());
    // Even without any waiting, a progress of 1 comes before the success. The duration is 0, and
    // the line ends in a space because the user data is empty.
    EXPECT_THAT(heard.lines, ElementsAre("progress 1", "success " + kText + " Hello 0 "));
    EXPECT_EQ(AssetStore::LoadCount(kText), 1);
}

TEST_F(ResourceModuleTest, ProgressIsReportedEveryFrameAndEndsAtOneBeforeTheAnswer) {
    // Traced by frame: 0 is reported inside the call, 0.25 and 0.5 after the first two frames,
    // then 1 and the success in the third, after 3 x 0.125 = 0.375 seconds. The failing load is
    // two frames long and reports 0, 0.5 and 1 before its failure; the third frame adds nothing to
    // it.
    provider->At(kText).latencyFrames = 3;
    provider->At(kText).percents = {0.0f, 0.25f, 0.5f};
    provider->AddFailure(kBroken, "no such disk", 2);
    Heard loading;
    Heard failing;
    auto success = resource->LoadAssetAsync(kText, loading.Callbacks(true, true), {});
    auto failure = resource->LoadAssetAsync(kBroken, failing.Callbacks(true, true), {});
    EXPECT_THAT(loading.lines, ElementsAre("progress 0")) << "the first report comes inside the call";
    for (int i = 0; i < 3; ++i) {
        Frame();
    }
    EXPECT_THAT(loading.lines, ElementsAre("progress 0", "progress 0.25", "progress 0.5", "progress 1",
                                           "success " + kText + " Hello 0.375 "));
    EXPECT_THAT(failing.lines, ElementsAre("progress 0", "progress 0.5", "progress 1",
                                           "failure " + kBroken + " NotReady Can not load asset '" + kBroken + "'. "));
}

TEST_F(ResourceModuleTest, AFailingProgressCallbackIsLoggedAndTheLoadGoesOn) {
    provider->At(kText).latencyFrames = 2;
    std::vector<std::string> heard;
    const auto callbacks = std::make_shared<LoadAssetCallbacks>(
        [&heard](std::string, Object*, float, Engine::Boxed) { heard.push_back("success"); },
        Corvane::LoadAssetUpdateCallback([&heard](std::string, float progress, Engine::Boxed) {
            heard.push_back("progress");
            // The report of 0 comes inside the call and must pass, so that the exception is raised
            // from a later frame, where no caller could catch it.
            if (progress > 0) {
                throw std::runtime_error("gauge broke");
            }
        }));
    Engine::ConsoleCapture console;
    auto task = resource->LoadAssetAsync(kText, callbacks, {});
    Frame();
    Frame();
    EXPECT_TRUE(task.IsCompleted());
    // The broken report is the last one: no progress of 1 follows it, but the success still does,
    // and the error is logged once.
    EXPECT_THAT(heard, ElementsAre("progress", "progress", "success"));
    EXPECT_THAT(console.Texts(Engine::LogType::Error), ElementsAre("Progress update failed: gauge broke"));
}

TEST_F(ResourceModuleTest, FireAndForgetLoads) {
    std::vector<std::string> heard;
    const Engine::Action<TextAsset*> note = [&heard](TextAsset* text) {
        // Listeners have to be ready for null, which is how a cached failure is answered below.
        heard.push_back(text != nullptr ? text->text() : "null");
    };
    Engine::ConsoleCapture console;

    resource->LoadAssetAsync<TextAsset>(kText, note);
    EXPECT_THAT(heard, IsEmpty());
    Frame();
    EXPECT_THAT(heard, ElementsAre("hello"));
    resource->LoadAssetAsync<TextAsset>(kText, note);
    EXPECT_THAT(heard, ElementsAre("hello", "hello")) << "a loaded location answers within the call";

    // This load is in flight when it fails, so the failure goes to the console and the listener is
    // not called. Asked again, the cached failure takes the other road and calls the listener with
    // null.
    resource->LoadAssetAsync<TextAsset>(kBroken, note);
    Frame();
    EXPECT_THAT(console.Texts(Engine::LogType::Error),
                ElementsAre("Load asset failed: Failed to load asset at " + kBroken + "."));
    resource->LoadAssetAsync<TextAsset>(kBroken, note);
    EXPECT_THAT(heard, ElementsAre("hello", "hello", "null")) << "a cached failure answers null at once";

    provider->AddText("Assets/Other.txt", "other");
    // Nobody awaits this load, so what the listener raises has to end up in the log and must not
    // break the frame.
    resource->LoadAssetAsync<TextAsset>("Assets/Other.txt",
                                        [](TextAsset*) { throw std::runtime_error("listener broke"); });
    // A null listener is allowed. It adds no error line after that of the throwing one.
    resource->LoadAssetAsync<TextAsset>("Assets/Other.txt", nullptr);
    Frame();
    EXPECT_EQ(console.Texts(Engine::LogType::Error).back(), "Load asset failed: listener broke");
}

TEST_F(ResourceModuleTest, LoadedGameObjectsAreTrackedInstances) {
    GameObject* root = GameObject::Create("root");
    // Nothing loaded the panel before, so this call starts the template's load, blocks until it is
    // done and then makes the instance.
    GameObject* instance = resource->LoadGameObject(kPanel, root->GetTransform());
    ASSERT_NE(instance, nullptr) << "the template in flight is waited for";
    EXPECT_EQ(instance->GetTransform()->Parent(), root->GetTransform());
    EXPECT_EQ(AssetManager::InstantiatedCount(kPanel), 1);

    auto later = resource->LoadGameObjectAsync(kPanel);
    ASSERT_TRUE(later.IsCompleted()) << "the template is loaded: the instance comes within the call";
    EXPECT_NE(later.Result(), instance);
    EXPECT_EQ(AssetManager::InstantiatedCount(kPanel), 2);

    const std::string failed = "Failed to load GameObject at " + kBroken + ".";
    // A template that did not load is reported with the same message by the blocking and the
    // awaited form.
    EXPECT_EQ(FailureOf([&] { resource->LoadGameObject(kBroken); }), failed);
    EXPECT_EQ(FailureOf(resource->LoadGameObjectAsync(kBroken)), failed);
}

TEST_F(ResourceModuleTest, TheDriversDestructionCancelsTheWaitButNotTheLoad) {
    // The driver goes at the end of the first frame and the template arrives in the second, so the
    // cancellation falls while the load is still running.
    provider->At(kPanel).latencyFrames = 2;
    auto* driver = AddDriver();
    auto* module = dynamic_cast<Corvane::ResourceModule*>(resource.get());
    EXPECT_EQ(module->InstanceRoot(), driver->GetTransform());
    EXPECT_EQ(module->HostServerURL(), "");
    EXPECT_EQ(module->AssetCapacity(), 64);
    EXPECT_TRUE(module->CancellationToken().CanBeCanceled());

    auto waiting = resource->LoadGameObjectAsync(kPanel);
    Object::Destroy(driver->GetGameObject());
    Frame();
    Frame();
    EXPECT_TRUE(waiting.IsCanceled());
    EXPECT_EQ(FailureOf(waiting), "The operation was canceled.");
    GameObject* panel = nullptr;
    EXPECT_TRUE(AssetManager::TryGetObjectSync(kPanel, panel)) << "the template load completed";
    // Cancelling ends only the wait. The instantiation runs on and its object is tracked, so it
    // stays until it is destroyed or the location is unloaded.
    EXPECT_EQ(AssetManager::InstantiatedCount(kPanel), 1) << "and its instance was made for nobody";
}

TEST_F(ResourceModuleTest, AGivenTokenGoesBeforeTheModulesAndLoadsBeforeTheBindingCarryNone) {
    // Three frames: one is run by AddDriver and two follow below, so this load ends just in time
    // for the checks.
    provider->At(kText).latencyFrames = 3;
    // Started before the driver is bound, so the wait has no token and survives the driver's
    // destruction.
    auto early = resource->LoadAssetAsync<TextAsset>(kText);
    auto* driver = AddDriver();
    provider->At(kPanel).latencyFrames = 2;
    Engine::CancellationTokenSource source;
    auto own = resource->LoadGameObjectAsync(kPanel, nullptr, source.Token());
    source.Cancel();
    Object::Destroy(driver->GetGameObject());
    Frame();
    Frame();
    ASSERT_TRUE(early.IsCompleted());
    EXPECT_EQ(early.Result()->text(), "hello");
    EXPECT_TRUE(own.IsCanceled());

    // Every later wait under the module's token ends at once, whatever its style.
    Engine::ConsoleCapture console;
    provider->AddText("Assets/Late.txt", "late");
    // The module keeps the cancelled token after the driver is gone. Without a task to cancel,
    // this style reports the cancellation as an error line.
    resource->LoadAssetAsync<TextAsset>("Assets/Late.txt", [](TextAsset*) {});
    EXPECT_THAT(console.Texts(Engine::LogType::Error), ElementsAre("Load asset failed: The operation was canceled."));
    EXPECT_TRUE(resource->LoadAssetAsync<TextAsset>("Assets/Late.txt").IsCanceled());
    Heard heard;
    EXPECT_TRUE(resource->LoadAssetAsync("Assets/Late.txt", heard.Callbacks(true, false), {}).IsCanceled());
    // A cancelled wait is not a failed load, so the failure callback stays silent as well.
    EXPECT_THAT(heard.lines, IsEmpty());
    Frame();
    TextAsset* late = nullptr;
    EXPECT_TRUE(AssetManager::TryGetObjectSync("Assets/Late.txt", late)) << "the load went on";
    EXPECT_EQ(late->text(), "late");
}

TEST_F(ResourceModuleTest, AnAwaitedLoadOfALoadedLocationAnswersInTheCallAndTakesOneUseWhateverItAnswers) {
    provider->At(kText).latencyFrames = 1;
    auto first = resource->LoadAssetAsync<TextAsset>(kText);
    EXPECT_FALSE(first.IsCompleted());
    // The use is taken when the load is asked for, not when it ends.
    EXPECT_EQ(AssetManager::UseCount(kText), 1) << "counted while it loads";
    Frame();
    ASSERT_TRUE(first.IsCompleted());
    EXPECT_EQ(AssetManager::UseCount(kText), 1) << "and the count goes along when it is loaded";
    // Leaves a cached failure for the third case. The handle form takes a use as well, so this
    // location starts at 1.
    resource->LoadAssetAsyncHandle<TextAsset>(kBroken).WaitForCompletion();

    struct Case {
        const char* name;
        std::function<std::string()> await;
        // A reference to one of the constants at the top, which outlive the table.
        const std::string& location;
    };
    const Case cases[] = {
        {"the same type", [&] { return resource->LoadAssetAsync<TextAsset>(kText).Result()->text(); }, kText},
        {"another type", [&] { return resource->LoadAssetAsync<Object>(kText).Result()->Name(); }, kText},
        {"a failed load", [&] { return FailureOf(resource->LoadAssetAsync<TextAsset>(kBroken)); }, kBroken},
    };
    const std::string answers[] = {"hello", "Hello", "Failed to load asset at Assets/Broken.txt."};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        // The counts build up from case to case, so the difference is checked: the text goes from
        // 1 to 2 to 3, the failed location from 1 to 2.
        const int uses = AssetManager::UseCount(cases[i].location);
        EXPECT_EQ(cases[i].await(), answers[i]);
        EXPECT_EQ(AssetManager::UseCount(cases[i].location), uses + 1);
    }

    // Adding a driver and destroying it leaves the module with a cancelled token.
    Object::Destroy(AddDriver()->GetGameObject());
    Frame();
    const int uses = AssetManager::UseCount(kText);
    EXPECT_TRUE(resource->LoadAssetAsync<TextAsset>(kText).IsCanceled()) << "a cancelled token ends even a hit";
    // The use is taken although the caller got nothing, so a cancelled or failed load has to be
    // given back like a successful one.
    EXPECT_EQ(AssetManager::UseCount(kText), uses + 1);
}

TEST_F(ResourceModuleTest, TheLastUseGivenBackUnloadsTheLocation) {
    // Each handle request takes a use, so the two requests here need two calls of UnloadAsset. The
    // first leaves one use and a valid handle, the second releases the load.
    resource->LoadAssetAsyncHandle<TextAsset>(kText);
    const auto handle = resource->LoadAssetAsyncHandle<TextAsset>(kText);
    handle.WaitForCompletion();
    resource->UnloadAsset(kText);
    EXPECT_TRUE(handle.IsValid());
    EXPECT_THAT(unloaded, IsEmpty());
    resource->UnloadAsset(kText);
    EXPECT_FALSE(handle.IsValid());
    EXPECT_EQ(AssetStore::ReleaseCount(kText), 1);
    EXPECT_THAT(unloaded, ElementsAre(kText));

    GameObject* instance = resource->LoadGameObject(kPanel);
    // The reference turns false once its object is destroyed, so it can be tested after the frame,
    // when the raw pointer no longer may be used.
    const Engine::ObjRef<GameObject> kept(instance);
    resource->UnloadAsset(kPanel);
    Frame();
    EXPECT_FALSE(kept) << "the only user's give-back destroys its instance";
}

TEST_F(ResourceModuleTest, ReferencesLoadByTheirRuntimeKey) {
    provider->AddAlias("7b1a", kText);
    const Engine::AssetReference reference("7b1a");
    EXPECT_EQ(resource->LoadAsset<TextAsset>(reference)->text(), "hello");
    // The table is keyed by the reference's runtime key and not by the path it resolves to. A load
    // by reference and one by path are thus separate entries with separate uses, and each is
    // unloaded by the key it was loaded with.
    EXPECT_EQ(AssetStore::LoadCount("7b1a"), 1);
    EXPECT_FALSE(AssetManager::IsLoading(kText)) << "the path is another entry, never asked for";
    auto awaited = resource->LoadAssetAsync<TextAsset>(reference);
    // No frame is needed: the blocking load above already filled the entry for this key.
    EXPECT_EQ(awaited.Result()->text(), "hello");
}

TEST_F(ResourceModuleTest, AfterUnloadUnusedAssetsOnlyTheTablesAnswer) {
    resource->LoadAsset<TextAsset>(kText);
    resource->UnloadUnusedAssets();
    EXPECT_EQ(Engine::Resources::UnloadUnusedAssetsCount(), 1);
    // The entry is still in the manager's table, so the store is not asked.
    EXPECT_EQ(resource->LoadAsset<TextAsset>(kText)->text(), "hello");
    // The panel was not loaded before the call, so it has to come from the store, which no longer
    // finds it.
    auto never = resource->LoadAssetAsync<TextAsset>(kPanel);
    Frame();
    const std::string failed = "Failed to load asset at " + kPanel + ".";
    EXPECT_EQ(FailureOf(never), failed);
    AssetStore::AddResourceLocator(provider);
    // With the provider back the location could be found again, but the cached failure answers
    // first. It has to be unloaded before another attempt is made.
    EXPECT_EQ(FailureOf(resource->LoadAssetAsync<TextAsset>(kPanel)), failed) << "the failure stays cached";
}

TEST_F(ResourceModuleTest, InitializeNeedsAnInstanceRoot) {
    EXPECT_THROW(resource->Initialize(), Engine::NullReferenceException);
    GameObject* root = GameObject::Create("root");
    resource->SetInstanceRoot(root->GetTransform());
    // Destroyed at once, so that no frame is needed before the next call. A root that is gone
    // counts as no root, just like one never set.
    Object::DestroyImmediate(root);
    EXPECT_THROW(resource->Initialize(), Engine::NullReferenceException);
}

TEST_F(ResourceModuleTest, TheDriversForwardsAnswerEmptyLocationsThemselves) {
    auto* driver = AddDriver();
    Heard heard;
    // For an empty location the driver itself answers null or a finished task, and neither the
    // module nor a callback hears of it. The module alone would raise here, or try the load.
    EXPECT_EQ(driver->LoadAsset<TextAsset>(""), nullptr);
    EXPECT_EQ(driver->LoadGameObject(""), nullptr);
    EXPECT_TRUE(driver->LoadAssetAsync("", heard.Callbacks(true, true), {}).IsCompleted());
    EXPECT_EQ(driver->LoadAssetAsync<TextAsset>("").Result(), nullptr);
    EXPECT_EQ(driver->LoadGameObjectAsync("").Result(), nullptr);
    driver->LoadAssetAsync<TextAsset>("", [&heard](TextAsset*) { heard.lines.push_back("called"); });
    EXPECT_THAT(heard.lines, IsEmpty());
    EXPECT_EQ(AssetStore::LoadCount(""), 0);
    // This form has no such answer of its own, so the module's refusal comes through.
    EXPECT_THROW(driver->LoadAsset("", heard.Callbacks(true, false)), GameFrameworkException)
        << "the blocking callback form is forwarded";

    EXPECT_EQ(driver->LoadAsset<TextAsset>(kText)->text(), "hello");
    EXPECT_EQ(driver->LoadAssetAsync<TextAsset>(kText, "package").Result()->text(), "hello");
    EXPECT_NE(driver->LoadGameObject(kPanel), nullptr);
}

TEST_F(ResourceModuleTest, TheDriverForwardsNothingBeforeItsStartStep) {
    // No frame is run, so the driver has not yet fetched the module and has nothing to forward to.
    auto* driver = GameObject::Create("driver")->AddComponent<Corvane::ResourceModuleDriver>();
    EXPECT_THROW(driver->LoadAsset<TextAsset>(kText), Engine::NullReferenceException);
}

TEST_F(ResourceModuleTest, TypedBlockingLoadsOfTheExtension) {
    using Corvane::IResourceModuleExtension;
    std::vector<std::string> heard;
    IResourceModuleExtension::LoadTextAsset(*resource, kText,
                                            [&heard](TextAsset* text) { heard.push_back(text->text()); });
    EXPECT_THAT(heard, ElementsAre("hello"));
    GameObject* panel = IResourceModuleExtension::LoadGameObjectSync(*resource, kPanel);
    ASSERT_NE(panel, nullptr);
    // Having no scene tells the template from an instance. Callers share this one object with
    // everyone who loads the panel.
    EXPECT_EQ(panel->GetScene(), nullptr) << "the template itself";
    EXPECT_EQ(IResourceModuleExtension::LoadObjectSync(*resource, kText), resource->LoadAsset<TextAsset>(kText))
        << "the text asset is an engine object too";
    // The load raises before the listener is reached, so the list stays as it was.
    EXPECT_THROW(IResourceModuleExtension::LoadSprite(*resource, kBroken,
                                                      [&heard](Engine::Sprite*) { heard.push_back("sprite"); }),
                 GameFrameworkException);
    EXPECT_THAT(heard, ElementsAre("hello"));
}

} // namespace
