/*
 * Checks the life of asset operations, from request through completion to release, against a
 * provider whose loads take a scripted number of steps. A request returns a handle at once, and a
 * frame or an explicit wait moves it to success or failure, which runs its Completed handlers and
 * lets awaiting tasks go on. Chains start a second operation from the end of a first. Handles are
 * views of a shared operation with a count changed by Acquire and Release; at zero the asset reads
 * as destroyed at once, but its memory lasts until a later safe point.
 */
#include "engine/assets/AssetStore.h"

#include "engine/assets/AssetHandleAwaiter.h"
#include "engine/assets/ScriptedAssetProvider.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/TextAsset.h"
#include "engine/async/CancellationTokenSource.h"
#include "engine/async/Task.h"
#include "engine/base/Console.h"
#include "engine/loop/PlayerLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/SceneManager.h"
#include "support/ScriptedContentFixture.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using Engine::AssetHandle;
using Engine::AssetStore;
using Engine::Object;
using Engine::OperationHandle;
using Engine::OperationStatus;
using Engine::PlayerLoop;
using Engine::ScriptedAssetProvider;
using Engine::TextAsset;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr float kFrame = 0.125f;

class AssetStoreTest : public Testing::ScriptedContentFixture {
protected:
    void SetUp() override { ScriptedContentFixture::SetUp(); }

    // Gives a placeholder for a handle without a result, so a load that failed or is still running
    // shows up as a text mismatch and not as a null dereference.
    static std::string TextOf(const AssetHandle<TextAsset>& handle) {
        return handle.Result() != nullptr ? handle.Result()->text() : "<none>";
    }
};

TEST_F(AssetStoreTest, AFreshLoadCompletesAtTheAssetStepOfALaterFrame) {
    // The last argument is the number of steps the load takes. With 2, the first frame leaves it
    // at 1/2 = 0.5 and the second completes it.
    provider->AddText("Assets/a.txt", "alpha", 2);
    const auto handle = AssetStore::LoadAssetAsync<TextAsset>("Assets/a.txt");
    EXPECT_TRUE(handle.IsValid());
    EXPECT_FALSE(handle.IsDone());
    EXPECT_EQ(handle.Status(), OperationStatus::None);
    EXPECT_EQ(handle.Result(), nullptr);
    // The type is known from the request, before there is a result.
    EXPECT_EQ(handle.ResultType(), &TextAsset::StaticType());
    EXPECT_EQ(handle.ToString(), "Load 'Assets/a.txt' as Engine.TextAsset");

    PlayerLoop::RunFrame(kFrame);
    EXPECT_FALSE(handle.IsDone());
    EXPECT_FLOAT_EQ(handle.PercentComplete(), 0.5f);
    PlayerLoop::RunFrame(kFrame);
    EXPECT_EQ(handle.Status(), OperationStatus::Succeeded);
    EXPECT_EQ(TextOf(handle), "alpha");
    EXPECT_EQ(handle.Result()->Name(), "a");
    EXPECT_TRUE(handle.Error().empty());
    EXPECT_FLOAT_EQ(handle.PercentComplete(), 1.0f);
    EXPECT_EQ(AssetStore::LoadCount("Assets/a.txt"), 1);
}

// The handle is taken by value so that it stays in the coroutine frame while the task is
// suspended. The log is only pointed to and must outlive the task.
Engine::Task<void> NoteWhenDone(AssetHandle<TextAsset> handle, std::vector<std::string>* log) {
    co_await Engine::WaitForCompletionAsync(handle);
    log->push_back("resumed");
}

TEST_F(AssetStoreTest, CompletionsRunInTheEarlyUpdateBeforeAwaitingCodeAndUpdates) {
    // A component's Update sees the load done, an awaiting task resumed before it.
    std::vector<std::string> log;
    provider->AddText("Assets/a.txt", "alpha");
    const auto handle = AssetStore::LoadAssetAsync<TextAsset>("Assets/a.txt");
    handle.Completed() += [&log](AssetHandle<TextAsset>) {
        log.push_back("completed");
    };
    // The task runs up to its wait inside this call and suspends there, because the load is not
    // done; "called" is therefore the first entry.
    auto waiting = NoteWhenDone(handle, &log);
    log.push_back("called");
    PlayerLoop::RunFrame(kFrame);
    EXPECT_THAT(log, ElementsAre("called", "completed", "resumed"));
    EXPECT_TRUE(waiting.IsCompleted());
}

