/*
 * Renders a small canvas with a red box and a title into pixels, then has the screen written to a
 * PNG file and reads the file's first bytes back. Rendering and writing are separate calls: the
 * writer gets only a path, not the pixels rendered before.
 */
#include "engine/ui/ScreenPicture.h"

#include "engine/loop/Screen.h"
#include "engine/render/Canvas.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "support/StaticsFixture.h"
#include "support/TemporaryFolder.h"

#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

namespace Engine::UI {
namespace {

using ScreenPictureTest = Testing::StaticsFixture;

TEST_F(ScreenPictureTest, APictureOfTheScreenIsWrittenAsPng) {
    Screen::SetResolution(120, 200);
    Screen::SetSafeArea({0, 10, 120, 180});
    GameObject* canvas = GameObject::Create("canvas");
    auto* layout = canvas->AddComponent<RectTransform>();
    layout->SetAnchorMin({0, 0});
    layout->SetAnchorMax({1, 1});
    layout->SetSizeDelta({0, 0});
    canvas->AddComponent<Canvas>();
    GameObject* box = GameObject::Create("box", layout);
    box->AddComponent<RectTransform>()->SetSizeDelta({40, 40});
    box->AddComponent<Image>()->SetColor({1, 0, 0, 1});
    GameObject* title = GameObject::Create("title", layout);
    title->AddComponent<RectTransform>()->SetSizeDelta({100, 30});
    title->AddComponent<TextLabel>()->SetText("Hi");

    const ScreenPicture::Pixels pixels = ScreenPicture::Render();
    EXPECT_EQ(pixels.width, 120);
    EXPECT_EQ(pixels.height, 200);
    // The box spans 40 to 80 across and 80 to 120 up. Row 85 is inside it from whichever end rows
    // are counted, and at the edge of the title's 85 to 115, away from the middle of the text.
    EXPECT_EQ(pixels.At(60, 85).r, 1) << "the red box covers the middle";

    Testing::TemporaryFolder folder;
    const auto file = folder.Path() / "screen.png";
    ScreenPicture::WritePng(file);
    std::ifstream in(file, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 8u);
    // A PNG signature has eight bytes, with these letters after the first.
    EXPECT_EQ(bytes.substr(1, 3), "PNG");
    EXPECT_THROW(ScreenPicture::WritePng(folder.Path() / "no" / "such" / "folder.png"), IOException);
}

} // namespace
} // namespace Engine::UI
