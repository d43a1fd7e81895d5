/*
 * Tests a simulated phone that answers native calls from a profile and sends text messages back
 * from a thread of its own. The fixture installs a profile, a component registers a handler for
 * the callback, and the tests drive frames by hand. A message passes from the device's thread into
 * a waiting state and reaches the handler when a frame runs on the main thread. Tests therefore
 * first wait until sending has finished and then run a frame before they compare what arrived.
 */
#include "engine/android/SimulatedDevice.h"

#include "engine/android/AndroidJavaClass.h"
#include "engine/android/NativeClassRegistry.h"
#include "engine/loop/Application.h"
#include "engine/loop/PlayerLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"
#include "support/StaticsFixture.h"

#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Engine {
namespace {

using ::testing::ElementsAre;

class DeviceReceiver : public MonoBehaviour {
    ENGINE_OBJECT(DeviceReceiver)
public:
    // Messages find the handler by this text, so it must match the callback name that the device
    // sends to.
    DeviceReceiver() { RegisterMessageHandler("OnNativeCallBack", &DeviceReceiver::OnNativeCallBack); }
    std::vector<std::string> received;
    bool onMainThread = true;

private:
    void OnNativeCallBack(const std::string& text) {
        // The result is combined with &=, so one delivery on a wrong thread keeps the flag false
        // even if later ones are right.
        onMainThread &= std::this_thread::get_id() == mainThread;
        received.push_back(text);
    }
    // Taken when the component is constructed, so the component has to be created on the thread
    // that runs the frames.
    std::thread::id mainThread = std::this_thread::get_id();
};
ENGINE_DEFINE_TYPE(DeviceReceiver, Type::Class<DeviceReceiver>("Testing", "DeviceReceiver").Base<MonoBehaviour>())

class SimulatedDeviceTest : public Testing::StaticsFixture {
protected:
    void SetUp() override {
        StaticsFixture::SetUp();
        DeviceProfile profile;
        profile.deviceId = "dev-42";
        profile.versionCode = 42;
        profile.versionName = "4.2";
        profile.country = "CN";
        profile.notch = true;
        // DoInit on the helper class causes these to be sent. The second one holds several
        // separators and must arrive unsplit.
        profile.messagesAfterInit = {"YAntiMsg%after init", "YAdMsg%a%b%c"};
        SimulatedDevice::Install(profile);
    }
};

TEST_F(SimulatedDeviceTest, TheToolObjectAnswersFromTheProfile) {
    const AndroidJavaClass toolClass(SimulatedDevice::kToolClass);
    const AndroidJavaObject tool = toolClass.GetStaticObject("INSTANCE");
    tool.Call("DoInit");
    EXPECT_TRUE(tool.CallBool("IsNotchScreen"));
    EXPECT_EQ(tool.CallText("GetDevicesId"), "dev-42");
    EXPECT_EQ(tool.CallInt("GetVersionCode"), 42);
    EXPECT_EQ(tool.CallText("GetVersionName"), "4.2");
    EXPECT_EQ(tool.CallText("GetCountryCode"), "CN");
    // Checked before the call too, so that a flag left over from elsewhere cannot pass for the
    // effect of DoKillApp.
    EXPECT_FALSE(SimulatedDevice::AppKilled());
    tool.Call("DoKillApp");
    EXPECT_TRUE(SimulatedDevice::AppKilled());
    EXPECT_TRUE(Application::IsQuitting());
}

TEST_F(SimulatedDeviceTest, DoInitIsRecordedAndItsMessagesArriveFromTheDevicesThreadOnTheMainThread) {
    DeviceReceiver* receiver = GameObject::Create("NativeReceiver")->AddComponent<DeviceReceiver>();
    {
        const AndroidJavaClass sdk(SimulatedDevice::kSdkHelperClass);
        // The two messages of the profile are queued by this call, ahead of the login message sent
        // below, which fixes the expected order.
        sdk.CallStatic("DoInit", {R"({"APP_NAME":"x"})"});
    }
    SimulatedDevice::SendFromNative("YLoginMsg%{}");
    // Without this wait the frame could run before the device's thread has handed over its
    // messages, and the result would depend on timing.
    SimulatedDevice::WaitUntilSent();
    EXPECT_TRUE(receiver->received.empty()) << "delivered by the frame, never inside the native thread";
    PlayerLoop::RunFrame(0.125f);
    EXPECT_THAT(SimulatedDevice::InitTexts(), ElementsAre(R"({"APP_NAME":"x"})"));
    EXPECT_THAT(receiver->received, ElementsAre("YAntiMsg%after init", "YAdMsg%a%b%c", "YLoginMsg%{}"));
    EXPECT_TRUE(receiver->onMainThread);
}

TEST_F(SimulatedDeviceTest, MessagesSentWhileFramesRunAreAllDeliveredInOrder) {
    DeviceReceiver* receiver = GameObject::Create("NativeReceiver")->AddComponent<DeviceReceiver>();
    std::vector<std::string> sent;
    for (int i = 0; i < 200; ++i) {
        sent.push_back("YAntiMsg%" + std::to_string(i));
        SimulatedDevice::SendFromNative(sent.back());
        // Frames run at i = 0, 20 and so on up to 180, ten in all, while the device's thread is
        // still sending. How many messages each frame picks up is left open; only the total order
        // counts.
        if (i % 20 == 0) {
            PlayerLoop::RunFrame(0.0625f);
        }
    }
    SimulatedDevice::WaitUntilSent();
    // Collects what the frames in the loop did not see, which includes the messages sent after i =
    // 180.
    PlayerLoop::RunFrame(0.0625f);
    EXPECT_EQ(receiver->received, sent);
    EXPECT_TRUE(receiver->onMainThread);
}

} // namespace
} // namespace Engine
