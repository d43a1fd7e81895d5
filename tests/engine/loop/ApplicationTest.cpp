/*
 * Exercises the process-wide state behind Application and Screen: quitting, pausing, low-memory
 * handlers, stored settings, the safe area and the culture. The lifecycle tests build recorder
 * components, drive Application and compare the order of entries in the recorders' one shared log.
 * The other tests set a value and read it back, and they start from defaults such as a 1080 by
 * 1920 screen, so they need state that no earlier test has changed.
 */
#include "engine/loop/Application.h"

#include "engine/base/Console.h"
#include "engine/base/Exception.h"
#include "engine/loop/Screen.h"
#include "engine/scene/ObjRef.h"
#include "engine/scene/SceneManager.h"
#include "support/LifecycleRecorder.h"
#include "support/Signal.h"
#include "support/StaticsFixture.h"

#include <stdexcept>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using Engine::Application;
using Testing::AddRecorder;
using ::testing::ElementsAre;
using Testing::LifecycleRecorder;

class ApplicationTest : public Testing::StaticsFixture {
protected:
    void SetUp() override {
        StaticsFixture::SetUp();
        // The log is shared by all recorders, so entries from an earlier test would break the
        // exact comparisons below.
        LifecycleRecorder::Log().clear();
    }
};

TEST_F(ApplicationTest, QuitNotifiesThenDestroysEverything) {
    AddRecorder("a");
    auto* kept = AddRecorder("kept");
    Engine::Object::DontDestroyOnLoad(kept);
    Engine::GameObject* sleeping = Engine::GameObject::Create("sleeping");
    // Deactivated before the recorder is added, so that component never wakes and must not appear
    // in the quit log.
    sleeping->SetActive(false);
    Engine::ObjRef<LifecycleRecorder> asleep = AddRecorder("asleep", sleeping);
    // Drops the entries from creating the recorders, leaving only what Quit causes.
    LifecycleRecorder::Log().clear();
    EXPECT_FALSE(Application::IsQuitting());

    Application::Quit();
    EXPECT_TRUE(Application::IsQuitting());
    // Each Quit notification comes before the first teardown, so a handler still finds the other
    // objects alive. The scene's object then goes before the one kept across loads.
    EXPECT_THAT(LifecycleRecorder::Log(),
                ElementsAre("a.Quit", "kept.Quit", "a.OnDisable", "a.OnDestroy", "kept.OnDisable", "kept.OnDestroy"))
        << "a component that never woke gets neither";
    EXPECT_FALSE(asleep);
    EXPECT_EQ(Engine::SceneManager::GetPersistentScene()->RootCount(), 0);
}

TEST_F(ApplicationTest, PauseReachesLiveComponents) {
    AddRecorder("live");
    // Disabled before the log is cleared, so its own OnDisable does not show and only a wrongly
    // delivered pause could.
    AddRecorder("off")->SetEnabled(false);
    LifecycleRecorder::Log().clear();
    Application::SetPaused(true);
    Application::SetPaused(false);
    EXPECT_TRUE(!Application::IsPaused());
    EXPECT_THAT(LifecycleRecorder::Log(), ElementsAre("live.Pause", "live.Resume"));
}

TEST_F(ApplicationTest, LowMemoryHandlersRunAndTheirErrorsAreReported) {
    Engine::ConsoleCapture console;
    Testing::Signal<> calls;
    // Held in a variable because Remove has to be given the same action that was added.
    const Engine::Action<> count = calls.Slot();
    Application::lowMemory().Add(count);
    Application::RaiseLowMemory();
    Application::lowMemory().Add([] { throw std::runtime_error("no memory for this"); });
    EXPECT_NO_THROW(Application::RaiseLowMemory());
    Application::lowMemory().Remove(count);
    Application::RaiseLowMemory();
    // Of the three raises the counter sees the first two, and the throwing handler the last two,
    // which gives two calls and two reported errors.
    EXPECT_EQ(calls.Count(), 2u);
    EXPECT_THAT(console.Texts(Engine::LogType::Error), ElementsAre("no memory for this", "no memory for this"));
}

TEST_F(ApplicationTest, SettingsKeepWhatTheyAreGiven) {
    EXPECT_EQ(Application::targetFrameRate(), -1);
    EXPECT_EQ(Application::sleepTimeout(), Engine::SleepTimeout::SystemSetting);
    EXPECT_EQ(Application::cultureName(), "") << "the invariant culture";
    Application::SetTargetFrameRate(120);
    Application::SetRunInBackground(true);
    Application::SetSleepTimeout(Engine::SleepTimeout::NeverSleep);
    Application::SetDataPath("/game/Assets");
    Application::OpenURL("https://a/b?c=%20");
    Application::OpenURL("mailto:x");
    EXPECT_EQ(Application::targetFrameRate(), 120);
    EXPECT_TRUE(Application::runInBackground());
    EXPECT_EQ(Application::sleepTimeout(), -1);
    EXPECT_EQ(Application::dataPath(), "/game/Assets");
    // Addresses are recorded in call order and unchanged: the %20 is not decoded.
    EXPECT_THAT(Application::OpenedURLs(), ElementsAre("https://a/b?c=%20", "mailto:x"));
}

TEST_F(ApplicationTest, SafeAreaFollowsTheScreenUntilSet) {
    EXPECT_EQ(Engine::Screen::width(), 1080);
    EXPECT_EQ(Engine::Screen::height(), 1920);
    Engine::Screen::SetResolution(750, 1334);
    EXPECT_EQ(Engine::Screen::safeArea(), (Engine::Rect{0, 0, 750, 1334}));
    Engine::Screen::SetSafeArea({0, 68, 750, 1200});
    // The area set above still fits, as 750 is within 800 and 68 + 1200 = 1268 is within 1400, so
    // the new resolution leaves it alone.
    Engine::Screen::SetResolution(800, 1400);
    EXPECT_EQ(Engine::Screen::safeArea(), (Engine::Rect{0, 68, 750, 1200}));
}

TEST_F(ApplicationTest, TheCultureIsOneTheEngineKnows) {
    // Compares addresses: the culture handed out is the shared invariant object, not an equal
    // copy.
    EXPECT_EQ(&Application::currentCulture(), &Engine::CultureInfo::InvariantCulture());
    Application::SetCultureName("de-DE");
    EXPECT_EQ(Application::cultureName(), "de-DE");
    EXPECT_EQ(Application::currentCulture().NumberDecimalSeparator(), ",");
    EXPECT_THROW(Application::SetCultureName("de"), Engine::ArgumentException);
    EXPECT_THROW(Application::SetCultureName("xx-XX"), Engine::ArgumentException);
    EXPECT_EQ(Application::cultureName(), "de-DE") << "a refused name changes nothing";
    Application::SetCultureName("");
    EXPECT_EQ(&Application::currentCulture(), &Engine::CultureInfo::InvariantCulture());
}

} // namespace
