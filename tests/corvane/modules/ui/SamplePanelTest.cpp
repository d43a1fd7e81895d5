/*
 * Opens the sample panel from the project's content folder through the module and a file-reading
 * loader, then checks its layout, its clicks and the analytics it causes, and finally what two
 * unloadable panels leave behind. SamplePanelTest takes its scene and module from UIFixture and
 * swaps out that fixture's scripted loader. The screen is set in SetUp because the adapter
 * measures it once, so it has to be in place before a window opens. The window classes add no
 * behaviour: their registered attribute names the layer and the panel file.
 */
#include "UIFixture.h"
#include "corvane/FrameworkTypes.h"
#include "corvane/modules/ui/adapter/UIAdapterModule.h"
#include "corvane/modules/ui/core/UIBaseExtend.h"
#include "corvane/modules/ui/res/UIResourceLoader.h"
#include "corvane/sdk/common/SdkRegistrations.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/ContentFolderProvider.h"
#include "engine/base/Console.h"
#include "engine/loop/Screen.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasDrawList.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UITypes.h"
#include "support/NearlyEqual.h"
#include "support/TemporaryFolder.h"
#include "support/corvane/RecordingEventMgr.h"

#include <filesystem>
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Tests::UI {

class Sample final : public Corvane::UIWindow {
    ENGINE_TYPE(Sample)
};
ENGINE_DEFINE_TYPE(Sample,
                   Engine::Type::Class<Sample>("Tests.UI", "Sample")
                       .Base<Corvane::UIWindow>()
                       .Creates<Corvane::UIWindow>()
                       .Attribute(Corvane::WindowAttribute(Corvane::UILayer::UI, "Assets/UI/SamplePanel.prefab.json")))

namespace {

// The project's sample panel, loaded through the resource module, on a notched phone.
class SamplePanelTest : public Testing::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        static Engine::Assembly engineTypes("Engine");
        // The static assembly outlives a single test, so it is filled on the first SetUp and
        // reused by later ones; filling it again would register the same types twice.
        if (engineTypes.GetTypes().empty()) {
            Engine::UI::RegisterUITypes(engineTypes);
        }
        Engine::ComponentRegistry::Register(engineTypes);
        Engine::ComponentRegistry::Register(Corvane::FrameworkTypes::Assembly());
        // Five steps up from this source file: ui, modules, corvane, tests, then the project root,
        // which holds content. Moving the file to another depth breaks the path.
        const std::filesystem::path project =
            std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path().parent_path();
        Engine::AssetStore::AddResourceLocator(Engine::ContentFolderProvider::Create(project / "content"));
        // UIFixture::SetUp has already installed its scripted loader, so this has to come after it
        // to take its place.
        Corvane::UIModule::SetResource(std::make_shared<Corvane::UIResourceLoader>());
        Engine::Screen::SetResolution(1125, 2436);
        Engine::Screen::SetSafeArea({0, 102, 1125, 2202});
    }
};

TEST_F(SamplePanelTest, TheSamplePanelOpensAsAWindowWithItsSafeAreaAndAButton) {
    module->ShowUI<Sample>();
    const auto window = Window<Sample>();
    ASSERT_TRUE(window->IsPrepare());
    EXPECT_EQ(window->Depth(), 2000);
    EXPECT_EQ(window->gameObject()->Name(), "Sample");
    EXPECT_EQ(Corvane::UIBaseExtend::FindChildComponent<Engine::UI::TextLabel>(*window, "Title")->text(),
              "Sample panel");
    EXPECT_EQ(Corvane::UIBaseExtend::FindChildComponent<Engine::UI::Image>(*window, "Progress")->fillAmount(), 0.5f);
    Testing::ExpectNear(Engine::UI::CanvasDrawList::PixelRect(*window->gameObject()), {0, 0, 1125, 2436});

    // Adapter components settle their sizes by the end of a frame, so the safe area is read after
    // one.
    Frame();
    const auto* safeArea = Corvane::UIBaseExtend::FindChild(*window, "SafeArea");
    ASSERT_NE(safeArea, nullptr);
    // The fixture's canvas has no scaler: UI units are pixels here, and the safe rectangle is 750 wide.
    const Engine::Rect safe = Corvane::UIAdapterModule::Instance()->GetUISafeRect();
    // rect() is relative to the pivot, here the centre, so a 750 by 1468 safe rectangle is
    // expected as {-375, -734, 750, 1468}.
    Testing::ExpectNear(dynamic_cast<const Engine::RectTransform*>(safeArea)->rect(),
                        {-safe.width * 0.5f, -safe.height * 0.5f, safe.width, safe.height});

    auto* button = Corvane::UIBaseExtend::FindChildComponent<Engine::UI::Button>(*window, "SafeArea/Button");
    ASSERT_NE(button, nullptr);
    int clicks = 0;
    button->onClick().Add([&clicks] { ++clicks; });
    // Taken while the window is open, so that the click after HideUI lands on the very same pixel.
    const Engine::Rect place = Engine::UI::CanvasDrawList::PixelRect(*button->GetGameObject());
    EXPECT_EQ(Engine::UI::PointerInput::Click({place.x + place.width * 0.5f, place.y + place.height * 0.5f}),
              button->GetGameObject());
    EXPECT_EQ(clicks, 1);
    module->HideUI<Sample>();
    EXPECT_EQ(Engine::UI::PointerInput::Click({place.x + place.width * 0.5f, place.y + place.height * 0.5f}), nullptr)
        << "a hidden window takes no clicks";
}

