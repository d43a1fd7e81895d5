/*
 * Tests SendMessage, which queues a text under an object name and a handler name, and
 * PlayerLoop::RunFrame, which delivers what was queued early in the frame. Receiver writes its
 * deliveries to the log that LifecycleRecorder also uses, so messages and lifecycle hooks can be
 * compared in one order. The tests cover posting from another thread, the choice of target,
 * posting during delivery, and handlers that throw or destroy components.
 */
#include "engine/loop/MessageQueue.h"

#include "engine/base/Console.h"
#include "engine/loop/PlayerLoop.h"
#include "support/LifecycleRecorder.h"
#include "support/StaticsFixture.h"

#include <stdexcept>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using Engine::GameObject;
using Engine::PlayerLoop;
using Engine::SendMessage;
using ::testing::ElementsAre;
using Testing::LifecycleRecorder;

std::vector<std::string>& Log() {
    return LifecycleRecorder::Log();
}

// The constructor registers the handler, so a new component can receive at once; label tells
// several receivers apart in the log.
class Receiver : public Engine::MonoBehaviour {
    ENGINE_OBJECT(Receiver)
public:
    Receiver() { RegisterMessageHandler("OnNativeCallBack", &Receiver::OnNativeCallBack); }
    std::string label = "receiver";
    // Holds the id of no thread until the first delivery.
    std::thread::id lastThread;
    using MonoBehaviour::RegisterMessageHandler;

private:
    void OnNativeCallBack(const std::string& text) {
        lastThread = std::this_thread::get_id();
        // Logged before the throw, so a failing delivery still leaves its line.
        Log().push_back(label + ":" + text);
        if (text == "throw") {
            throw std::runtime_error("handler failed");
        }
    }
};
ENGINE_DEFINE_TYPE(Receiver, Engine::Type::Class<Receiver>("Testing", "Receiver").Base<Engine::MonoBehaviour>())

class MessageQueueTest : public Testing::StaticsFixture {
protected:
    void SetUp() override {
        StaticsFixture::SetUp();
        Log().clear();
    }
};

TEST_F(MessageQueueTest, DeliveredInTheEarlyUpdateBeforeStarts) {
    GameObject* receiverObject = GameObject::Create("NativeReceiver");
    receiverObject->AddComponent<Receiver>();
    Testing::AddRecorder("fresh");
    // Drops the wake hooks of "fresh", so index 0 is the first thing the frame logs.
    Log().clear();
    SendMessage("NativeReceiver", "OnNativeCallBack", "hello");
    EXPECT_TRUE(Log().empty()) << "queued, not delivered in the call";
    PlayerLoop::RunFrame(0.125F);
    // ASSERT stops the test here, since the indexing below would run past a shorter log.
    ASSERT_GE(Log().size(), 2U);
    EXPECT_EQ(Log()[0], "receiver:hello");
    EXPECT_EQ(Log()[1], "fresh.Start");
}

TEST_F(MessageQueueTest, PostsFromAnyThreadAreDeliveredOnTheMainThreadInOrder) {
    auto* receiver = GameObject::Create("NativeReceiver")->AddComponent<Receiver>();
    std::thread sender([] {
        for (int i = 0; i < 3; ++i) {
            SendMessage("NativeReceiver", "OnNativeCallBack", "m" + std::to_string(i));
        }
    });
    // Once the sender has ended, its three posts are in the queue, so a single frame must deliver
    // them and the result does not depend on thread timing.
    sender.join();
    PlayerLoop::RunFrame(0.125F);
    EXPECT_THAT(Log(), ElementsAre("receiver:m0", "receiver:m1", "receiver:m2"));
    EXPECT_EQ(receiver->lastThread, std::this_thread::get_id());
}

