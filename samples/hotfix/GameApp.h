#pragma once

#include "corvane/modules/timer/TimerHandler.h"
#include "corvane/sdk/ad/YAdCallBack.h"
#include "corvane/sdk/login/SignCallBackMsg.h"
#include "corvane/utils/network/webhttp/WebRequestResult.h"
#include "engine/scene/MonoBehaviour.h"

#include <memory>

// The game logic's entry component, which the start-up loader adds once the logic's library is
// loaded. This sample only shows that the framework serves the logic: it asks for the timer
// module, runs a timer, listens to an event, and after about a second of game time tells the
// launcher that it is ready. Once ready it shows its window, starts a music loop and a click
// through the audio module, and asks for a configuration over HTTP from a loopback port where
// nothing listens (the sample starts no server and reaches nothing outside the machine), then logs
// how the request ended: the HTTP helper's own lines, then the sample's. It also starts the native
// SDK with a small initialisation record, logs the device id and country of the phone, and logs the
// provider and outcome of each sign-in result the phone sends (never its token). Once ads report
// ready it loads and shows a rewarded ad and logs every ad event it hears, from the ad back end and
// from the phone alike; it grants nothing for a reward.
class GameApp final : public Engine::MonoBehaviour {
    ENGINE_OBJECT(GameApp)
public:
    static constexpr const char* kReadyEvent = "GameApp.Ready";
    static constexpr float kPrepareSeconds = 1;
    // Port 1 of the loopback address, which no service of a usual machine listens on.
    static constexpr const char* kConfigUrl = "http://127.0.0.1:1/config?channel=sample";
    static constexpr const char* kMusic = "Assets/Audio/MusicLoop.ogg";
    static constexpr const char* kClick = "Assets/Audio/Click.wav";
    static constexpr const char* kRewardPlace = "sample_reward";

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnPrepared(const Corvane::TimerArgs& args);
    void OnReady();
    void OnConfig(std::vector<std::uint8_t> body);
    void OnConfigFailed(int code, std::string error);
    void PlaySounds();
    void StartNativeSdk();
    void OnSignIn(std::shared_ptr<const SDK::Login::SignCallBackMsg> msg);
    void OnAdsReady();
    void OnAdEvent(const SDK::Ad::YAdCallBack& callBack);
    void OnRewardAdEvent(const SDK::Ad::YAdCallBack& callBack);

    int m_PrepareTimer = 0;
    std::shared_ptr<Corvane::Utils::Network::WebRequestResult> m_Config;
};