TEST_F(AssetStoreTest, DueLoadsCompleteInTheOrderTheyStarted) {
    std::vector<std::string> log;
    provider->AddText("Assets/slow.txt", "s", 2);
    provider->AddText("Assets/fast.txt", "f", 1);
    const auto slow = AssetStore::LoadAssetAsync<TextAsset>("Assets/slow.txt");
    // After this frame slow has one step left, and fast, requested next, needs one as well. Both
    // fall due in the following frame, where the earlier request completes first.
    PlayerLoop::RunFrame(kFrame);
    const auto fast = AssetStore::LoadAssetAsync<TextAsset>("Assets/fast.txt");
    slow.Completed() += [&log](AssetHandle<TextAsset>) {
        log.push_back("slow");
    };
    fast.Completed() += [&log](AssetHandle<TextAsset>) {
        log.push_back("fast");
    };
    PlayerLoop::RunFrame(kFrame);
    EXPECT_THAT(log, ElementsAre("slow", "fast"));
}

TEST_F(AssetStoreTest, CompletedHandlersRunInSubscriptionOrderAndAtOnceWhenDone) {
    std::vector<std::string> log;
    provider->AddText("Assets/a.txt", "alpha");
    const auto handle = AssetStore::LoadAssetAsync<TextAsset>("Assets/a.txt");
    // Kept in a named Handler because unsubscribing needs the same value that was subscribed; a
    // second lambda with the same body would be a different handler.
    const AssetHandle<TextAsset>::Handler removed = [&log](AssetHandle<TextAsset>) {
        log.push_back("removed");
    };
    handle.Completed() += [&log](AssetHandle<TextAsset>) {
        log.push_back("first");
    };
    handle.Completed() += removed;
    handle.Completed() += [&log](AssetHandle<TextAsset> done) {
        log.push_back("second saw " + done.Result()->text());
        // A throwing handler must not keep the later ones from running: the error goes to the
        // console and "third" is still logged.
        throw std::runtime_error("handler broke");
    };
    handle.Completed() += [&log](AssetHandle<TextAsset>) {
        log.push_back("third");
    };
    handle.Completed() -= removed;

    // Created before the frame so that it is in place when the handler throws.
    Engine::ConsoleCapture console;
    PlayerLoop::RunFrame(kFrame);
    EXPECT_THAT(log, ElementsAre("first", "second saw alpha", "third"));
    EXPECT_TRUE(console.Contains("handler broke"));

    log.clear();
    // The operation is already done, so the handler runs inside the subscription itself, and the
    // next frame does not run it again.
    handle.Completed() += [&log](AssetHandle<TextAsset>) {
        log.push_back("late");
    };
    EXPECT_THAT(log, ElementsAre("late"));
    PlayerLoop::RunFrame(kFrame);
    EXPECT_THAT(log, ElementsAre("late")) << "each handler runs once";
}

TEST_F(AssetStoreTest, WaitForCompletionCompletesAndFiresInsideTheCall) {
    std::vector<std::string> log;
    provider->AddText("Assets/a.txt", "alpha", 5);
    const auto handle = AssetStore::LoadAssetAsync<TextAsset>("Assets/a.txt");
    handle.Completed() += [&log](AssetHandle<TextAsset> done) {
        log.push_back("completed");
        // Waiting again from inside the completion returns at once.
        done.WaitForCompletion();
    };
    // Finishes a load of five steps without a frame. The handlers run before the call returns, so
    // "completed" comes ahead of "returned".
    TextAsset* asset = handle.WaitForCompletion();
    log.push_back("returned");
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->text(), "alpha");
    EXPECT_THAT(log, ElementsAre("completed", "returned"));
    // A later frame must not complete the operation a second time.
    PlayerLoop::RunFrame(kFrame);
    EXPECT_THAT(log, ElementsAre("completed", "returned"));
}

// The counter is static and outlives a test, so the test that uses it sets it to zero first.
int& FreedScreens() {
    static int freed = 0;
    return freed;
}

