/*
 * Awake only subscribes and starts a timer; the rest of the work runs from callbacks. The timer
 * calls OnPrepared, which sends kReadyEvent, and OnReady answers that event by setting the
 * launcher's flag, starting the sounds, opening the window, requesting the configuration and
 * starting the native SDK. Ads follow a path of their own, from the ad manager's init callback to
 * OnAdsReady and the two ad listeners. Most callbacks are bound to this object by raw pointer and
 * method, so OnDestroy has to undo the subscriptions made along the way.
 */
#include "GameApp.h"

#include "SampleWindow.h"
#include "corvane/core/GameEvent.h"
#include "corvane/modules/GameModule.h"
#include "corvane/sdk/ad/AdEventTypeHelper.h"
#include "corvane/sdk/ad/AdMgr.h"
#include "corvane/sdk/common/NativeInitConfig.h"
#include "corvane/sdk/common/NativeMgr.h"
#include "corvane/sdk/login/LoginMgr.h"
#include "corvane/sdk/nativetool/NativeToolMgr.h"
#include "corvane/utils/network/webhttp/HttpUtil.h"
#include "engine/base/Console.h"
#include "engine/scene/ComponentType.h"
#include "launcher/SceneLauncher.h"

ENGINE_DEFINE_COMPONENT(GameApp, "", Engine::MonoBehaviour)

void GameApp::Awake() {
    Engine::Console::Log("GameApp Awake");
    // Subscribed before the timer is started, so the event that OnPrepared sends finds its
    // listener in place.
    Corvane::GameEvent::AddEventListener(kReadyEvent, Engine::Action<>(this, &GameApp::OnReady));
    SDK::Ad::AdMgr::OnAdInit().Add(Engine::Action<>(this, &GameApp::OnAdsReady));
    SDK::Ad::AdMgr::AddListener(SDK::Ad::AdType::REWARD, SDK::Ad::YAdDelegate(this, &GameApp::OnRewardAdEvent));
    SDK::Ad::AdMgr::AddListener(SDK::Ad::AdType::NONE, SDK::Ad::YAdDelegate(this, &GameApp::OnAdEvent));
    // The id is kept because OnDestroy needs it to cancel the timer if the component goes before
    // kPrepareSeconds have passed.
    m_PrepareTimer =
        Corvane::GameModule::Timer()->AddTimer(Corvane::TimerHandler(this, &GameApp::OnPrepared), kPrepareSeconds);
}

// Each delegate is built afresh here; it matches the registered one because delegates are compared
// by object and method, not by identity. A subscription added elsewhere in this class needs its
// counterpart here. The sign-in handler is added only in StartNativeSdk, so when the component
// goes before the ready event there is none to take off.
void GameApp::OnDestroy() {
    Corvane::GameModule::Timer()->RemoveTimer(m_PrepareTimer);
    Corvane::GameEvent::RemoveEventListener(kReadyEvent, Engine::Action<>(this, &GameApp::OnReady));
    SDK::Login::LoginMgr::ON_LOGIN_RESULT() -= SDK::Login::YLoginResultDelegate::Handler(this, &GameApp::OnSignIn);
    SDK::Ad::AdMgr::OnAdInit().Remove(Engine::Action<>(this, &GameApp::OnAdsReady));
    SDK::Ad::AdMgr::RemoveListener(SDK::Ad::AdType::REWARD, SDK::Ad::YAdDelegate(this, &GameApp::OnRewardAdEvent));
    SDK::Ad::AdMgr::RemoveListener(SDK::Ad::AdType::NONE, SDK::Ad::YAdDelegate(this, &GameApp::OnAdEvent));
}

// Goes through the event bus instead of calling OnReady directly, so other listeners of
// kReadyEvent hear it too. The event carries no arguments, which is what lets it fit the
// parameterless OnReady.
void GameApp::OnPrepared(const Corvane::TimerArgs&) {
    Corvane::GameEvent::Send(kReadyEvent);
}

