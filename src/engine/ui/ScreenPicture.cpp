/*
 * Paints the UI into a byte buffer in software. Render clears the canvas, walks the collected draw
 * items in order, draws images as filled rectangles and labels through the shared font, then
 * outlines the safe area. Drawing goes through Canvas2D::Blend, which clips to the picture and
 * mixes colours. Drawing coordinates count upwards from the lower-left corner while the buffer
 * stores its top row first, so the flip is made where a pixel's offset is computed. WritePng
 * renders afresh and saves the result.
 */
#include "engine/ui/ScreenPicture.h"

#include "engine/base/Console.h"
#include "engine/base/Exception.h"
#include "engine/base/RichText.h"
#include "engine/loop/Screen.h"
#include "engine/render/Canvas.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasDrawList.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>

#include <stb/stb_image_write.h>
#include <stb/stb_truetype.h>

namespace Engine::UI {
namespace {

constexpr Color kBackground{0.12f, 0.12f, 0.14f, 1};
constexpr Color kSafeAreaOutline{1, 0.2f, 0.8f, 1};
constexpr int kOutlineWidth = 2;

using Pixels = ScreenPicture::Pixels;

// Clamps before scaling, so out-of-range channels saturate instead of wrapping; 0.5 gives 127.5,
// which rounds to 128.
std::uint8_t ToByte(float channel) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255));
}

// Pixels drawn from the lower-left corner, blending by alpha.
class Canvas2D {
public:
    Canvas2D(int width, int height) : m_Pixels{width, height, std::vector<std::uint8_t>(Size(width, height))} {}

    void Blend(int x, int y, const Color& color, float coverage) {
        // Pixels outside the picture are dropped here, so callers may pass coordinates beyond its
        // edges.
        if (x < 0 || y < 0 || x >= m_Pixels.width || y >= m_Pixels.height) {
            return;
        }
        // Coverage scales the colour's own alpha: alpha 0.5 at coverage 0.5 moves each channel a
        // quarter of the way from what is underneath to the new colour.
        const float alpha = std::clamp(color.a * coverage, 0.0f, 1.0f);
        std::uint8_t* pixel = &m_Pixels.rgba[Offset(x, y)];
        const float channels[3] = {color.r, color.g, color.b};
        for (int i = 0; i < 3; ++i) {
            const float under = static_cast<float>(pixel[i]) / 255;
            pixel[i] = ToByte(under + (channels[i] - under) * alpha);
        }
        // The picture stays opaque whatever was blended into it; alpha only steers the mixing.
        pixel[3] = 255;
    }

    // The pixels whose centres lie inside the rectangle.
    void Fill(const Rect& rect, const Color& color) {
        // Pixel x has its centre at x + 0.5. A rectangle from 0.5 to 2.5 gives left 0 and right 2,
        // so pixels 0 and 1 are filled. The right and top bounds are exclusive, so rectangles that
        // share an edge never paint the same pixel twice.
        const int left = std::max(0, static_cast<int>(std::ceil(rect.x - 0.5f)));
        const int right = std::min(m_Pixels.width, static_cast<int>(std::ceil(rect.xMax() - 0.5f)));
        const int bottom = std::max(0, static_cast<int>(std::ceil(rect.y - 0.5f)));
        const int top = std::min(m_Pixels.height, static_cast<int>(std::ceil(rect.yMax() - 0.5f)));
        for (int y = bottom; y < top; ++y) {
            for (int x = left; x < right; ++x) {
                Blend(x, y, color, 1);
            }
        }
    }

    void Outline(const Rect& rect, const Color& color, int width) {
        const auto w = static_cast<float>(width);
        // The four bars lie inside the rectangle and overlap at the corners, which shows only with
        // a translucent colour.
        Fill({rect.x, rect.y, rect.width, w}, color);
        Fill({rect.x, rect.yMax() - w, rect.width, w}, color);
        Fill({rect.x, rect.y, w, rect.height}, color);
        Fill({rect.xMax() - w, rect.y, w, rect.height}, color);
    }

    // Moves the buffer out, so it can be called only on a canvas that is being given up.
    Pixels Take() && { return std::move(m_Pixels); }

private:
    static std::size_t Size(int width, int height) {
        return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    }
    std::size_t Offset(int x, int y) const {
        // The lowest line is the last row stored: in a picture 100 high, y = 0 is row 99.
        const auto row = static_cast<std::size_t>(m_Pixels.height - 1 - y);
        return (row * static_cast<std::size_t>(m_Pixels.width) + static_cast<std::size_t>(x)) * 4;
    }

    Pixels m_Pixels;
};

// The next code point of UTF-8 text; U+FFFD for a broken sequence.
char32_t NextCodePoint(std::string_view& text) {
    // The text must not be empty. At least one byte is consumed on each call, which is what lets a
    // loop over the text end.
    const auto lead = static_cast<unsigned char>(text.front());
    const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || static_cast<int>(text.size()) < length) {
        text.remove_prefix(1);
        return U'\uFFFD';
    }
    // The shifted mask strips the length bits from the lead byte. For C3 A9 the lead leaves 3, and
    // 3 * 64 + 0x29 gives 233, which is U+00E9.
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        code = (code << 6) | (static_cast<unsigned char>(text[static_cast<std::size_t>(i)]) & 0x3F);
    }
    text.remove_prefix(static_cast<std::size_t>(length));
    return code;
}

// The font for text labels, read once.
class Font {
public:
    static const Font* Get() {
        // A failed load is remembered as well, so the file is tried once and the warning appears
        // once.
        static const std::optional<Font> font = Load();
        return font ? &*font : nullptr;
    }