struct LoadingScreen : Engine::MonoBehaviour {
    ENGINE_OBJECT(LoadingScreen)
public:
    // Counts the moment the memory is really freed, which is later than the moment IsDestroyed
    // turns true.
    ~LoadingScreen() override { ++FreedScreens(); }
};
ENGINE_DEFINE_TYPE(LoadingScreen,
                   Engine::Type::Class<LoadingScreen>("Testing", "LoadingScreen").Base<Engine::MonoBehaviour>())

TEST_F(AssetStoreTest, AHandlerThatLoadsASceneOutsideAFrameKeepsWhatItHoldsInMemory) {
    FreedScreens() = 0;
    std::vector<std::string> log;
    auto* screen = Engine::GameObject::Create("screen")->AddComponent<LoadingScreen>();
    provider->AddText("Assets/a.txt", "alpha", 5);
    const auto handle = AssetStore::LoadAssetAsync<TextAsset>("Assets/a.txt");
    // The handler captures a raw pointer and reads through it after LoadScene has destroyed the
    // object. That works because destroying only marks the component here: the count is still 0
    // and the name still readable.
    handle.Completed() += [&log, screen](AssetHandle<TextAsset>) {
        Engine::SceneManager::LoadScene("Next");
        log.push_back("freed " + std::to_string(FreedScreens()) + ", " + screen->Name() + " destroyed " +
                      (screen->IsDestroyed() ? "yes" : "no"));
    };
    // No frame is running, so the scene load happens inside this wait. Memory must not be freed
    // from within the handler, and the next frame does it.
    handle.WaitForCompletion();
    EXPECT_THAT(log, ElementsAre("freed 0, screen destroyed yes"));
    PlayerLoop::RunFrame(kFrame);
    EXPECT_EQ(FreedScreens(), 1) << "freed at the next safe point";
}

TEST_F(AssetStoreTest, FailedLoadsReportWhy) {
    provider->AddFailure("Assets/broken.txt", "disk on fire");
    provider->AddText("Assets/a.txt", "alpha");
    // Added empty and then given its own make function, so that returning no asset and throwing
    // can be told apart: they give different error texts.
    provider->Add("Assets/empty.txt", {});
    provider->At("Assets/empty.txt").make = [] {
        return std::shared_ptr<Object>();
    };
    provider->Add("Assets/throws.txt", {});
    provider->At("Assets/throws.txt").make = []() -> std::shared_ptr<Object> {
        throw std::runtime_error("boom");
    };
    struct Case {
        const char* key;
        const Engine::Type& type;
        const char* error;
    };
    // The third case asks for an existing text as a sprite, so the key is found and the type check
    // is what fails.
    const Case cases[] = {
        {"Assets/broken.txt", TextAsset::StaticType(), "disk on fire"},
        {"Assets/unknown.txt", TextAsset::StaticType(), "No location is known for the key 'Assets/unknown.txt'."},
        {"Assets/a.txt", Engine::Sprite::StaticType(),
         "The asset at 'Assets/a.txt' is a Engine.TextAsset, not a Engine.Sprite."},
        {"Assets/empty.txt", TextAsset::StaticType(), "The provider of 'Assets/empty.txt' gave no asset."},
        {"Assets/throws.txt", TextAsset::StaticType(), "Cannot load 'Assets/throws.txt': boom"},
    };
    std::vector<OperationHandle> handles;
    for (const Case& c : cases) {
        // Even a key that cannot be found gives a running handle, so callers can subscribe before
        // the failure is reported.
        handles.push_back(AssetStore::LoadAssetAsync(c.key, c.type));
        EXPECT_FALSE(handles.back().IsDone()) << c.key << ": a failure too waits for the next step";
    }
    PlayerLoop::RunFrame(kFrame);
    // Handles were pushed in the order of the cases, so one index serves both.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(handles[i].Status(), OperationStatus::Failed) << cases[i].key;
        EXPECT_EQ(handles[i].Result(), nullptr) << cases[i].key;
        EXPECT_EQ(handles[i].Error(), cases[i].error);
    }
}

