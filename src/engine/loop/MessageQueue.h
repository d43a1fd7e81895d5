#pragma once

#include <string>

namespace Engine {

// Messages from the native side to scene objects. Posting is safe from any thread; the early
// update delivers what was posted before it began, in order, to the message handlers of that name
// on the components of the first active object of that name. A message for no object or no
// handler is dropped with a console warning.
class MessageQueue {
public:
    static void Post(std::string objectName, std::string methodName, std::string text);
    static void DeliverQueued();
    static void ResetForTests();
};

// The native side's way into the engine: queues a message for MessageQueue to deliver.
inline void SendMessage(std::string objectName, std::string methodName, std::string text) {
    MessageQueue::Post(std::move(objectName), std::move(methodName), std::move(text));
}

} // namespace Engine
