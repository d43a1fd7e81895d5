#pragma once

#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/ObjRef.h"

namespace Corvane {

// The launcher scene's root component: applies the application's frame settings at creation and
// drives the module loop every frame.
class RootModule final : public Engine::MonoBehaviour {
    ENGINE_OBJECT(RootModule)

public:
    // Editor-set.
    int m_FrameRate = 120;
    float m_GameSpeed = 1;
    bool m_RunInBackground = true;
    bool m_NeverSleep = true;

    // The first active root component of the loaded scenes, cached until it is destroyed.
    static RootModule* Instance();

    int FrameRate() const { return m_FrameRate; }
    void SetFrameRate(int frameRate);
    float GameSpeed() const { return m_GameSpeed; }
    // A value that is not 0 or more (NaN included) becomes 0.
    void SetGameSpeed(float gameSpeed);
    bool IsGamePaused() const { return m_GameSpeed <= 0; }
    bool IsNormalGameSpeed() const;
    bool RunInBackground() const { return m_RunInBackground; }
    void SetRunInBackground(bool runInBackground);
    bool NeverSleep() const { return m_NeverSleep; }
    void SetNeverSleep(bool neverSleep);

    void PauseGame();
    void ResumeGame();
    void ResetNormalGameSpeed();
    // Destroys the component's own scene object, which shuts the module system down.
    void Shutdown();

    static void ResetForTests();

protected:
    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    static void ApplySleepTimeout(bool neverSleep);
    // The platform's low-memory notice, passed on to the resource module.
    void OnLowMemory();

    float m_GameSpeedBeforePause = 1;
    static Engine::ObjRef<RootModule> m_Instance;
};

} // namespace Corvane