TEST_F(AssetStoreTest, ScriptedPercentsAreReportedStepByStepAndEndAtOne) {
    provider->AddText("Assets/a.txt", "alpha", 3);
    // Entry i is what the handle reports after i frames: 0.0 before the first, 0.25 after one,
    // 0.75 after two. The third frame completes the load, and completion reports 1.0 without an
    // entry in the list.
    provider->At("Assets/a.txt").percents = {0.0f, 0.25f, 0.75f};
    const auto handle = AssetStore::LoadAssetAsync<TextAsset>("Assets/a.txt");
    std::vector<float> seen{handle.PercentComplete()};
    for (int i = 0; i < 3; ++i) {
        PlayerLoop::RunFrame(kFrame);
        seen.push_back(handle.PercentComplete());
    }
    EXPECT_THAT(seen, ElementsAre(0.0f, 0.25f, 0.75f, 1.0f));
}

// The comparison is for the identical type and not for inheritance, so a text load cannot be
// viewed as an Object, though a TextAsset is one. TryConvert answers with an empty optional where
// Convert throws.
TEST_F(AssetStoreTest, TypedViewsAreRefusedUnlessTheTypeIsTheLoadsOwn) {
    provider->AddText("Assets/a.txt", "alpha");
    const OperationHandle untyped = AssetStore::LoadAssetAsync("Assets/a.txt", TextAsset::StaticType());
    const auto same = untyped.TryConvert<TextAsset>();
    ASSERT_TRUE(same.has_value());
    EXPECT_EQ(*same, untyped) << "a view of the same operation";
    EXPECT_FALSE(untyped.TryConvert<Object>().has_value()) << "a base type is another type";
    EXPECT_FALSE(untyped.TryConvert<Engine::Sprite>().has_value());
    EXPECT_THROW(untyped.Convert<Object>(), Engine::InvalidCastException);
    // The optional itself holds a value here, namely an empty handle. That differs from a refused
    // conversion, which holds nothing, and is why it can be dereferenced.
    EXPECT_FALSE(OperationHandle().TryConvert<TextAsset>()->IsValid()) << "an empty handle views as empty";
}

TEST_F(AssetStoreTest, CompletedOperationsSucceedExactlyWhenTheErrorTextIsEmpty) {
    // The test owns this asset and passes only a raw pointer, so it has to outlive the handles
    // that show it.
    auto text = std::make_shared<TextAsset>("t", "x");
    const auto succeeded = AssetStore::CreateCompletedOperation<TextAsset>(text.get(), "");
    // A null asset alone is no failure: with an empty error text the operation succeeds and its
    // result is null.
    const auto emptyButSucceeded = AssetStore::CreateCompletedOperation<TextAsset>(nullptr, "");
    // The error text decides even though an asset is given.
    const auto failed = AssetStore::CreateCompletedOperation<TextAsset>(text.get(), "no");
    EXPECT_TRUE(succeeded.IsDone());
    EXPECT_EQ(succeeded.Status(), OperationStatus::Succeeded);
    EXPECT_EQ(succeeded.Result(), text.get());
    EXPECT_EQ(emptyButSucceeded.Status(), OperationStatus::Succeeded);
    EXPECT_EQ(emptyButSucceeded.Result(), nullptr);
    EXPECT_EQ(failed.Status(), OperationStatus::Failed);
    EXPECT_EQ(failed.Error(), "no");
    EXPECT_EQ(AssetStore::OpenRequestCount(), 0) << "no request was made";
}

TEST_F(AssetStoreTest, AChainRunsWhenItsDependencyEndsEvenInFailure) {
    provider->AddText("Assets/a.txt", "alpha");
    provider->AddFailure("Assets/bad.txt", "nope");
    std::vector<std::string> log;
    // The inner callback runs after this lambda has returned. Its reference still holds, because
    // capturing a reference capture again refers to the test's own log.
    auto chainOn = [&log](const char* key) {
        const auto dependency = AssetStore::LoadAssetAsync<TextAsset>(key);
        return AssetStore::CreateChainOperation<TextAsset>(dependency, [&log](const OperationHandle& done) {
            log.push_back(done.ToString() + (done.Status() == OperationStatus::Failed ? " failed" : " succeeded"));
            // After a failed dependency the result is null, and dynamic_cast passes null through,
            // so the callback works for both outcomes.
            auto* text = dynamic_cast<TextAsset*>(done.Result());
            return AssetStore::CreateCompletedOperation<TextAsset>(
                text, done.Status() == OperationStatus::Failed ? "chained failure" : "");
        });
    };
    const auto good = chainOn("Assets/a.txt");
    const auto bad = chainOn("Assets/bad.txt");
    EXPECT_FALSE(good.IsDone());
    EXPECT_EQ(good.ToString(), "Chain of Load 'Assets/a.txt' as Engine.TextAsset to Engine.TextAsset");
    // One frame is enough for both chains: the load ends, its callback runs, and the operation it
    // answers with is already complete.
    PlayerLoop::RunFrame(kFrame);
    EXPECT_THAT(log, ElementsAre("Load 'Assets/a.txt' as Engine.TextAsset succeeded",
                                 "Load 'Assets/bad.txt' as Engine.TextAsset failed"));
    EXPECT_EQ(TextOf(good), "alpha");
    EXPECT_EQ(bad.Status(), OperationStatus::Failed);
    EXPECT_EQ(bad.Error(), "chained failure");
}

