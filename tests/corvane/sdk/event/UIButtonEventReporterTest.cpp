/*
 * Checks that a click on a button is reported as a "ui_button" event to both the analytics manager
 * and the attribution service. The fixture builds a canvas, and MakeButton places buttons with a
 * reporter on it; a simulated click then runs through the UI to the button and its reporter.
 * Results are read from the shared log of the recording back end and from the list that the
 * attribution sink fills.
 */
#include "corvane/sdk/event/UIButtonEventReporter.h"

#include "ReporterFixture.h"
#include "engine/loop/Screen.h"
#include "engine/render/Canvas.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/ui/Button.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RectTransform.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace SDK::Event {
namespace {

using ::testing::ElementsAre;

// Buttons on a 400 x 800 canvas; clicks go through the UI's hit test.
class UIButtonEventReporterTest : public Testing::ReporterFixture {
protected:
    void SetUp() override {
        // The base step comes first: it sets the back-end table and the sink, which must be in
        // place before the first report builds the manager's list.
        ReporterFixture::SetUp();
        Engine::Screen::SetResolution(400, 800);
        canvas = Engine::GameObject::Create("Canvas");
        auto* layout = canvas->AddComponent<Engine::RectTransform>();
        // Anchors in opposite corners with no extra size stretch the canvas over its whole area,
        // so the buttons' places can be given from its lower-left corner.
        layout->SetAnchorMin({0, 0});
        layout->SetAnchorMax({1, 1});
        layout->SetSizeDelta({0, 0});
        canvas->AddComponent<Engine::Canvas>();
        canvas->AddComponent<Engine::UI::GraphicRaycaster>();
        canvas->SetLayer(Engine::LayerMask::kUI);
    }

    // A 100 x 100 button with its lower-left corner at (x, 0), its reporter's fields set before its
    // creation step.
    Engine::GameObject* MakeButton(const std::string& name, float x, const std::string& uiName,
                                   const std::string& buttonName) {
        Engine::GameObject* object = Engine::GameObject::Create(name, canvas->GetTransform());
        // While the object is inactive, the creation step of its components waits. The reporter's
        // fields must therefore be set before SetActive(true), or the fallback name would be
        // chosen without them.
        object->SetActive(false);
        auto* layout = object->AddComponent<Engine::RectTransform>();
        // With anchors and pivot in the lower-left corner, the position is that of the button's
        // own corner: x = 200 covers 200 to 300, and a click at (250, 50) meets its middle.
        layout->SetAnchorMin({0, 0});
        layout->SetAnchorMax({0, 0});
        layout->SetPivot({0, 0});
        layout->SetAnchoredPosition({x, 0});
        layout->SetSizeDelta({100, 100});
        object->AddComponent<Engine::UI::Image>();
        object->AddComponent<Engine::UI::Button>();
        auto* reporter = object->AddComponent<UIButtonEventReporter>();
        reporter->uiName = uiName;
        reporter->buttonName = buttonName;
        object->SetActive(true);
        return object;
    }

    Engine::GameObject* canvas = nullptr;
};

TEST_F(UIButtonEventReporterTest, EachClickReportsTheSceneAndButtonNameToBothManagersInSeparateMaps) {
    // Both names are left empty: the button name falls back to the object's name, while the scene
    // name is reported as empty text.
    Engine::GameObject* play = MakeButton("Play", 0, "", "");
    MakeButton("Shop", 200, "Lobby", "shop_open");
    int clicks = 0;
    play->GetComponent<Engine::UI::Button>()->onClick().Add([&clicks] { ++clicks; });

    EXPECT_EQ(Engine::UI::PointerInput::Click({50, 50}), play);
    EXPECT_EQ(Engine::UI::PointerInput::Click({250, 50})->Name(), "Shop");
    EXPECT_EQ(Engine::UI::PointerInput::Click({50, 50}), play);

    // Two of the three clicks hit this button. The reporter listens beside the button's own
    // callback and does not take its place.
    EXPECT_EQ(clicks, 2) << "the button still gets its clicks";
    EXPECT_THAT(Log(), ElementsAre("analytics: LogEvent ui_button {scene_name=, button_name=Play}",
                                   "analytics: LogEvent ui_button {scene_name=Lobby, button_name=shop_open}",
                                   "analytics: LogEvent ui_button {scene_name=, button_name=Play}"));
    const TextMap played{{"scene_name", ""}, {"button_name", "Play"}};
    EXPECT_THAT(attribution, ElementsAre(std::make_pair(std::string("ui_button"), played),
                                         std::make_pair(std::string("ui_button"),
                                                        TextMap{{"scene_name", "Lobby"}, {"button_name", "shop_open"}}),
                                         std::make_pair(std::string("ui_button"), played)))
        << "no mark of the analytics back end: the attribution service got a map of its own";
}

TEST_F(UIButtonEventReporterTest, TheFallbackNameIsTheObjectsAtCreation) {
    Engine::GameObject* play = MakeButton("Play", 0, "Main", "");
    // The fallback was read when the object became active, so a new name given later does not
    // change what is reported.
    play->SetName("Renamed");
    // This form takes the object itself, so the test does not depend on where the button lies.
    Engine::UI::PointerInput::Click(*play);
    EXPECT_THAT(Log(), ElementsAre("analytics: LogEvent ui_button {scene_name=Main, button_name=Play}"));
}

} // namespace
} // namespace SDK::Event
