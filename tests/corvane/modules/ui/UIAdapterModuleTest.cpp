/*
 * Checks how a screen size and its safe area become UI rectangles, canvas margins, component sizes
 * and camera sizes for a 750 by 1334 design. Measure sets the screen and then asks for the
 * adapter, in that order, because the adapter measures once and keeps its numbers. A test that
 * needs a second measurement therefore resets the statics and runs SetUp again. Component tests
 * build inactive boxes under the module's root, set their fields, and activate them so that the
 * components start with those values.
 */
#include "corvane/modules/ui/adapter/UIAdapterModule.h"

#include "UIFixture.h"
#include "corvane/FrameworkTypes.h"
#include "corvane/modules/ui/adapter/CanvasAdapter.h"
#include "corvane/modules/ui/adapter/FullScreenUIProportional.h"
#include "corvane/modules/ui/adapter/UIAdapterEdge.h"
#include "corvane/modules/ui/adapter/UIAdapterScaler.h"
#include "corvane/modules/ui/adapter/UIAdapterUtils.h"
#include "corvane/modules/ui/adapter/UIFullScreen.h"
#include "corvane/modules/ui/adapter/UISafeArea.h"
#include "corvane/modules/ui/adapter/UIThreadArea.h"
#include "engine/base/Console.h"
#include "engine/loop/Screen.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneFile.h"
#include "support/NearlyEqual.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

namespace Corvane {
namespace {

using Engine::Rect;
using Engine::Vector2;
using Testing::ExpectNear;

class UIAdapterModuleTest : public Testing::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        scaler = canvasObject->AddComponent<Engine::UI::CanvasScaler>();
        scaler->SetReferenceResolution({750, 1334});
        // Neither 0 nor 1, so a test can see that the canvas fit wrote the match.
        scaler->SetMatchWidthOrHeight(0.5f);
    }
    // The screen, then the adapter measuring it.
    static UIAdapterModule& Measure(int width, int height, Rect safeArea) {
        Engine::Screen::SetResolution(width, height);
        Engine::Screen::SetSafeArea(safeArea);
        // The first call after a reset creates the adapter and measures the screen set above; a
        // later call in the same test returns the earlier measurement.
        return *UIAdapterModule::Instance();
    }
    // A rectangle of that size, its anchors and pivot at its parent's centre, under the instance root.
    Engine::RectTransform* Box(const std::string& name, Vector2 size) {
        Engine::GameObject* object = Engine::GameObject::Create(name, module->Root());
        // Inactive, so that added components do not start until the caller has set their fields
        // and activates the object.
        object->SetActive(false);
        auto* rect = object->AddComponent<Engine::RectTransform>();
        rect->SetSizeDelta(size);
        return rect;
    }

    Engine::UI::CanvasScaler* scaler = nullptr;
};