TEST_F(AssetStoreTest, WaitingForAChainWaitsForItsDependencyAndForWhatTheChainAnswered) {
    provider->AddText("Assets/a.txt", "alpha", 4);
    provider->AddText("Assets/b.txt", "beta", 4);
    const auto first = AssetStore::LoadAssetAsync<TextAsset>("Assets/a.txt");
    // The second load starts only when the first has ended, so waiting for the chain has to finish
    // the four steps of a.txt, run the callback and then finish the four steps of b.txt.
    const auto chained = AssetStore::CreateChainOperation<TextAsset>(
        first, [](const OperationHandle&) { return AssetStore::LoadAssetAsync<TextAsset>("Assets/b.txt"); });
    EXPECT_EQ(chained.WaitForCompletion()->text(), "beta");
    EXPECT_TRUE(first.IsDone());
}

TEST_F(AssetStoreTest, AChainThatThrowsOrAnswersBadlyFails) {
    provider->AddText("Assets/a.txt", "alpha");
    const auto dependency = AssetStore::LoadAssetAsync<TextAsset>("Assets/a.txt");
    const auto throwing = AssetStore::CreateChainOperation<TextAsset>(
        dependency, [](const OperationHandle&) -> AssetHandle<TextAsset> { throw std::runtime_error("chain broke"); });
    // The untyped form lets a callback answer with a bare handle, so an unsuitable answer can be
    // given and has to be caught when the chain runs.
    const OperationHandle empty = AssetStore::CreateChainOperation(
        dependency, TextAsset::StaticType(), [](const OperationHandle&) { return OperationHandle(); });
    const OperationHandle mistyped =
        AssetStore::CreateChainOperation(dependency, TextAsset::StaticType(), [](const OperationHandle&) {
            // The result is null, but the operation was made for Object while the chain promised
            // TextAsset; the type of the operation is what counts.
            return OperationHandle(AssetStore::CreateCompletedOperation<Object>(nullptr, ""));
        });
    Engine::ConsoleCapture console;
    PlayerLoop::RunFrame(kFrame);
    // The error text starts with the chain's own description. An exception is also written to the
    // console.
    EXPECT_EQ(throwing.Error(), throwing.ToString() + " failed: chain broke");
    EXPECT_TRUE(console.Contains("chain broke"));
    EXPECT_EQ(empty.Error(), empty.ToString() + " failed: the chain answered Empty operation handle.");
    EXPECT_EQ(mistyped.Error(), mistyped.ToString() + " failed: the chain answered Completed Engine.Object.");
}

TEST_F(AssetStoreTest, AReleasedRunningLoadFailsAtTheNextStepNeverInsideTheRelease) {
    std::vector<std::string> log;
    // Ten steps keep the load running when it is released below.
    provider->AddText("Assets/a.txt", "alpha", 10);
    const auto handle = AssetStore::LoadAssetAsync<TextAsset>("Assets/a.txt");
    handle.Completed() += [&log](AssetHandle<TextAsset> done) {
        log.push_back(done.Error());
    };
    // The handle stops being valid at once, but its handlers wait for the next step, so releasing
    // does not call back into the code that releases.
    AssetStore::Release(handle);
    EXPECT_FALSE(handle.IsValid());
    EXPECT_THAT(log, IsEmpty());
    EXPECT_EQ(handle.ToString(), "Load 'Assets/a.txt' as Engine.TextAsset (released)");
    // Waiting neither finishes the abandoned load nor runs its handlers.
    handle.WaitForCompletion();
    EXPECT_THAT(log, IsEmpty()) << "waiting for a released operation returns at once";

    PlayerLoop::RunFrame(kFrame);
    EXPECT_EQ(handle.Status(), OperationStatus::Failed);
    EXPECT_THAT(log, ElementsAre("Load 'Assets/a.txt' as Engine.TextAsset was released before it completed."));
    // Although the load did not finish, the release is counted and no request stays open.
    EXPECT_EQ(AssetStore::ReleaseCount("Assets/a.txt"), 1);
    EXPECT_EQ(AssetStore::OpenRequestCount(), 0);
}

