#pragma once

#include "engine/base/Event.h"
#include "engine/loop/CultureInfo.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Values of Application::sleepTimeout() besides a number of seconds.
struct SleepTimeout {
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
};

// The application's settings and notices. Main thread only.
class Application {
public:
    // -1: the platform's default rate.
    static int targetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
    static bool runInBackground();
    static void SetRunInBackground(bool run);
    static int sleepTimeout();
    static void SetSleepTimeout(int timeout);

    // The platform's low-memory notice; RaiseLowMemory plays it. A handler's exception is written
    // to the console.
    static Event<>& lowMemory();
    static void RaiseLowMemory();

    // Every awake component's OnApplicationPause, in creation order.
    static void SetPaused(bool paused);
    static bool IsPaused();

    // Every awake component's OnApplicationQuit in creation order, then every object is destroyed.
    // The player stops running frames once IsQuitting() is true.
    static void Quit();
    static bool IsQuitting();

    // Recorded in order; nothing is opened.
    static void OpenURL(std::string url);
    static const std::vector<std::string>& OpenedURLs();

    static const std::string& version();
    static void SetVersion(std::string version);
    // The project's asset folder, with forward slashes.
    static const std::string& dataPath();
    static void SetDataPath(std::string path);
    static const std::string& persistentDataPath();
    static void SetPersistentDataPath(std::string path);
    // The current culture, which formatting for people follows: the invariant culture ("") unless
    // the app sets one. Safe to read from any thread.
    static const CultureInfo& currentCulture();
    static const std::string& cultureName();
    // ArgumentException for a culture the engine does not know (CultureInfo::Find).
    static void SetCultureName(std::string_view name);

    static void ResetForTests();
};

} // namespace Engine