TEST_F(UIAdapterModuleTest, MeasurementOnTheScreensThatMatter) {
    // One screen in pixels with the rectangles expected from it in design units. Where the match
    // is by width the scale is screen width over 750, otherwise screen height over 1334. For the
    // notch portrait 1125 / 750 = 1.5, so the total height is 2436 / 1.5 = 1624 and the safe area
    // starts at 102 / 1.5 = 68.
    struct Case {
        const char* name;
        int width, height;
        Rect safe;
        AdapterMatchMode mode;
        // uiArea is the design shape centred in uiSafe: 68 + (1468 - 1334) / 2 = 135 in the first
        // case. With the simulated notch only 1259.296 units of height are left, so the width
        // shrinks to 1259.296 * 750 / 1334 = 708. The strips top and bottom lie above and below
        // the safe area in portrait, but at the left and right ends in landscape.
        Rect total, uiSafe, uiArea, thread, top, bottom, safeRect;
    };
    const auto H = AdapterMatchMode::MATCH_HEIGHT;
    const auto W = AdapterMatchMode::MATCH_WIDTH;
    // safeRect equals uiSafe for portrait matched by width and for landscape matched by height.
    // The tablet is portrait matched by height, as 1536 / 2048 is wider than 750 / 1334, and gets
    // the thread area instead.
    const Case cases[] = {
        {"notch portrait",
         1125,
         2436,
         {0, 102, 1125, 2202},
         W,
         {0, 0, 750, 1624},
         {0, 68, 750, 1468},
         {0, 135, 750, 1334},
         {0, 135, 750, 1334},
         {0, 1536, 750, 88},
         {0, 0, 750, 68},
         {0, 68, 750, 1468}},
        {"landscape, full height",
         2436,
         1125,
         {132, 0, 2172, 1125},
         H,
         {0, 0, 2888.5547f, 1334},
         {156.5227f, 0, 2575.5093f, 1334},
         {1069.2773f, 0, 750, 1334},
         {1069.2773f, 0, 750, 1334},
         {0, 0, 156.5227f, 1334},
         {2732.0320f, 0, 156.5227f, 1334},
         {156.5227f, 0, 2575.5093f, 1334}},
        {"landscape, simulated notch",
         2436,
         1125,
         {132, 63, 2172, 1062},
         H,
         {0, 0, 2888.5547f, 1334},
         {156.5227f, 74.7040f, 2575.5093f, 1259.2960f},
         {1090.2773f, 74.7040f, 708, 1259.2960f},
         {1090.2773f, 74.7040f, 708, 1259.2960f},
         {0, 0, 156.5227f, 1334},
         {2732.0320f, 0, 156.5227f, 1334},
         {156.5227f, 74.7040f, 2575.5093f, 1259.2960f}},
        {"tablet",
         1536,
         2048,
         {0, 0, 1536, 2048},
         H,
         {0, 0, 1000.5f, 1334},
         {0, 0, 1000.5f, 1334},
         {125.25f, 0, 750, 1334},
         {125.25f, 0, 750, 1334},
         {0, 1334, 1000.5f, 0},
         {0, 0, 1000.5f, 0},
         {125.25f, 0, 750, 1334}},
        {"square counts as landscape",
         1080,
         1080,
         {0, 0, 1080, 1080},
         H,
         {0, 0, 1334, 1334},
         {0, 0, 1334, 1334},
         {292, 0, 750, 1334},
         {292, 0, 750, 1334},
         {0, 0, 0, 1334},
         {1334, 0, 0, 1334},
         {0, 0, 1334, 1334}},
        {"the design resolution",
         750,
         1334,
         {0, 0, 750, 1334},
         W,
         {0, 0, 750, 1334},
         {0, 0, 750, 1334},
         {0, 0, 750, 1334},
         {0, 0, 750, 1334},
         {0, 1334, 750, 0},
         {0, 0, 750, 0},
         {0, 0, 750, 1334}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The adapter keeps its first measurement, so each screen needs fresh statics; SetUp then
        // rebuilds the scene and renews the module and scaler pointers.
        Testing::ResetAllStatics();
        SetUp();
        const UIAdapterModule& adapter = Measure(c.width, c.height, c.safe);
        EXPECT_EQ(adapter.matchMode(), c.mode);
        EXPECT_EQ(adapter.screenAreaRect(), (Rect{0, 0, float(c.width), float(c.height)}));
        EXPECT_EQ(adapter.screenSafeAreaRect(), c.safe);
        ExpectNear(adapter.uiTotalAreaRect(), c.total);
        ExpectNear(adapter.uiSafeAreaRect(), c.uiSafe);
        ExpectNear(adapter.uiAreaRect(), c.uiArea);
        ExpectNear(adapter.uiThreadAreaRect(), c.thread);
        ExpectNear(adapter.notchTopRect(), c.top);
        ExpectNear(adapter.notchBottomAreaRect(), c.bottom);
        ExpectNear(adapter.GetUISafeRect(), c.safeRect);
        ExpectNear(adapter.GetNotchOffset(), {c.uiSafe.x, c.uiSafe.y});
        EXPECT_EQ(adapter.UIRoot.Get(), module->Root()) << "the UI module's instance root";
    }
}

TEST_F(UIAdapterModuleTest, ASimulatedNotchIsAFixedShareOfTheScreen) {
    Engine::Screen::SetResolution(1125, 2436);
    ExpectNear(UIModule::GetSimulateNotchScreenRect(), {0, 102, 1125, 2202});
    Engine::Screen::SetResolution(2436, 1125);
    ExpectNear(UIModule::GetSimulateNotchScreenRect(), {132, 63, 2172, 1062});

    // The scene text names the component by its type name, which the registry has to know before
    // the text is loaded.
    Engine::ComponentRegistry::Register(FrameworkTypes::Assembly());
    Engine::SceneFile::LoadText(R"({"name": "Adapt", "objects": [{"name": "Adapter", "components": [
        {"type": "Corvane.UIAdapterModule", "fields": {"m_IsSimulateNotchScreen": true}}]}]})",
                                "Adapt.scene.json");
    // This test sets no safe area: the rectangle comes from the flag in the scene, applied to the
    // landscape size set above.
    ExpectNear(UIAdapterModule::Instance()->screenSafeAreaRect(), {132, 63, 2172, 1062});
}

