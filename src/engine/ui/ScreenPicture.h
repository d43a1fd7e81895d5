#pragma once

#include "engine/math/Color.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace Engine::UI {

// A picture of the screen as the UI shows it, for people adapting panels: the drawn canvases in
// sorting order, each image its rectangle filled with its colour (the filled share of it), each
// text label its text in its colour, and the safe area outlined. Drawn in software; no device.
class ScreenPicture {
public:
    // The font text labels are written in; without it texts are left out with a warning.
    static constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    // Rows from the top, 4 bytes (red, green, blue, alpha) per pixel.
    struct Pixels {
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> rgba;

        // The pixel at (x, y) counted from the lower-left corner.
        Color At(int x, int y) const;
    };

    static Pixels Render();
    // IOException naming the file when it cannot be written.
    static void WritePng(const std::filesystem::path& file);
};

} // namespace Engine::UI
