/*
 * Checks the order in which UI images are drawn and which object receives a pointer click. The
 * fixture builds small scenes on a 400 x 800 screen and places images from the lower-left corner,
 * so expected rectangles and hits can be worked out by hand. The drawing test collects the draw
 * list anew after changes to sorting or layers. The click test alters one scene step by step, so
 * its counts carry over from click to click.
 */
#include "engine/ui/PointerInput.h"

#include "engine/loop/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasDrawList.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/StaticsFixture.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace Engine::UI {
namespace {

// Counts the clicks delivered to its object.
class ClickCounter final : public MonoBehaviour, public IPointerClickHandler {
    ENGINE_COMPONENT(ClickCounter)
public:
    void OnPointerClick(const PointerEventData& eventData) override {
        ++clicks;
        // Keeps the event after delivery, so a test can check its position and target once Click
        // has returned.
        last = eventData;
    }
    int clicks = 0;
    PointerEventData last;
};

ENGINE_DEFINE_TYPE(ClickCounter, Type::Class<ClickCounter>("Tests", "ClickCounter").Base<MonoBehaviour>())

class PointerInputTest : public Testing::StaticsFixture {
protected:
    void SetUp() override {
        StaticsFixture::SetUp();
        Screen::SetResolution(400, 800);
    }

    // A canvas over the whole 400 x 800 screen.
    GameObject* MakeCanvas(const std::string& name, int order) {
        GameObject* object = GameObject::Create(name);
        auto* layout = object->AddComponent<RectTransform>();
        // Anchors at opposite corners with no size delta make the rectangle as large as the
        // screen.
        layout->SetAnchorMin({0, 0});
        layout->SetAnchorMax({1, 1});
        layout->SetSizeDelta({0, 0});
        object->AddComponent<Canvas>()->SetSortingOrder(order);
        object->AddComponent<GraphicRaycaster>();
        object->SetLayer(LayerMask::kUI);
        return object;
    }
    // An image of that size with its lower-left corner at (x, y).
    GameObject* MakeImage(GameObject* parent, const std::string& name, Rect place) {
        GameObject* object = GameObject::Create(name, parent->GetTransform());
        auto* layout = object->AddComponent<RectTransform>();
        // With anchors and pivot at the lower left, the anchored position is the distance between
        // the two lower-left corners. Distances add up through parents: a label at (10, 10) in a
        // button at (100, 100) starts at (110, 110) on the screen.
        layout->SetAnchorMin({0, 0});
        layout->SetAnchorMax({0, 0});
        layout->SetPivot({0, 0});
        layout->SetAnchoredPosition({place.x, place.y});
        layout->SetSizeDelta({place.width, place.height});
        object->AddComponent<Image>();
        return object;
    }
};

TEST_F(PointerInputTest, ImagesAreDrawnCanvasByCanvasInSortingOrderWithTheirScreenRectangles) {
    GameObject* high = MakeCanvas("high", 10);
    GameObject* low = MakeCanvas("low", -5);
    MakeImage(high, "top", {0, 0, 100, 100});
    MakeImage(low, "bottom", {50, 60, 70, 80});
    GameObject* nested = MakeImage(low, "nested", {0, 0, 10, 10});
    auto* nestedCanvas = nested->AddComponent<Canvas>();
    nestedCanvas->SetSortingOrder(100);

    auto names = [] {
        std::vector<std::string> drawn;
        for (const DrawItem& item : CanvasDrawList::Collect()) {
            drawn.push_back(item.graphic->GetGameObject()->Name());
        }
        return drawn;
    };
    EXPECT_EQ(names(), (std::vector<std::string>{"bottom", "nested", "top"}))
        << "a nested canvas draws with its parent";
    // Until now the order of 100 had no effect and the image stayed with the canvas of order -5.
    // From here it sorts by itself and comes after the canvas of order 10.
    nestedCanvas->SetOverrideSorting(true);
    EXPECT_EQ(names(), (std::vector<std::string>{"bottom", "top", "nested"}));
    EXPECT_EQ(CanvasDrawList::PixelRect(*low->GetTransform()->Find("bottom")->GetGameObject()), (Rect{50, 60, 70, 80}));

    auto* camera = GameObject::Create("camera")->AddComponent<Camera>();
    camera->SetCullingMask(LayerMask::GetMask({"UI"}));
    // The nested image disappears too: its canvas now sorts by itself, and its object was never
    // put on the UI layer. The layer of "bottom" was not set either, so it is the canvas's layer
    // that counts.
    high->SetLayer(LayerMask::kIgnoreRaycast);
    EXPECT_EQ(names(), (std::vector<std::string>{"bottom"})) << "the camera sees layer 5 only";
}

TEST_F(PointerInputTest, AClickReachesTheHandlersOnTheTopmostHitObjectOrTheFirstAncestorWithOne) {
    GameObject* canvas = MakeCanvas("canvas", 0);
    GameObject* button = MakeImage(canvas, "button", {100, 100, 200, 100});
    auto* counter = button->AddComponent<ClickCounter>();
    auto* clickable = button->AddComponent<Button>();
    std::vector<int> order;
    clickable->onClick().Add([&order] { order.push_back(1); });
    clickable->onClick().Add([&order] { order.push_back(2); });
    GameObject* label = MakeImage(button, "label", {10, 10, 20, 20});

    // The button covers x 100 to 300 and y 100 to 200, its label only 110 to 130 both ways, so
    // (150, 150) hits the button itself.
    EXPECT_EQ(PointerInput::Click({150, 150}), button);
    EXPECT_EQ(counter->clicks, 1);
    EXPECT_EQ(counter->last.position, (Vector2{150, 150}));
    EXPECT_EQ(counter->last.pointerClick, button);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));

    EXPECT_EQ(PointerInput::Click({115, 115}), button) << "the label has no handler: its parent takes the click";
    EXPECT_EQ(counter->clicks, 2);
    label->GetComponent<Image>()->SetRaycastTarget(false);
    EXPECT_EQ(PointerInput::Click({5, 5}), nullptr) << "nothing there";

    clickable->SetInteractable(false);
    PointerInput::Click({150, 150});
    EXPECT_EQ(counter->clicks, 3) << "other handlers still hear it";
    // Two listeners and two earlier clicks left four entries; the third click adds none.
    EXPECT_EQ(order.size(), 4u) << "a button that is not interactable stays quiet";

    canvas->GetComponent<GraphicRaycaster>()->SetEnabled(false);
    EXPECT_EQ(PointerInput::Click({150, 150}), nullptr) << "a disabled hit-tester lets nothing be hit";
    EXPECT_TRUE(PointerInput::Click(*button)) << "a direct delivery needs no hit";
    EXPECT_EQ(counter->clicks, 4);
}

} // namespace
} // namespace Engine::UI
