#pragma once

namespace Engine {

// An axis-aligned rectangle: origin at the bottom-left corner, y upwards.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    float xMax() const noexcept { return x + width; }
    float yMax() const noexcept { return y + height; }

    friend bool operator==(const Rect&, const Rect&) = default;
};

} // namespace Engine