TEST_F(SamplePanelTest, TheSamplePanelReportsItsWindowAndItsButtonToAnalytics) {
    Testing::RecordingEventMgr::Log().clear();
    // Installed before ShowUI, because opening the window is itself the first event expected in
    // the log.
    SDK::SdkRegistrations::SetEventBackEndsForTests(
        {SDK::Registered<SDK::IMainEventMgr, Testing::RecordingEventMgr>("RecordingEventMgr")});
    module->ShowUI<Sample>();
    Frame();
    auto* button = Corvane::UIBaseExtend::FindChildComponent<Engine::UI::Button>(*Window<Sample>(), "SafeArea/Button");
    ASSERT_NE(button, nullptr);
    Engine::UI::PointerInput::Click(*button->GetGameObject());
    module->CloseUI<Sample>();
    // With the earlier Frame this makes two steps of 0.25 seconds, the sum expected as
    // showTime=0.5.
    Frame();
    EXPECT_THAT(Testing::RecordingEventMgr::Log(),
                testing::ElementsAre("analytics: LogEvent uiShow {window_name=SampleWindow}",
                                     "analytics: user_set LAST_STAY_WINDOW=SampleWindow",
                                     "analytics: LogEvent ui_button {scene_name=SampleWindow, button_name=Button}",
                                     "analytics: LogEvent uiClose {window_name=SampleWindow, showTime=0.5}"));
}

class Broken final : public Corvane::UIWindow {
    ENGINE_TYPE(Broken)
};
ENGINE_DEFINE_TYPE(Broken,
                   Engine::Type::Class<Broken>("Tests.UI", "Broken")
                       .Base<Corvane::UIWindow>()
                       .Creates<Corvane::UIWindow>()
                       .Attribute(Corvane::WindowAttribute(Corvane::UILayer::UI, "Assets/UI/Broken.prefab.json")))

class Missing final : public Corvane::UIWindow {
    ENGINE_TYPE(Missing)
};
ENGINE_DEFINE_TYPE(Missing,
                   Engine::Type::Class<Missing>("Tests.UI", "Missing")
                       .Base<Corvane::UIWindow>()
                       .Creates<Corvane::UIWindow>()
                       .Attribute(Corvane::WindowAttribute(Corvane::UILayer::UI, "Assets/UI/None.prefab.json")))

TEST_F(SamplePanelTest, AMalformedOrMissingPanelFileLeavesTheWindowUnpreparedAndSaysWhy) {
    Testing::TemporaryFolder content;
    std::filesystem::create_directories(content.Path() / "Assets/UI");
    // The text stops inside the components array, so it cannot be parsed. The stream is a
    // temporary and closes at the end of this statement, which puts the text on disk before the
    // load.
    std::ofstream(content.Path() / "Assets/UI/Broken.prefab.json") << R"({"name": "Broken", "components": [)";
    Engine::AssetStore::AddResourceLocator(Engine::ContentFolderProvider::Create(content.Path()));
    Engine::ConsoleCapture console;
    module->ShowUI<Broken>();
    // One window takes the blocking load and the other the awaited one, so both ways of failing
    // are covered; the frames below give the awaited load time to finish.
    module->ShowUIAsync<Missing>();
    for (int i = 0; i < 3; ++i) {
        Frame();
    }
    EXPECT_TRUE(console.Contains("Failed to load GameObject at Assets/UI/Broken.prefab.json."));
    EXPECT_TRUE(console.Contains("Failed to load GameObject at Assets/UI/None.prefab.json."));
    // Window() is dereferenced without a check: a window whose panel failed is still expected in
    // the module's list.
    EXPECT_FALSE(Window<Broken>()->IsPrepare());
    EXPECT_FALSE(Window<Missing>()->IsPrepare());
    EXPECT_EQ(module->Root()->ChildCount(), 0) << "nothing half-made under the root";
}

} // namespace
} // namespace Tests::UI
