#pragma once

namespace Engine {

// Four numbers in single precision, such as a light map's scale and offset (x, y scale; z, w offset).
struct Vector4 {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 0;

    friend bool operator==(const Vector4&, const Vector4&) = default;
};

} // namespace Engine
