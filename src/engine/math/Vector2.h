/*
 * A plain pair of floats with value-style arithmetic, where each operation returns a new vector
 * and leaves its operands alone.
 */
#pragma once

namespace Engine {

// A point or direction in the plane, in single precision.
struct Vector2 {
    float x = 0;
    float y = 0;

    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }

    // Compares exactly, without a tolerance, so results that differ by rounding are unequal.
    friend bool operator==(const Vector2&, const Vector2&) = default;
    friend constexpr Vector2 operator+(const Vector2& a, const Vector2& b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(const Vector2& a, const Vector2& b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator*(const Vector2& v, float s) { return {v.x * s, v.y * s}; }

    static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    // Saves the square root, so compare it with a squared radius: (0, 0) and (3, 4) give 25, not
    // 5.
    static constexpr float SqrDistance(const Vector2& a, const Vector2& b) {
        return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
    }
};

} // namespace Engine
