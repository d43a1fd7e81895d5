/*
 * Plays the native side of a device: two registered classes answer from a stored profile, and a
 * worker thread delivers messages to a scene object. Install stores the profile and registers the
 * classes, DoInit records its text and queues the profile's messages, and Sender starts the thread
 * at the first message. The Device state is used from the main thread; the worker shares only
 * MessageSender's queue and flags, under its mutex.
 */
#include "engine/android/SimulatedDevice.h"

#include "engine/android/NativeClassRegistry.h"
#include "engine/android/NativeObject.h"
#include "engine/loop/Application.h"
#include "engine/loop/MessageQueue.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

namespace Engine {
namespace {

// The device's own thread, sending queued messages in order.
class MessageSender {
public:
    MessageSender() : m_Thread([this] { Run(); }) {}
    ~MessageSender() {
        {
            // Setting the flag under the lock keeps the wake-up from falling between the worker's
            // test of its condition and its sleep, which would leave the join waiting for good.
            std::lock_guard lock(m_Mutex);
            m_Stopping = true;
        }
        m_Wake.notify_all();
        m_Thread.join();
    }
    MessageSender(const MessageSender&) = delete;
    MessageSender& operator=(const MessageSender&) = delete;

    void Send(std::string text) {
        {
            std::lock_guard lock(m_Mutex);
            m_Queued.push_back(std::move(text));
        }
        m_Wake.notify_all();
    }

    void WaitUntilSent() {
        std::unique_lock lock(m_Mutex);
        // An empty queue is not enough: the message being sent has already left it, and m_Sending
        // covers that gap.
        m_Sent.wait(lock, [this] { return m_Queued.empty() && !m_Sending; });
    }

private:
    void Run() {
        std::unique_lock lock(m_Mutex);
        while (true) {
            m_Wake.wait(lock, [this] { return m_Stopping || !m_Queued.empty(); });
            // Waking to an empty queue means stopping. With two messages queued when m_Stopping is
            // set, both are still sent before the thread ends.
            if (m_Queued.empty()) {
                return;
            }
            std::string text = std::move(m_Queued.front());
            m_Queued.pop_front();
            m_Sending = true;
            // The lock is released while sending, so that Send does not have to wait for the
            // delivery and can even be called from within it.
            lock.unlock();
            SendMessage(SimulatedDevice::kReceiverObject, SimulatedDevice::kReceiverMethod, std::move(text));
            lock.lock();
            m_Sending = false;
            m_Sent.notify_all();
        }
    }

    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::condition_variable m_Sent;
    std::deque<std::string> m_Queued;
    bool m_Sending = false;
    bool m_Stopping = false;
    // Declared last so that the mutex, conditions and flags exist before Run starts using them.
    std::thread m_Thread;
};

struct Device {
    DeviceProfile profile;
    std::vector<std::string> initTexts;
    bool killed = false;
    std::unique_ptr<MessageSender> sender;
};

Device& State() {
    static Device device;
    return device;
}

MessageSender& Sender() {
    Device& device = State();
    if (device.sender == nullptr) {
        device.sender = std::make_unique<MessageSender>();
    }
    return *device.sender;
}

std::shared_ptr<NativeObject> MakeSdkHelper() {
    auto helper = std::make_shared<NativeObject>(SimulatedDevice::kSdkHelperClass);
    helper->Define("DoInit", [](const std::vector<std::string>& args) -> NativeValue {
        State().initTexts.push_back(args.empty() ? std::string() : args.front());
        // Only queued here: the worker sends them, so the first may arrive before or after DoInit
        // returns.
        for (const std::string& message : State().profile.messagesAfterInit) {
            Sender().Send(message);
        }
        return {};
    });
    return helper;
}

std::shared_ptr<NativeObject> MakeToolObject() {
    auto tool = std::make_shared<NativeObject>(SimulatedDevice::kToolClass);
    // Wraps a profile reader as an operation. The profile is looked up at each call, so a later
    // Install also changes the answers of tool objects already handed out.
    const auto answer = [](auto read) {
        return [read](const std::vector<std::string>&) -> NativeValue {
            return read(State().profile);
        };
    };
    tool->Define("DoInit", [](const std::vector<std::string>&) -> NativeValue { return {}; });
    tool->Define("IsNotchScreen", answer([](const DeviceProfile& p) { return p.notch; }));
    tool->Define("GetDevicesId", answer([](const DeviceProfile& p) { return p.deviceId; }));
    tool->Define("GetVersionCode", answer([](const DeviceProfile& p) { return p.versionCode; }));
    tool->Define("GetVersionName", answer([](const DeviceProfile& p) { return p.versionName; }));
    tool->Define("GetCountryCode", answer([](const DeviceProfile& p) { return p.country; }));
    tool->Define("DoKillApp", [](const std::vector<std::string>&) -> NativeValue {
        State().killed = true;
        Application::Quit();
        return {};
    });
    return tool;
}

} // namespace

void SimulatedDevice::Install(DeviceProfile profile) {
    // Replaces the profile only; the recorded init texts and the killed flag stay until
    // ResetForTests.
    State().profile = std::move(profile);
    NativeClassRegistry::Register(MakeSdkHelper());
    // The class side and its instance share one name, but the class side holds just the INSTANCE
    // field. Tool operations are therefore reached through GetStaticObject, not CallStatic.
    auto toolClass = std::make_shared<NativeObject>(kToolClass);
    toolClass->SetField("INSTANCE", MakeToolObject());
    NativeClassRegistry::Register(std::move(toolClass));
}

const DeviceProfile& SimulatedDevice::Profile() {
    return State().profile;
}

std::vector<std::string> SimulatedDevice::InitTexts() {
    return State().initTexts;
}

bool SimulatedDevice::AppKilled() {
    return State().killed;
}

void SimulatedDevice::SendFromNative(std::string text) {
    Sender().Send(std::move(text));
}

void SimulatedDevice::WaitUntilSent() {
    // With no sender, no message was ever queued, so there is nothing to wait for and no thread is
    // started.
    if (State().sender != nullptr) {
        State().sender->WaitUntilSent();
    }
}

void SimulatedDevice::ResetForTests() {
    // Destroying the sender sends what is still queued and joins the thread before the rest of the
    // state is replaced. The next message starts a new thread.
    State().sender.reset();
    State() = Device{};
}

} // namespace Engine
