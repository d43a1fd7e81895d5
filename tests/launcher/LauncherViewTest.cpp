#include "launcher/LauncherView.h"

#include "engine/base/Console.h"
#include "engine/base/Random.h"
#include "engine/loop/PlayerLoop.h"
#include "launcher/LauncherViewBuilder.h"
#include "support/FramePump.h"
#include "support/StaticsFixture.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using Engine::PlayerLoop;
using Engine::UI::Image;
using Launcher::LauncherView;
using Testing::BuildLauncherView;
using Testing::ProgressText;
using Testing::ViewPart;

// A thirty-second frame: a 0.1 s step then lasts exactly four frames (0.125 s).
constexpr float kFrame = 1.0f / 32;
// Three frames give only 0.09375 s, so the wait ends in the fourth.
constexpr int kFramesPerStep = 4;

struct Shown {
    int value;
    int frame; // frames run when it first showed; 0 for what the start itself showed
};

// Runs frames until the view completes (at most `limit`), noting every change of the percentage.
// Each value is checked against its text and fill as it shows.
std::vector<Shown> RunView(LauncherView& view, int& completedFrame, int limit = 400) {
    std::vector<Shown> shown;
    // Stays -1 if the limit runs out before the view completes.
    completedFrame = -1;
    for (int frame = 0; frame <= limit && completedFrame < 0; ++frame) {
        // Pass 0 runs no frame, so it records what StartLoading itself showed.
        if (frame > 0) {
            PlayerLoop::RunFrame(kFrame);
        }
        const float fill = ViewPart<Image>(view, LauncherView::kProgressFillPath)->fillAmount();
        // A float product may fall just below the whole number: 28.99999 plus 0.5 truncates to 29,
        // where a plain cast would give 28.
        const int value = static_cast<int>(fill * 100 + 0.5f);
        if (shown.empty() || shown.back().value != value) {
            EXPECT_EQ(ProgressText(view), "Loading.....[" + std::to_string(value) + "%]");
            EXPECT_FLOAT_EQ(fill, static_cast<float>(value) * 0.01f);
            shown.push_back({value, frame});
        }
        if (view.LoadingCompleted()) {
            completedFrame = frame;
        }
    }
    return shown;
}

class LauncherViewTest : public Testing::StaticsFixture {};

TEST_F(LauncherViewTest, PercentageRisesInRandomStepsToExactlyOneHundred) {
    for (std::uint32_t seed = 1; seed <= 100; ++seed) {
        // Each seed needs a fresh engine, and the generator is seeded after the reset so that the
        // reset cannot undo it.
        Testing::ResetAllStatics();
        Engine::Random::InitState(seed);
        LauncherView* view = BuildLauncherView();
        view->StartLoading();
        int completedFrame = 0;
        // The default limit just covers the slowest run: 100 steps of 1 show 100 in frame 396 and
        // complete in frame 400.
        const std::vector<Shown> shown = RunView(*view, completedFrame);

        ASSERT_FALSE(shown.empty()) << "seed " << seed;
        EXPECT_EQ(shown.front().frame, 0) << "the first step runs inside the start, seed " << seed;
        EXPECT_EQ(shown.back().value, 100) << "seed " << seed;
        int previous = 0;
        // Starting from 0 puts the first step under the same limits as the rest, and the last step
        // may not pass 19 either.
        for (const Shown& step : shown) {
            EXPECT_GE(step.value - previous, 1) << "seed " << seed;
            EXPECT_LE(step.value - previous, 19) << "seed " << seed;
            // The pointer difference is the entry's index, so the third entry, index 2, must
            // appear in frame 8.
            EXPECT_EQ(step.frame, (&step - shown.data()) * kFramesPerStep) << "one step per 0.1 s, seed " << seed;
            previous = step.value;
        }
        EXPECT_EQ(completedFrame, shown.back().frame + kFramesPerStep) << "seed " << seed;
    }
}

TEST_F(LauncherViewTest, CompletesOnlyOneStepAfterOneHundredIsShown) {
    Engine::Random::InitState(7);
    LauncherView* view = BuildLauncherView();
    view->StartLoading();
    // The loop has no frame limit of its own; it ends because each step adds at least 1.
    while (ProgressText(*view) != "Loading.....[100%]") {
        EXPECT_FALSE(view->LoadingCompleted());
        PlayerLoop::RunFrame(kFrame);
    }
    // Runs three of the step's four frames, checking before each one; the fourth follows
    // separately, so completion is pinned to that exact frame.
    for (int frame = 1; frame < kFramesPerStep; ++frame) {
        EXPECT_FALSE(view->LoadingCompleted()) << frame << " frames after 100 showed";
        PlayerLoop::RunFrame(kFrame);
    }
    EXPECT_FALSE(view->LoadingCompleted());
    PlayerLoop::RunFrame(kFrame);
    EXPECT_TRUE(view->LoadingCompleted());
}

TEST_F(LauncherViewTest, MissingPartsTheProgressNeedsStopItWithAnErrorNamingThePath) {
    struct Case {
        std::string_view omit;
        const char* error; // null: the view runs to completion
    };
    const Case cases[] = {
        {LauncherView::kProgressFillPath, "System.NullReferenceException: LauncherView has no Image at "
                                          "'SafeArea/Image_ProgressBar/Image_ProgressFill'."},
        {LauncherView::kProgressTextPath, "System.NullReferenceException: LauncherView has no TextLabel at "
                                          "'SafeArea/Image_ProgressBar/Text (TMP)_Progress'."},
        {LauncherView::kProgressBarPath, nullptr},
        {LauncherView::kVersionTextPath, nullptr},
    };
    for (const Case& c : cases) {
        Testing::ResetAllStatics();
        Engine::ConsoleCapture console;
        LauncherView* view = BuildLauncherView(c.omit);
        view->StartLoading();
        Testing::RunFrames(200, kFrame);
        if (c.error != nullptr) {
            EXPECT_THAT(console.Texts(Engine::LogType::Error), ::testing::ElementsAre(c.error)) << c.omit;
            EXPECT_FALSE(view->LoadingCompleted()) << c.omit;
        } else {
            EXPECT_THAT(console.Texts(Engine::LogType::Error), ::testing::IsEmpty()) << c.omit;
            EXPECT_TRUE(view->LoadingCompleted()) << c.omit;
        }
    }
}

TEST_F(LauncherViewTest, SecondStartAdvancesTheSamePercentageAndBothRunsEnd) {
    Engine::ConsoleCapture console;
    Engine::Random::InitState(3);
    LauncherView* view = BuildLauncherView();
    view->StartLoading();
    const std::string afterFirst = ProgressText(*view);
    view->StartLoading();
    EXPECT_NE(ProgressText(*view), afterFirst);

    int completedFrame = 0;
    const std::vector<Shown> shown = RunView(*view, completedFrame);
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown.back().value, 100);
    // Both routines step in every pass: each change but the last adds two steps of 1 to 19.
    for (std::size_t i = 1; i + 1 < shown.size(); ++i) {
        EXPECT_GE(shown[i].value - shown[i - 1].value, 2) << i;
        EXPECT_LE(shown[i].value - shown[i - 1].value, 38) << i;
    }
    // The run that did not reach 100 ends first: in the same pass when it steps after the other.
    EXPECT_THAT(completedFrame - shown.back().frame, ::testing::AnyOf(0, kFramesPerStep));
    Testing::RunFrames(20, kFrame);
    EXPECT_EQ(ProgressText(*view), "Loading.....[100%]");
    EXPECT_THAT(console.Texts(Engine::LogType::Error), ::testing::IsEmpty());
}

} // namespace
