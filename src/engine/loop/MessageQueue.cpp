/*
 * Holds posted messages in one process-wide mailbox behind a mutex and hands them to components on
 * the thread that calls DeliverQueued. Delivery first swaps the whole queue out under the lock and
 * then runs the handlers with the lock released. A handler can therefore post without deadlocking,
 * and its message waits in the fresh queue for the next delivery.
 */
#include "engine/loop/MessageQueue.h"

#include "engine/base/Console.h"
#include "engine/scene/MonoBehaviour.h"

#include <mutex>
#include <vector>

namespace Engine {
namespace {

struct Message {
    std::string objectName;
    std::string methodName;
    std::string text;
};

struct Mailbox {
    std::mutex mutex;
    std::vector<Message> queued;
};

Mailbox& State() {
    static Mailbox mailbox;
    return mailbox;
}

std::vector<Message> TakeQueued() {
    Mailbox& mailbox = State();
    std::lock_guard lock(mailbox.mutex);
    return std::exchange(mailbox.queued, {});
}

} // namespace

void MessageQueue::Post(std::string objectName, std::string methodName, std::string text) {
    Mailbox& mailbox = State();
    std::lock_guard lock(mailbox.mutex);
    mailbox.queued.push_back({std::move(objectName), std::move(methodName), std::move(text)});
}

void MessageQueue::DeliverQueued() {
    for (const Message& message : TakeQueued()) {
        GameObject* target = GameObject::Find(message.objectName);
        if (target == nullptr) {
            Console::LogWarning("SendMessage: no active object named '" + message.objectName + "'; message '" +
                                message.methodName + "' dropped.");
            continue;
        }
        bool received = false;
        for (MonoBehaviour* behaviour : target->GetComponents<MonoBehaviour>()) {
            // An earlier handler of this message may have destroyed it.
            if (behaviour->IsDestroyed()) {
                continue;
            }
            // The |= does not short-circuit, so a component still gets the message after an
            // earlier one has accepted it. A single acceptance is enough to suppress the warning
            // below.
            received |= behaviour->ReceiveMessage(message.methodName, message.text);
        }
        if (!received) {
            Console::LogWarning("SendMessage: '" + message.objectName + "' has no receiver for '" + message.methodName +
                                "'; message dropped.");
        }
    }
}

void MessageQueue::ResetForTests() {
    TakeQueued();
}

} // namespace Engine
