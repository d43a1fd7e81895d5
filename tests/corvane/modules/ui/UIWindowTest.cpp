/*
 * Checks what a single window does with its panel: passing a depth on to its canvases, switching
 * visibility through object layers and hit-testers, dropping event handlers on close and looking
 * up children. The module is used to open the windows; the tests then call the window directly and
 * read the result from the panel's components and the shared hook log.
 */
#include "UIFixture.h"
#include "corvane/core/GameEvent.h"
#include "corvane/modules/ui/core/UIBaseExtend.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

using Corvane::UILayer;
using Corvane::UIWindow;
using Corvane::WindowAttribute;

namespace Tests::UI {

// Counts the events it receives while open.
class Listening final : public Testing::RecordingWindow {
    ENGINE_TYPE(Listening)
public:
    int heard = 0;

protected:
    void RegisterEvent() override {
        // Both handlers capture this, so they must be gone once the window closes. The first adds
        // 1, the second adds the value sent with the event.
        AddUIEvent(kEvent, Engine::Action<>([this] { ++heard; }));
        AddUIEvent<int>(kEvent + 1, Engine::Action<int>([this](int value) { heard += value; }));
    }

public:
    // The id after this one is taken too, by the handler with the int argument.
    static constexpr int kEvent = 4100;
};
// The Bottom layer gives depth 0, the one depth that equals the order a fresh root canvas already
// has.
ENGINE_DEFINE_TYPE(Listening, Engine::Type::Class<Listening>("Tests.UI", "Listening")
                                  .Base<UIWindow>()
                                  .Creates<UIWindow>()
                                  .Attribute(WindowAttribute(UILayer::Bottom, "Deep")))

class Bare final : public Testing::RecordingWindow {
    ENGINE_TYPE(Bare)
};
ENGINE_DEFINE_TYPE(Bare, Engine::Type::Class<Bare>("Tests.UI", "Bare")
                             .Base<UIWindow>()
                             .Creates<UIWindow>()
                             .Attribute(WindowAttribute(UILayer::UI, "Grey")))

namespace {

// Lists the root canvas first, then the nested ones, inactive ones included. The window must have
// its panel, since gameObject() is used without a check.
std::vector<int> Orders(const UIWindow& window) {
    std::vector<int> orders;
    for (const auto* canvas : window.gameObject()->GetComponentsInChildren<Engine::Canvas>(true)) {
        orders.push_back(canvas->sortingOrder());
    }
    return orders;
}

class UIWindowTest : public Testing::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        loader->AddPanel("Deep", 2);
        // The final 0 puts the template on object layer 0, so showing it is a real change of layer
        // and the visibility hook runs.
        loader->AddPanel("Grey", 2, true, 0);
    }
};

TEST_F(UIWindowTest, DepthEqualToTheCurrentOrderChangesNothingAndLaterChangesReachTheHook) {
    module->ShowUI<Listening>();
    const auto window = Window<Listening>();
    // The nested canvases still have their -1, which proves that the setter left early: an applied
    // depth would have given them 5 and 10.
    EXPECT_EQ(Orders(*window), (std::vector<int>{0, -1, -1})) << "layer 0: depth 0 is already the root's order";
    window->SetDepth(2100);
    EXPECT_EQ(Orders(*window), (std::vector<int>{2100, 2105, 2110}));
    EXPECT_EQ(Testing::HookLog().back(), "Listening.OnSortDepth 2100");
    // The size is kept because an unwanted second hook call would write the same text as the last
    // entry.
    const auto hooks = Testing::HookLog().size();
    window->SetDepth(2100);
    EXPECT_EQ(Testing::HookLog().size(), hooks);
    EXPECT_TRUE(window->Canvas()->overrideSorting());
}

TEST_F(UIWindowTest, VisibilityMovesEveryCanvasAndSwitchesHitTestersOnlyWithARootOne) {
    module->ShowUI<Bare>();
    const auto window = Window<Bare>();
    EXPECT_EQ(Testing::HookLog().back(), "Bare.OnSetVisible true") << "its template sat on layer 0";
    // Layer 5 means visible, layer 2 hidden. Canvases are moved between the two while their
    // objects stay active.
    EXPECT_EQ(window->Canvas()->GetGameObject()->Layer(), 5);
    window->SetVisible(false);
    for (const auto* canvas : window->gameObject()->GetComponentsInChildren<Engine::Canvas>(true)) {
        EXPECT_EQ(canvas->GetGameObject()->Layer(), 2);
    }
    for (const auto* raycaster : window->gameObject()->GetComponentsInChildren<Engine::UI::GraphicRaycaster>(true)) {
        EXPECT_FALSE(raycaster->Enabled());
    }

    // Destroyed at once, because the next line must already find the root without its hit-tester.
    Engine::Object::DestroyImmediate(window->GraphicRaycaster());
    window->SetVisible(true);
    // The nested hit-testers are still off from the hide above. Without one on the root, the show
    // does not turn them on again.
    for (const auto* raycaster : window->gameObject()->GetComponentsInChildren<Engine::UI::GraphicRaycaster>(true)) {
        EXPECT_FALSE(raycaster->Enabled()) << "no root hit-tester: the nested ones are left as they are";
    }
}

TEST_F(UIWindowTest, AnElementsEventsGoWithItsClose) {
    module->ShowUI<Listening>();
    // Holding the window keeps its counter readable after the close.
    const auto window = Window<Listening>();
    Corvane::GameEvent::Send(Listening::kEvent);
    Corvane::GameEvent::Send(Listening::kEvent + 1, 10);
    // 1 from the plain event and 10 from the value of the second make 11. The same event after the
    // close must leave it at 11.
    EXPECT_EQ(window->heard, 11);
    module->CloseUI<Listening>();
    Corvane::GameEvent::Send(Listening::kEvent);
    EXPECT_EQ(window->heard, 11);
}

TEST_F(UIWindowTest, ChildLookupsAnswerNullForWhatIsNotThere) {
    // Shown asynchronously so that the window exists before its panel does.
    module->ShowUIAsync<Bare>();
    const auto window = Window<Bare>();
    EXPECT_EQ(Corvane::UIBaseExtend::FindChild(*window, "Nested0"), nullptr) << "no panel yet";
    EXPECT_EQ(window->transform(), nullptr);
    loader->Arrive("Grey");
    EXPECT_EQ(Corvane::UIBaseExtend::FindChild(*window, "Nested0")->GetGameObject()->Name(), "Nested0");
    EXPECT_NE(Corvane::UIBaseExtend::FindChildComponent<Engine::Canvas>(*window, "Nested1"), nullptr);
    // "Nested1" is there but has no Image, while "Nope" is not there at all. Both answers are
    // null, so a caller cannot tell the two cases apart.
    EXPECT_EQ(Corvane::UIBaseExtend::FindChildComponent<Engine::UI::Image>(*window, "Nested1"), nullptr);
    EXPECT_EQ(Corvane::UIBaseExtend::FindChildComponent<Engine::Canvas>(*window, "Nope"), nullptr);
    // A null parent is answered with null as well and does not fall back to the window's own root.
    EXPECT_EQ(Corvane::UIBaseExtend::FindChild(*window, nullptr, "Nested0"), nullptr);
}

} // namespace
} // namespace Tests::UI