    // Writes the text on one line from the rectangle's left edge, centred in its height, clipped to it.
    void Draw(Canvas2D& canvas, std::string_view text, float pixelHeight, const Rect& box, const Color& color) const {
        const float scale = stbtt_ScaleForPixelHeight(&m_Info, pixelHeight);
        int ascent = 0;
        int descent = 0;
        int gap = 0;
        stbtt_GetFontVMetrics(&m_Info, &ascent, &descent, &gap);
        // Descent is negative in the font's metrics. With ascent 1500, descent -500, scale 0.02
        // and a box 40 high starting at 0, the baseline is 20 - 10 = 10, and the line spans 0 to
        // 40.
        const float baseline = box.y + box.height * 0.5f - (static_cast<float>(ascent + descent) * scale) * 0.5f;
        float penX = box.x;
        while (!text.empty()) {
            const char32_t code = NextCodePoint(text);
            int advance = 0;
            int bearing = 0;
            stbtt_GetCodepointHMetrics(&m_Info, static_cast<int>(code), &advance, &bearing);
            int width = 0;
            int height = 0;
            int offsetX = 0;
            int offsetY = 0;
            unsigned char* glyph = stbtt_GetCodepointBitmap(&m_Info, scale, scale, static_cast<int>(code), &width,
                                                            &height, &offsetX, &offsetY);
            const int originX = static_cast<int>(std::lround(penX)) + offsetX;
            // The glyph's offset counts downwards from the baseline, so it is subtracted here, and
            // the bitmap's rows then run down from that top.
            const int originTop = static_cast<int>(std::lround(baseline)) - offsetY;
            for (int row = 0; row < height; ++row) {
                for (int column = 0; column < width; ++column) {
                    const int x = originX + column;
                    const int y = originTop - row;
                    if (static_cast<float>(x) >= box.x && static_cast<float>(x) < box.xMax() &&
                        static_cast<float>(y) >= box.y && static_cast<float>(y) < box.yMax()) {
                        canvas.Blend(x, y, color, static_cast<float>(glyph[row * width + column]) / 255);
                    }
                }
            }
            stbtt_FreeBitmap(glyph, nullptr);
            // The pen keeps its fraction and is rounded only to place a glyph, so rounding errors
            // do not add up along the line.
            penX += static_cast<float>(advance) * scale;
        }
    }

private:
    static std::optional<Font> Load() {
        std::ifstream in(ScreenPicture::kFontFile, std::ios::binary);
        std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        Font font;
        // The font info points into these bytes, so they must live as long as it does. Moving the
        // Font keeps the same buffer and the pointer valid; a copy would still point into the
        // original's bytes.
        font.m_Bytes = std::move(bytes);
        if (font.m_Bytes.empty() || stbtt_InitFont(&font.m_Info, font.m_Bytes.data(),
                                                   stbtt_GetFontOffsetForIndex(font.m_Bytes.data(), 0)) == 0) {
            Console::LogWarning(std::string("The picture of the screen has no text: the font ") +
                                ScreenPicture::kFontFile + " cannot be read.");
            return std::nullopt;
        }
        return font;
    }

    std::vector<unsigned char> m_Bytes;
    stbtt_fontinfo m_Info{};
};

void DrawImage(Canvas2D& canvas, const Image& image, const Rect& pixels) {
    // The filled share is measured from the left edge: 0.25 of 200 pixels paints the first 50.
    canvas.Fill({pixels.x, pixels.y, pixels.width * image.fillAmount(), pixels.height}, image.color());
}

void DrawText(Canvas2D& canvas, const TextLabel& label, const Rect& pixels) {
    const Font* font = Font::Get();
    if (font == nullptr || label.text().empty()) {
        return;
    }
    const Canvas* root = label.GetGameObject()->GetComponentInParent<Canvas>(true)->rootCanvas();
    // Font sizes are in canvas units while the box is in pixels; size 32 at scale 1.5 is drawn 48
    // pixels high.
    const float scale = CanvasScaler::ScaleFactorOf(*root->GetGameObject());
    font->Draw(canvas, RichText::Strip(label.text()), label.fontSize() * scale, pixels, label.color());
}

} // namespace

Color ScreenPicture::Pixels::At(int x, int y) const {
    // Uses the same row flip as Canvas2D::Offset, so the two must change together. The point has
    // to lie within the picture.
    const std::size_t offset =
        (static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return {static_cast<float>(rgba[offset]) / 255, static_cast<float>(rgba[offset + 1]) / 255,
            static_cast<float>(rgba[offset + 2]) / 255, static_cast<float>(rgba[offset + 3]) / 255};
}

ScreenPicture::Pixels ScreenPicture::Render() {
    Canvas2D canvas(Screen::width(), Screen::height());
    canvas.Fill({0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}, kBackground);
    // Later items paint over earlier ones, so the list's order decides what ends up on top.
    // Graphics that are neither images nor labels leave no mark.
    for (const DrawItem& item : CanvasDrawList::Collect()) {
        if (const auto* image = dynamic_cast<const Image*>(item.graphic)) {
            DrawImage(canvas, *image, item.pixels);
        } else if (const auto* label = dynamic_cast<const TextLabel*>(item.graphic)) {
            DrawText(canvas, *label, item.pixels);
        }
    }
    // Drawn last so that no panel can cover the outline.
    canvas.Outline(Screen::safeArea(), kSafeAreaOutline, kOutlineWidth);
    return std::move(canvas).Take();
}

void ScreenPicture::WritePng(const std::filesystem::path& file) {
    const Pixels pixels = Render();
    // Rows are already stored from the top without padding, so the stride is simply four bytes
    // times the width.
    if (stbi_write_png(file.c_str(), pixels.width, pixels.height, 4, pixels.rgba.data(), pixels.width * 4) == 0) {
        throw IOException(file.generic_string() + ": the picture of the screen cannot be written.");
    }
}

} // namespace Engine::UI
