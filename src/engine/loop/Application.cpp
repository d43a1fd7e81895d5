/*
 * Keeps the application-wide settings in one lazily built object and passes pause, quit and
 * low-memory notices on to the scene and to event handlers. Getters and setters work on that
 * shared object without a lock, which is why they belong to one thread. The current culture is the
 * exception: it sits in an atomic pointer of its own. Pausing and quitting write their flag before
 * any callback runs, so a component that asks from inside its callback already sees the new value.
 */
#include "engine/loop/Application.h"

#include "engine/base/Exception.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/SceneManager.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>

namespace Engine {
namespace {

std::string DefaultDataPath() {
    return (std::filesystem::current_path() / "Assets").generic_string();
}

// A variable that is set but empty counts as unset. With HOME=/home/u and no XDG_DATA_HOME, the
// base folder is /home/u/.local/share. The path is only put together here; no folder is created.
std::string DefaultPersistentDataPath() {
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome != nullptr && *dataHome != '\0') {
        return (std::filesystem::path(dataHome) / "Corvane").generic_string();
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return (std::filesystem::path(home) / ".local/share/Corvane").generic_string();
    }
    return (std::filesystem::current_path() / "PersistentData").generic_string();
}

// The initialisers run for each new Settings, so the two default paths are read from the working
// directory and environment at first use and again on a reset.
struct Settings {
    int targetFrameRate = -1;
    bool runInBackground = false;
    int sleepTimeout = SleepTimeout::SystemSetting;
    Event<> lowMemory;
    bool paused = false;
    bool quitting = false;
    std::vector<std::string> openedURLs;
    std::string version = "1.0.0";
    std::string dataPath = DefaultDataPath();
    std::string persistentDataPath = DefaultPersistentDataPath();
};

Settings& State() {
    static Settings settings;
    return settings;
}

// Apart from the other settings: formatting reads it on any thread.
std::atomic<const CultureInfo*>& CurrentCulture() {
    static std::atomic<const CultureInfo*> culture{&CultureInfo::InvariantCulture()};
    return culture;
}

} // namespace

int Application::targetFrameRate() {
    return State().targetFrameRate;
}

void Application::SetTargetFrameRate(int framesPerSecond) {
    State().targetFrameRate = framesPerSecond;
}

bool Application::runInBackground() {
    return State().runInBackground;
}

void Application::SetRunInBackground(bool run) {
    State().runInBackground = run;
}

int Application::sleepTimeout() {
    return State().sleepTimeout;
}

void Application::SetSleepTimeout(int timeout) {
    State().sleepTimeout = timeout;
}

Event<>& Application::lowMemory() {
    return State().lowMemory;
}

void Application::RaiseLowMemory() {
    Lifecycle::Guarded([] { State().lowMemory.Invoke(); });
}

void Application::SetPaused(bool paused) {
    State().paused = paused;
    Lifecycle::SendApplicationPause(paused);
}

bool Application::IsPaused() {
    return State().paused;
}

// The flag is set before the callbacks, so a second call returns at once, even one made from a
// quit callback. Components are told before the objects are destroyed; the other way round, none
// would be left to hear it.
void Application::Quit() {
    if (State().quitting) {
        return;
    }
    State().quitting = true;
    Lifecycle::SendApplicationQuit();
    SceneManager::DestroyAllObjects();
}

bool Application::IsQuitting() {
    return State().quitting;
}

void Application::OpenURL(std::string url) {
    State().openedURLs.push_back(std::move(url));
}

// This is the live list, so a later OpenURL() may move its elements; don't keep references to
// them.
const std::vector<std::string>& Application::OpenedURLs() {
    return State().openedURLs;
}

const std::string& Application::version() {
    return State().version;
}

void Application::SetVersion(std::string version) {
    State().version = std::move(version);
}

const std::string& Application::dataPath() {
    return State().dataPath;
}

void Application::SetDataPath(std::string path) {
    State().dataPath = std::move(path);
}

const std::string& Application::persistentDataPath() {
    return State().persistentDataPath;
}

void Application::SetPersistentDataPath(std::string path) {
    State().persistentDataPath = std::move(path);
}

const CultureInfo& Application::currentCulture() {
    return *CurrentCulture().load(std::memory_order_acquire);
}

const std::string& Application::cultureName() {
    return currentCulture().Name();
}

// The lookup comes before the store, so an unknown name throws and leaves the current culture as
// it was.
void Application::SetCultureName(std::string_view name) {
    const CultureInfo* culture = CultureInfo::Find(name);
    if (culture == nullptr) {
        throw ArgumentException("Culture is not supported: '" + std::string(name) + "'.");
    }
    CurrentCulture().store(culture, std::memory_order_release);
}

// A fresh Settings also clears the quitting flag, so Quit() can run again. The culture lives
// outside Settings and needs its own store.
void Application::ResetForTests() {
    State() = Settings{};
    CurrentCulture().store(&CultureInfo::InvariantCulture(), std::memory_order_release);
}

} // namespace Engine
