#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Corvane::Utils {

// Plane and space vector arithmetic for game logic. Every result is a new value.
class VectorUtils {
public:
    // Counter-clockwise, all in single precision.
    static Engine::Vector2 RotateBy(Engine::Vector2 v, float angleDegrees);
    // The same turn worked in double precision and written back into *v as well as returned; a is
    // in radians when bUseRadians. The pointer makes the write-back visible at the call.
    // NullReferenceException for null.
    static Engine::Vector2 RotateBy(Engine::Vector2* v, float a, bool bUseRadians = false);

    static Engine::Vector2 ToVector2(const Engine::Vector3& vector);
    static Engine::Vector3 ToVector3(const Engine::Vector2& vector);

    static Engine::Vector3 Multiply(const Engine::Vector3& vector, float scalar);
    static Engine::Vector2 Multiply(const Engine::Vector2& vector, float scalar);
    static Engine::Vector3 Multiply(const Engine::Vector3& vector, const Engine::Vector3& scalar);
    static Engine::Vector2 Multiply(const Engine::Vector2& vector, const Engine::Vector2& scalar);

    static Engine::Vector3 Add(const Engine::Vector3& vector, const Engine::Vector3& scalar);
    static Engine::Vector2 Add(const Engine::Vector2& vector, const Engine::Vector2& scalar);
    static Engine::Vector3 Add(const Engine::Vector3& vector, float scalar);
    static Engine::Vector2 Add(const Engine::Vector2& vector, float scalar);

    // Degrees to radians, as a single-precision factor.
    static constexpr float kDegToRad = 0.017453292f;
};

} // namespace Corvane::Utils