TEST_F(UIAdapterModuleTest, CanvasFitSetsTheMatchAndInsetsTheRootByTheSafeAreaInPixels) {
    const UIAdapterModule& adapter = Measure(1125, 2436, {0, 102, 1125, 2202});
    auto* root = dynamic_cast<Engine::RectTransform*>(module->Root());
    adapter.DoCanvasAdapter(scaler);
    EXPECT_EQ(scaler->matchWidthOrHeight(), 0);
    // Each axis is scaled by reference size over screen size and cut to whole units: 102 * 1334 /
    // 2436 = 55.9 gives 55, the height 2202 * 1334 / 2436 = 1205.9 gives 1205, and 1334 - 55 -
    // 1205 = 74 is left at the top.
    EXPECT_EQ(root->offsetMin(), (Vector2{0, 55}));
    EXPECT_EQ(root->offsetMax(), (Vector2{0, -74}));

    Engine::Screen::SetResolution(2436, 1125);
    // Refits the same root with the simulated rectangle {132, 63, 2172, 1062}; across, 40 and 668
    // units leave 750 - 40 - 668 = 42 on the right.
    UIModule::SimulateIPhoneXNotchScreen();
    EXPECT_EQ(root->offsetMin(), (Vector2{40, 74}));
    EXPECT_EQ(root->offsetMax(), (Vector2{-42, -1}));
}

TEST_F(UIAdapterModuleTest, CanvasFitWithoutRootOrScalerSaysWhatIsMissingAndChangesNothing) {
    struct Case {
        const char* name;
        bool root;
        bool scaler;
        std::vector<std::string> errors;
    };
    // With both missing only the root is reported: it is looked at first and the fit ends there.
    const Case cases[] = {
        {"no root", false, true, {"Not found UIRoot !"}},
        {"no scaler", true, false, {"Not found CanvasScaler !"}},
        {"neither", false, false, {"Not found UIRoot !"}},
    };
    UIAdapterModule& adapter = Measure(1125, 2436, {0, 102, 1125, 2202});
    auto* root = dynamic_cast<Engine::RectTransform*>(module->Root());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::ConsoleCapture console;
        adapter.UIRoot = c.root ? module->Root() : nullptr;
        adapter.DoCanvasAdapter(c.scaler ? scaler : nullptr);
        EXPECT_EQ(console.Texts(Engine::LogType::Error), c.errors);
        EXPECT_EQ(root->offsetMin(), (Vector2{0, 0}));
    }
    Engine::ConsoleCapture console;
    adapter.UIRoot = Engine::GameObject::Create("plain")->GetTransform();
    adapter.DoCanvasAdapter(scaler);
    EXPECT_TRUE(console.Texts().empty()) << "a root without a rectangle is left alone quietly";
}

TEST_F(UIAdapterModuleTest, PivotChangesKeepTheRectangleInPlace) {
    Engine::RectTransform* rect = Box("box", {40, 20});
    rect->SetLocalScale({2, 3, 1});
    // A quarter turn together with an uneven scale catches a correction that ignores either. The
    // pivot moves by (-20, 10) in local units, (-40, 30) once scaled and (-30, -40) once turned,
    // so the anchored position has to go from (10, 5) to (-20, -35) for the corners to stay.
    rect->SetLocalRotation(Engine::Quaternion::FromToRotation({0, 1, 0}, {-1, 0, 0}));
    rect->SetAnchoredPosition({10, 5});
    const auto before = rect->GetWorldCorners();
    UIAdapterUtils::ChangePivot(rect, {0, 1});
    EXPECT_EQ(rect->pivot(), (Vector2{0, 1}));
    const auto after = rect->GetWorldCorners();
    for (std::size_t i = 0; i < before.size(); ++i) {
        Testing::ExpectNear(after[i], before[i], 1e-3f);
    }
    EXPECT_NO_THROW(UIAdapterUtils::ChangePivot(nullptr, {0, 0}));
}

TEST_F(UIAdapterModuleTest, TheAreaCutKeepsTheMatchedSideAndAnUnknownModeKeepsTheRectangle) {
    const Rect safe{10, 20, 1000, 1000};
    // The matched side keeps its length and the other follows the design's shape, centred: 1000 *
    // 750 / 1334 = 562.2 wide here, and 1000 * 500 / 1000 = 500 high from y = 20 + 250 in the next
    // check.
    ExpectNear(UIAdapterUtils::GetUIAreaRect(safe, {750, 1334}, AdapterMatchMode::MATCH_HEIGHT),
               {10 + (1000 - 562.2189f) * 0.5f, 20, 562.2189f, 1000});
    ExpectNear(UIAdapterUtils::GetUIAreaRect(safe, {1000, 500}, AdapterMatchMode::MATCH_WIDTH), {10, 270, 1000, 500});
    EXPECT_EQ(UIAdapterUtils::GetUIAreaRect(safe, {750, 1334}, static_cast<AdapterMatchMode>(7)), safe);
}