void GameApp::OnReady() {
    // Set first, so the flag does not wait for the window, the request or the SDK below.
    Launcher::SceneLauncher::isPrepare = true;
    Engine::Console::Log("GameApp ready");
    PlaySounds();
    Corvane::GameModule::UI()->ShowUI<SampleWindow>();
    // Pairs the two possible endings of the request: a body goes to OnConfig, a code with an error
    // text to OnConfigFailed. The member shares ownership of the result with the caller for as
    // long as this component keeps it.
    m_Config = std::make_shared<Corvane::Utils::Network::WebRequestResult>(
        Engine::Action<std::vector<std::uint8_t>>(this, &GameApp::OnConfig),
        Engine::Action<int, std::string>(this, &GameApp::OnConfigFailed));
    Corvane::Utils::Network::HttpUtil::GetConfig(kConfigUrl, m_Config);
    StartNativeSdk();
}

void GameApp::StartNativeSdk() {
    auto config = std::make_shared<SDK::NativeInitConfig>();
    config->APP_NAME = "Corvane sample";
    // The record is injected and the sign-in handler attached before Init, so that Init finds its
    // configuration and a result reported while it runs is not missed.
    SDK::Common::NativeMgr::DoInjectConfig(config);
    SDK::Login::LoginMgr::ON_LOGIN_RESULT() += SDK::Login::YLoginResultDelegate::Handler(this, &GameApp::OnSignIn);
    SDK::Common::NativeMgr::Init();
    SDK::NativeTool::NativeToolMgr& tools = SDK::NativeTool::NativeToolMgr::INSTANCE();
    Engine::Console::Log("GameApp device: " + tools.GetDevicesId() + ", country " + tools.GetCountryCode());
}

void GameApp::OnSignIn(std::shared_ptr<const SDK::Login::SignCallBackMsg> msg) {
    if (msg == nullptr) {
        Engine::Console::Log("GameApp sign-in: a result that could not be read");
        return;
    }
    Engine::Console::Log("GameApp sign-in: " + Engine::ToText(msg->type) + ", state " +
                         (msg->state ? "true" : "false"));
}

void GameApp::OnAdsReady() {
    SDK::Ad::AdMgr& ads = SDK::Ad::AdMgr::INSTANCE();
    ads.LoadRewardAd(kRewardPlace);
    // Asked straight after the load request, so the ad is shown only if the place already reports
    // itself loaded by then.
    if (ads.IsLoad(kRewardPlace)) {
        ads.ShowRewardAd(kRewardPlace);
    }
}

void GameApp::OnAdEvent(const SDK::Ad::YAdCallBack& callBack) {
    Engine::Console::Log("GameApp ad: " + Engine::ToText(callBack.adType) + " " +
                         std::string(SDK::Ad::AdEventTypeHelper::GetEventName(callBack.eventType)) + " " +
                         callBack.adPlaceId.Value());
}

// Hears the events registered under AdType::REWARD and passes over all but ON_AD_REWARDED, so
// loading or closing an ad does not count as a reward.
void GameApp::OnRewardAdEvent(const SDK::Ad::YAdCallBack& callBack) {
    if (callBack.eventType == SDK::Ad::AdEventType::ON_AD_REWARDED) {
        Engine::Console::Log("GameApp reward earned at " + callBack.adPlaceId.Value() + " (a sample: nothing granted)");
    }
}

void GameApp::OnConfig(std::vector<std::uint8_t> body) {
    Engine::Console::Log("GameApp config: " + std::to_string(body.size()) + " bytes");
}

void GameApp::OnConfigFailed(int code, std::string error) {
    Engine::Console::Log("GameApp config unavailable (HTTP code " + std::to_string(code) + "): " + error);
}

void GameApp::PlaySounds() {
    const std::shared_ptr<Corvane::IAudioModule> audio = Corvane::GameModule::Audio();
    // The module keeps the settings' category volumes until the logic hands them to the mixer.
    audio->SetMusicVolume(audio->MusicVolume());
    audio->SetSoundVolume(audio->SoundVolume());
    audio->SetUISoundVolume(audio->UISoundVolume());
    // The third argument is the loop flag: true for the music, false for the click below.
    audio->Play(Corvane::AudioType::Music, kMusic, true, 1, true);
    // The volume logged is the music category's, read back from the module, not the 1 passed to
    // Play.
    Engine::Console::Log(std::string("GameApp plays music '") + kMusic + "' (looping) at volume " +
                         Engine::ToText(audio->MusicVolume()));
    audio->Play(Corvane::AudioType::UISound, kClick, false, 1, true);
    Engine::Console::Log(std::string("GameApp plays the click '") + kClick + "'");
}
