/*
 * Checks that a window reports "uiShow" when it is enabled and "uiClose", with the seconds it was
 * shown, when it is disabled. The tests drive this by activating and deactivating objects and by
 * running frames of a fixed length in between. The results are read from the recording back end's
 * log and maps and from the attribution list.
 */
#include "corvane/sdk/event/UIWindowEventReporter.h"

#include "ReporterFixture.h"
#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "support/FramePump.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace SDK::Event {
namespace {

using ::testing::ElementsAre;

// Windows over real frames with the game's time stopped.
class UIWindowEventReporterTest : public Testing::ReporterFixture {
protected:
    void SetUp() override {
        ReporterFixture::SetUp();
        // With the time scale at 0 the scaled clock stands still, so a duration above zero can
        // come only from unscaled time.
        Engine::Time::SetTimeScale(0);
    }
};

TEST_F(UIWindowEventReporterTest, ShowingReportsTheWindowAndHidingReportsTheUnscaledSecondsShownAsAFloat) {
    // Half a second passes before the window exists. A time counted from the start of the run
    // would be 3, not the expected 20 * 0.125 = 2.5.
    Testing::RunFrames(4, 0.125f);
    Engine::GameObject* shop = Engine::GameObject::Create("Shop");
    shop->AddComponent<UIWindowEventReporter>();
    Testing::RunFrames(20, 0.125f);
    shop->SetActive(false);

    EXPECT_THAT(Log(), ElementsAre("analytics: LogEvent uiShow {window_name=Shop}",
                                   "analytics: user_set LAST_STAY_WINDOW=Shop",
                                   "analytics: LogEvent uiClose {window_name=Shop, showTime=2.5}"));
    // The last map is that of uiClose, the final event; the user_set call adds no map.
    const Engine::Boxed* showTime = recorder->maps.back()->Find("showTime");
    ASSERT_NE(showTime, nullptr);
    // Analytics gets the float itself, while the attribution list below holds the text "2.5" for
    // the same value.
    ASSERT_TRUE(showTime->Is<float>()) << "a number, not text";
    EXPECT_EQ(showTime->Get<float>(), 2.5f);
    EXPECT_THAT(attribution, ElementsAre(std::make_pair(std::string("uiShow"), TextMap{{"window_name", "Shop"}}),
                                         std::make_pair(std::string("uiClose"),
                                                        TextMap{{"window_name", "Shop"}, {"showTime", "2.5"}})))
        << "no mark of the analytics back end: the attribution service got maps of its own";
}

TEST_F(UIWindowEventReporterTest, EachEnableStartsTheTimeAgain) {
    Engine::GameObject* shop = Engine::GameObject::Create("Shop");
    shop->AddComponent<UIWindowEventReporter>();
    Testing::RunFrames(8, 0.125f);
    shop->SetActive(false);
    Testing::RunFrames(8, 0.125f);
    shop->SetActive(true);
    // The second showing lasts 2 * 0.0625 = 0.125. Had the first start time been kept, the result
    // would be 1 + 1 + 0.125 = 2.125. These steps are exact in binary, so plain equality works.
    Testing::RunFrames(2, 0.0625f);
    shop->SetActive(false);
    // Show and close alternate, so the closing maps are at 1 and 3.
    ASSERT_EQ(recorder->maps.size(), 4U);
    EXPECT_EQ(recorder->maps[1]->Find("showTime")->Get<float>(), 1.0f);
    EXPECT_EQ(recorder->maps[3]->Find("showTime")->Get<float>(), 0.125f);
}

TEST_F(UIWindowEventReporterTest, AGivenWindowNameIsKeptAndAnEmptyOneBecomesTheObjectsAtCreation) {
    Engine::GameObject* named = Engine::GameObject::Create("Panel");
    // Kept inactive until windowName is set, because the name is settled in the creation step.
    named->SetActive(false);
    named->AddComponent<UIWindowEventReporter>()->windowName = "ShopWindow";
    named->SetActive(true);
    Engine::GameObject* unnamed = Engine::GameObject::Create("Bag");
    // This object is active, so the component takes the name "Bag" and reports at once, before the
    // renaming.
    unnamed->AddComponent<UIWindowEventReporter>();
    unnamed->SetName("Renamed");
    unnamed->SetActive(false);
    // The named window is never hidden, so it has no uiClose line. No frame runs while "Bag" is
    // shown, which makes its time 0.
    EXPECT_THAT(Log(),
                ElementsAre("analytics: LogEvent uiShow {window_name=ShopWindow}",
                            "analytics: user_set LAST_STAY_WINDOW=ShopWindow",
                            "analytics: LogEvent uiShow {window_name=Bag}", "analytics: user_set LAST_STAY_WINDOW=Bag",
                            "analytics: LogEvent uiClose {window_name=Bag, showTime=0}"));
}

} // namespace
} // namespace SDK::Event