TEST_F(AssetStoreTest, ReleaseHasItsOwnCountAndGivesTheAssetUpAtZero) {
    provider->AddText("Assets/a.txt", "alpha");
    const auto handle = AssetStore::LoadAssetAsync<TextAsset>("Assets/a.txt");
    TextAsset* asset = handle.WaitForCompletion();
    // Watches the asset from outside: it turns false when the asset is destroyed, without a read
    // through the raw pointer.
    const Engine::ObjRef<TextAsset> kept(asset);
    // The count goes from 1 to 2 here, back to 1 at the first Release, and to 0 at the second,
    // which gives up the asset.
    AssetStore::Acquire(handle);
    AssetStore::Release(handle);
    EXPECT_TRUE(handle.IsValid());
    EXPECT_TRUE(kept);
    EXPECT_EQ(AssetStore::ReleaseCount("Assets/a.txt"), 0);

    AssetStore::Release(handle);
    EXPECT_FALSE(handle.IsValid());
    EXPECT_FALSE(kept) << "the asset reads as destroyed at once";
    EXPECT_EQ(handle.Result(), nullptr);
    // The raw pointer may still be read here because no frame has run since the release. After the
    // next safe point it would dangle.
    EXPECT_EQ(asset->text(), "alpha") << "its memory stays until the next safe point";
    EXPECT_EQ(AssetStore::ReleaseCount("Assets/a.txt"), 1);
    // Once the count has reached zero a further release is an error, as is acquiring an empty
    // handle.
    EXPECT_THROW(AssetStore::Release(handle), Engine::InvalidOperationException);
    EXPECT_THROW(AssetStore::Acquire(OperationHandle()), Engine::InvalidOperationException);
}

TEST_F(AssetStoreTest, AReleasedTemplateReadsDestroyedThroughItsWholeTree) {
    provider->AddTemplate("Assets/Panel.prefab.json",
                          [](Engine::GameObject& root) { Engine::GameObject::Create("Child", root.GetTransform()); });
    const auto handle = AssetStore::LoadAssetAsync<Engine::GameObject>("Assets/Panel.prefab.json");
    Engine::GameObject* panel = handle.WaitForCompletion();
    ASSERT_NE(panel, nullptr);
    // The name comes from the file name with both extensions removed.
    EXPECT_EQ(panel->Name(), "Panel");
    // Only the child is watched, which shows that releasing the root's handle reaches the objects
    // below it.
    const Engine::ObjRef<Engine::GameObject> child(panel->GetTransform()->GetChild(0)->GetGameObject());
    AssetStore::Release(handle);
    EXPECT_FALSE(child);
}