TEST_F(MessageQueueTest, TheFirstActiveObjectOfThatNameReceivesOnEveryHandler) {
    // Created first, so creation order alone would pick this object; being inactive it is passed
    // over.
    GameObject* inactive = GameObject::Create("Target");
    inactive->AddComponent<Receiver>()->label = "inactive";
    inactive->SetActive(false);
    GameObject* target = GameObject::Create("Target");
    target->AddComponent<Receiver>()->label = "first";
    auto* disabled = target->AddComponent<Receiver>();
    disabled->label = "disabled";
    disabled->SetEnabled(false);
    GameObject::Create("Target")->AddComponent<Receiver>()->label = "later";
    SendMessage("Target", "OnNativeCallBack", "x");
    PlayerLoop::RunFrame(0.125F);
    // Delivery goes to one object, so "later" hears nothing. Within that object a disabled
    // component still receives.
    EXPECT_THAT(Log(), ElementsAre("first:x", "disabled:x"));
}

TEST_F(MessageQueueTest, UndeliverableAndFailingMessagesAreReported) {
    Engine::ConsoleCapture console;
    auto* receiver = GameObject::Create("NativeReceiver")->AddComponent<Receiver>();
    // Posts while the queue is being delivered.
    receiver->RegisterMessageHandler(
        "Again", [](const std::string& text) { SendMessage("NativeReceiver", "OnNativeCallBack", "later " + text); });
    SendMessage("Nobody", "OnNativeCallBack", "lost");
    SendMessage("NativeReceiver", "Unknown", "lost");
    SendMessage("NativeReceiver", "OnNativeCallBack", "throw");
    SendMessage("NativeReceiver", "Again", "x");
    SendMessage("NativeReceiver", "OnNativeCallBack", "after");
    EXPECT_NO_THROW(PlayerLoop::RunFrame(0.125F));
    // The thrown error does not stop the queue, so "after" still arrives. The message posted by
    // "Again" is not in this frame's log but in the next one's, so a handler that posts to itself
    // cannot keep one frame going without end.
    EXPECT_THAT(Log(), ElementsAre("receiver:throw", "receiver:after"));
    PlayerLoop::RunFrame(0.125F);
    EXPECT_THAT(Log(), ElementsAre("receiver:throw", "receiver:after", "receiver:later x"));
    EXPECT_THAT(console.Texts(Engine::LogType::Warning),
                ElementsAre("SendMessage: no active object named 'Nobody'; message 'OnNativeCallBack' dropped.",
                            "SendMessage: 'NativeReceiver' has no receiver for 'Unknown'; message dropped."));
    EXPECT_THAT(console.Texts(Engine::LogType::Error), ElementsAre("handler failed"));
}

TEST_F(MessageQueueTest, AHandlerDestroyedByAnEarlierHandlerOfTheSameMessageHearsNothing) {
    GameObject* object = GameObject::Create("NativeReceiver");
    auto* first = object->AddComponent<Receiver>();
    auto* second = object->AddComponent<Receiver>();
    object->AddComponent<Receiver>()->label = "third";
    second->label = "second";
    // Registering under a name already in use replaces the handler from the constructor: the
    // expected log has "first:a" and no "receiver:a".
    first->RegisterMessageHandler("OnNativeCallBack", [second](const std::string& text) {
        Log().push_back("first:" + text);
        Engine::Object::DestroyImmediate(second);
    });
    GameObject* other = GameObject::Create("Other");
    auto* leader = other->AddComponent<Receiver>();
    other->AddComponent<Receiver>()->label = "follower";
    leader->RegisterMessageHandler("OnNativeCallBack", [other](const std::string& text) {
        Log().push_back("leader:" + text);
        // Destroys the object that owns the running handler, together with the follower that has
        // not had its turn.
        Engine::Object::DestroyImmediate(other);
    });
    SendMessage("NativeReceiver", "OnNativeCallBack", "a");
    SendMessage("Other", "OnNativeCallBack", "b");
    PlayerLoop::RunFrame(0.125F);
    // The second receiver is gone before its turn, yet delivery goes on to the third; the loss of
    // one receiver must not end the pass.
    EXPECT_THAT(Log(), ElementsAre("first:a", "third:a", "leader:b"));
}

} // namespace