TEST_F(UIAdapterModuleTest, ComponentsSizeTheirRectanglesFromTheMeasurement) {
    const UIAdapterModule& adapter = Measure(1125, 2436, {0, 102, 1125, 2202});
    Engine::RectTransform* full = Box("full", {10, 10});
    full->GetGameObject()->AddComponent<UIFullScreen>();
    Engine::RectTransform* safe = Box("safe", {10, 10});
    safe->SetAnchoredPosition({3, 4});
    safe->GetGameObject()->AddComponent<UISafeArea>();
    Engine::RectTransform* top = Box("top", {100, 50});
    top->GetGameObject()->AddComponent<UIAdapterEdge>()->edgeMode = AdapterEdgeMode::TOP;
    Engine::RectTransform* bottom = Box("bottom", {100, 50});
    auto* bottomEdge = bottom->GetGameObject()->AddComponent<UIAdapterEdge>();
    bottomEdge->edgeMode = AdapterEdgeMode::BOTTOM;
    bottomEdge->areaMode = AdapterAreaMode::UI_THREAD_AREA;
    // Leaves no trace in the result: the height expected below is 50 + 68, so the edge starts from
    // the rectangle's own size.
    bottomEdge->startSize = 999;
    Engine::RectTransform* scaled = Box("scaled", {10, 10});
    scaled->SetLocalScale({2, 2, 2});
    scaled->GetGameObject()->AddComponent<UIAdapterScaler>();
    Engine::RectTransform* thread = Box("thread", {10, 10});
    thread->GetGameObject()->AddComponent<UIThreadArea>();
    for (Engine::RectTransform* rect : {full, safe, top, bottom, scaled, thread}) {
        rect->GetGameObject()->SetActive(true);
    }
    const float topLowerEdge = top->GetWorldCorners()[0].y;
    Frame();

    ExpectNear(full->rect(), {-375, -812, 750, 1624});
    ExpectNear(safe->anchoredPosition(), {3, 4 + 68 * 0.5f});
    ExpectNear(safe->rect(), {-375, -734, 750, 1468});
    // y = 0 puts the pivot on the lower edge; the height is the box's own 50 plus the 88 of the
    // top strip. BOTTOM mirrors this, with the pivot on the upper edge and the 68 of the bottom
    // strip.
    ExpectNear(top->rect(), {-375, 0, 750, 50 + 88}, 1e-2f);
    EXPECT_NEAR(top->GetWorldCorners()[0].y, topLowerEdge, 1e-3f) << "TOP grows upwards";
    // The thread area gives no width.
    ExpectNear(bottom->rect(), {0, -(50 + 68), 0, 50 + 68}, 1e-2f);
    EXPECT_NEAR(scaled->localScale().x, 2 * (1468.0001f / 1334), 1e-4f);
    ExpectNear(thread->rect(), {-375, -667, 750, 1334});
    thread->SetSizeDelta({1, 1});
    Frame();
    // Put back after every frame.
    ExpectNear(thread->rect(), {-375, -667, 750, 1334});
    EXPECT_EQ(adapter.GetUIAdapterScaleRate(), 1468.0001f / 1334);
}

TEST_F(UIAdapterModuleTest, ASafeAreaOnAPortraitScreenThatMatchesTheHeightKeepsTheDesignWidthScaled) {
    Measure(1536, 2048, {0, 0, 1536, 2048});
    Engine::RectTransform* safe = Box("safe", {10, 10});
    safe->GetGameObject()->AddComponent<UISafeArea>();
    safe->GetGameObject()->SetActive(true);
    Frame();
    ExpectNear(safe->rect(), {-375, -667, 750, 1334});
    EXPECT_EQ(safe->localScale(), (Engine::Vector3{1, 1, 1})) << "the thread area is 750 wide: k is 1";
}

