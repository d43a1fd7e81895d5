/*
 * Checks that a token tied to a game object is cancelled when the object is really destroyed, and
 * that a coroutine waiting on that token ends with it. A test component starts an endless loop in
 * its Start and writes a record per resumption into a vector owned by the test. The tests then
 * destroy objects between frames and read the tokens or the records. The vector pointer must be
 * set before the first frame, because Start hands it to the coroutine.
 */
#include "engine/async/DestroyTokens.h"

#include "engine/async/Task.h"
#include "engine/async/TaskScheduler.h"
#include "engine/async/YieldAwaiter.h"
#include "engine/base/Console.h"
#include "engine/loop/PlayerLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/ObjRef.h"
#include "support/FramePump.h"
#include "support/StaticsFixture.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Engine::CancellationToken;
using Engine::GameObject;
using Engine::GetCancellationTokenOnDestroy;
using Engine::Object;
using Engine::PlayerLoop;
using Engine::Task;

// One record of the loop: its pass number, counted from 1, and the object's name. The number 0
// marks the cancellation.
struct Tick {
    int frame;
    std::string what;
    friend bool operator==(const Tick&, const Tick&) = default;
};

// Counts frames from its Start with a task bound to its own object, as game code does.
class Ticker final : public Engine::MonoBehaviour {
    ENGINE_OBJECT(Ticker)
public:
    std::vector<Tick>* ticks = nullptr;
    Task<void> loop;

private:
    // Keeping the task in a member ties it to the component, while the coroutine gets all it needs
    // as arguments.
    void Start() override { loop = Run(this, GetCancellationTokenOnDestroy(this), ticks); }

    // Static, so the frame holds no hidden this. The component is reached through the handle,
    // which is tested before each use.
    static Task<void> Run(Ticker* self, CancellationToken token, std::vector<Tick>* ticks) {
        const Engine::ObjRef<Ticker> alive(self);
        try {
            for (int frame = 1;; ++frame) {
                co_await Engine::Yield(token);
                // The token guards the wait; the handle guards the object.
                ticks->push_back({frame, alive ? alive->Name() : "gone"});
            }
        } catch (const Engine::OperationCanceledException&) {
            ticks->push_back({0, "cancelled"});
            // Rethrowing lets the task end as cancelled. Swallowing the exception here would make
            // it look like a normal finish.
            throw;
        }
    }
};

ENGINE_DEFINE_TYPE(Ticker, Engine::Type::Class<Ticker>("Testing", "Ticker").Base<Engine::MonoBehaviour>())

using DestroyTokensTest = Testing::StaticsFixture;

TEST_F(DestroyTokensTest, CancelledWhenTheDestructionTakesEffectNotWhenItIsAsked) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child");
    child->GetTransform()->SetParent(parent->GetTransform());
    std::vector<Tick> ticks;
    auto* ticker = child->AddComponent<Ticker>();
    ticker->ticks = &ticks;
    const CancellationToken parentToken = GetCancellationTokenOnDestroy(parent);
    const CancellationToken childToken = GetCancellationTokenOnDestroy(child);
    // Asking twice gives equal tokens, so callers need not store the first one.
    EXPECT_EQ(GetCancellationTokenOnDestroy(parent), parentToken);
    EXPECT_EQ(GetCancellationTokenOnDestroy(ticker), childToken) << "a component's token is its object's";
    EXPECT_FALSE(parentToken == childToken);

    bool cancelledDuringOnDestroyFrame = false;
    // The registration is kept in a local so that it is still in place when the frame below runs.
    const auto registration = childToken.Register([&] { cancelledDuringOnDestroyFrame = true; });
    Object::Destroy(parent);
    // Destroy only queues the work: the token stays uncancelled until the next frame carries the
    // destruction out.
    EXPECT_FALSE(parentToken.IsCancellationRequested());
    PlayerLoop::RunFrame(0.125f);
    EXPECT_TRUE(parentToken.IsCancellationRequested());
    EXPECT_TRUE(childToken.IsCancellationRequested()) << "children go with their parent";
    EXPECT_TRUE(cancelledDuringOnDestroyFrame);
}

TEST_F(DestroyTokensTest, DestroyedObjectsAnswerACancelledTokenAndNullIsRefused) {
    GameObject* object = GameObject::Create("short-lived");
    Object::DestroyImmediate(object);
    // The pointer is still passed after the destruction, and the answer is a token already
    // cancelled, so a wait begun too late ends at once instead of hanging.
    EXPECT_TRUE(GetCancellationTokenOnDestroy(object).IsCancellationRequested());
    // The casts choose between the overloads for objects and components, since a bare nullptr does
    // not say which is meant.
    EXPECT_THROW(GetCancellationTokenOnDestroy(static_cast<GameObject*>(nullptr)), Engine::ArgumentNullException);
    EXPECT_THROW(GetCancellationTokenOnDestroy(static_cast<Engine::Component*>(nullptr)),
                 Engine::ArgumentNullException);
}

TEST_F(DestroyTokensTest, ABoundTaskEndsWithItsObjectAndNeverRunsOnAfterIt) {
    Engine::ConsoleCapture console;
    std::vector<Tick> ticks;
    GameObject* object = GameObject::Create("ticker");
    auto* ticker = object->AddComponent<Ticker>();
    ticker->ticks = &ticks;
    PlayerLoop::RunFrame(0.125f); // Start: the task begins, waiting for the update point
    PlayerLoop::RunFrame(0.125f);
    Object::Destroy(object);
    PlayerLoop::RunFrame(0.125f); // the update point still resumes it; the end of frame cancels
    // Three more frames would add records if the loop were still being resumed.
    Testing::RunFrames(3, 0.125f);
    // Three frames give passes 1 to 3. The cancellation follows the third in the same frame, and
    // nothing comes after it.
    EXPECT_EQ(ticks, (std::vector<Tick>{{1, "ticker"}, {2, "ticker"}, {3, "ticker"}, {0, "cancelled"}}));
    EXPECT_TRUE(console.Texts(Engine::LogType::Error).empty()) << "the frame of the destroyed object held the task";
}

} // namespace