TEST_F(AssetStoreTest, LocationsOfAKeyAndTheirPrimaryKeys) {
    provider->AddText("Assets/a.txt", "alpha");
    provider->AddAlias("0f3c", "Assets/a.txt");
    const Engine::LocationsHandle byAlias = AssetStore::LoadResourceLocationsAsync("0f3c");
    // An unknown key is a valid question with an empty list as its answer, while an empty key
    // makes the query fail and leaves no list at all.
    const Engine::LocationsHandle unknown = AssetStore::LoadResourceLocationsAsync("nothing");
    const Engine::LocationsHandle empty = AssetStore::LoadResourceLocationsAsync("");
    EXPECT_EQ(byAlias.Result(), nullptr) << "answered at the next step";
    PlayerLoop::RunFrame(kFrame);
    ASSERT_NE(byAlias.Result(), nullptr);
    ASSERT_EQ(byAlias.Result()->size(), 1u);
    EXPECT_EQ(byAlias.Result()->front().PrimaryKey, "Assets/a.txt");
    ASSERT_NE(unknown.Result(), nullptr);
    EXPECT_TRUE(unknown.Result()->empty());
    EXPECT_EQ(empty.Status(), OperationStatus::Failed);
    EXPECT_EQ(empty.Result(), nullptr);
    EXPECT_EQ(empty.Error(), "The key of a location query cannot be empty.");
    // The failed query counts as open too, so a caller must release it like the others.
    EXPECT_EQ(AssetStore::OpenRequestCount(), 3);
    for (const auto& handle : {byAlias, unknown, empty}) {
        AssetStore::Release(handle);
    }
    EXPECT_EQ(AssetStore::OpenRequestCount(), 0);
    EXPECT_EQ(byAlias.Result(), nullptr) << "released";

    const auto aliased = AssetStore::LoadAssetAsync<TextAsset>(Engine::AssetReference("0f3c"));
    EXPECT_EQ(aliased.WaitForCompletion()->text(), "alpha");
    // The count is kept under the key that was asked for, here the alias, and not under the
    // primary key it leads to.
    EXPECT_EQ(AssetStore::LoadCount("0f3c"), 1);
}

TEST_F(AssetStoreTest, ClearedLocatorsKnowNoKeyButLoadsAlreadyMadeStay) {
    provider->AddText("Assets/a.txt", "alpha");
    provider->AddText("Assets/b.txt", "beta");
    // Finished before the locators are cleared, so it shows that clearing affects later lookups
    // and not assets already held.
    const auto loaded = AssetStore::LoadAssetAsync<TextAsset>("Assets/a.txt");
    loaded.WaitForCompletion();
    AssetStore::ClearResourceLocators();
    const auto later = AssetStore::LoadAssetAsync<TextAsset>("Assets/b.txt");
    PlayerLoop::RunFrame(kFrame);
    EXPECT_EQ(TextOf(loaded), "alpha");
    EXPECT_EQ(later.Error(), "No location is known for the key 'Assets/b.txt'.");
    AssetStore::AddResourceLocator(provider);
    // The text is read before a frame has run, so the new request has no result yet and TextOf
    // gives its placeholder.
    EXPECT_EQ(TextOf(AssetStore::LoadAssetAsync<TextAsset>("Assets/b.txt")), "<none>");
}

// Returns the text or the error, so a failed load ends the task normally. Cancellation and an
// empty handle instead end it at the co_await.
Engine::Task<std::string> AwaitText(AssetHandle<TextAsset> handle, Engine::CancellationToken token) {
    const AssetHandle<TextAsset> done = co_await Engine::WaitForCompletionAsync(handle, token);
    co_return done.Status() == OperationStatus::Succeeded ? done.Result()->text() : done.Error();
}

TEST_F(AssetStoreTest, AwaitingAHandlePollsAtTheUpdatePointUnderAToken) {
    provider->AddText("Assets/a.txt", "alpha", 2);
    const auto handle = AssetStore::LoadAssetAsync<TextAsset>("Assets/a.txt");
    Engine::CancellationTokenSource source;
    auto plain = AwaitText(handle, {});
    auto cancelled = AwaitText(handle, source.Token());
    PlayerLoop::RunFrame(kFrame);
    // Cancelled between the frames, with one of the two steps left. In the next frame the load
    // completes, yet this task ends as cancelled, while the one without a token gets the text.
    source.Cancel();
    PlayerLoop::RunFrame(kFrame);
    ASSERT_TRUE(plain.IsCompleted());
    EXPECT_EQ(plain.Result(), "alpha");
    EXPECT_TRUE(cancelled.IsCanceled()) << "cancelled before the load was seen done";

    auto doneAlready = AwaitText(handle, {});
    EXPECT_TRUE(doneAlready.IsCompleted()) << "a done handle does not suspend";
    auto cancelledAlready = AwaitText(handle, source.Token());
    EXPECT_TRUE(cancelledAlready.IsCanceled()) << "the token goes first, even for a done handle";
    // The error does not come out of the call itself: it is kept in the task and raised when the
    // result is read.
    auto emptyHandle = AwaitText({}, {});
    EXPECT_THROW(emptyHandle.Result(), Engine::InvalidOperationException);
}

} // namespace