TEST_F(UIAdapterModuleTest, ProportionalScaleTakesTheLargerGrowthAndNeverDividesByZero) {
    Measure(1125, 2436, {0, 102, 1125, 2202});
    Engine::RectTransform* rect = Box("grow", {100, 100});
    auto* proportional = rect->GetGameObject()->AddComponent<FullScreenUIProportional>();
    rect->GetGameObject()->SetActive(true);
    EXPECT_EQ(rect->localScale(), (Engine::Vector3{1, 1, 1}));
    rect->SetSizeDelta({120, 110});
    // Enabling again makes the component compare the current size with the 100 by 100 it had when
    // activated: 120 / 100 = 1.2 beats 110 / 100 = 1.1 and is used for both x and y.
    proportional->SetEnabled(false);
    proportional->SetEnabled(true);
    ExpectNear(rect->localScale(), {1.2f, 1.2f, 1});

    Engine::RectTransform* flat = Box("flat", {0, 50});
    auto* flatScale = flat->GetGameObject()->AddComponent<FullScreenUIProportional>();
    flat->GetGameObject()->SetActive(true);
    // The starting width is 0, so no ratio can be taken from it; the height alone gives 100 / 50 =
    // 2.
    flat->SetSizeDelta({30, 100});
    flatScale->SetEnabled(false);
    flatScale->SetEnabled(true);
    ExpectNear(flat->localScale(), {2, 2, 1});
}

TEST_F(UIAdapterModuleTest, RatesAndCameraSizesInBothMatches) {
    auto* camera = Engine::GameObject::Create("cam")->AddComponent<Engine::Camera>();
    camera->SetAspect(0.5f);
    {
        const UIAdapterModule& adapter = Measure(1125, 2436, {0, 102, 1125, 2202});
        EXPECT_EQ(adapter.GetThreadRate(), 1);
        ExpectNear(adapter.GetThreadOffset(), {0, 0});
        EXPECT_EQ(adapter.GetUIAreaCameraSize(camera, 5), 5);
        EXPECT_EQ(adapter.GetUIThreadAreaCameraSize(camera, 5), 5);
        EXPECT_THROW(adapter.GetSafeAreaCameraSize(nullptr, 5), Engine::NullReferenceException);
    }
    // The second screen needs a new adapter. The reset and SetUp replace the scene, so the camera
    // is created again, and the braces above keep the first adapter reference from being used past
    // this point.
    Testing::ResetAllStatics();
    SetUp();
    camera = Engine::GameObject::Create("cam")->AddComponent<Engine::Camera>();
    camera->SetAspect(0.5f);
    const UIAdapterModule& adapter = Measure(2436, 1125, {132, 0, 2172, 1125});
    // The safe width over the thread width, 2575.5093 / 750; the camera size 5 is multiplied by it
    // to give 17.17.
    EXPECT_NEAR(adapter.GetThreadRate(), 3.4340124f, 1e-5f);
    ExpectNear(adapter.GetThreadOffset(), {0, -137.67177f});
    EXPECT_EQ(adapter.GetUIAdapterScaleRate(), 1);
    EXPECT_EQ(adapter.GetSafeAreaCameraSize(camera, 5), 5);
    EXPECT_NEAR(adapter.GetUIAreaCameraSize(camera, 5), 17.170061f, 1e-4f);
    EXPECT_NEAR(adapter.GetUIThreadAreaCameraSize(camera, 5), 17.170063f, 1e-4f);
}

TEST_F(UIAdapterModuleTest, TheMeasurementIsTakenOnceWhileTheOrientationIsReadWhenAsked) {
    const UIAdapterModule& adapter = Measure(1125, 2436, {0, 102, 1125, 2202});
    // The stored portrait measurement is matched by width. On a landscape screen that pairing
    // selects the thread area, {0, 135, 750, 1334}, rather than the safe area, {0, 68, 750, 1468}.
    Engine::Screen::SetResolution(2436, 1125);
    EXPECT_EQ(adapter.screenAreaRect(), (Rect{0, 0, 1125, 2436}));
    // Landscape now: the other row of the table.
    ExpectNear(adapter.GetUISafeRect(), adapter.uiThreadAreaRect());
}

TEST_F(UIAdapterModuleTest, ResolutionsWithoutASizeAreRefusedBeforeAnythingIsMeasured) {
    Engine::ConsoleCapture console;
    Engine::GameObject* object = Engine::GameObject::Create("adapter");
    // Kept inactive so the bad size is in place before activation makes the adapter check it.
    object->SetActive(false);
    auto* adapter = object->AddComponent<UIAdapterModule>();
    adapter->designResolution = {0, 1334};
    object->SetActive(true);
    EXPECT_TRUE(console.Contains("UIAdapterModule: designResolution must be a positive size, not (0, 1334)."));
    EXPECT_EQ(adapter->uiTotalAreaRect(), (Rect{}));
}

} // namespace
} // namespace Corvane
