#include "corvane/utils/vector/VectorUtils.h"

#include "engine/base/Exception.h"

#include <cmath>

namespace Corvane::Utils {

Engine::Vector2 VectorUtils::RotateBy(Engine::Vector2 v, float angleDegrees) {
    const float theta = angleDegrees * kDegToRad;
    const float sine = std::sin(theta);
    const float cosine = std::cos(theta);
    // Turning (1, 0) by 90 degrees gives about (0, 1), since cosine is near 0 and sine near 1.
    return {v.x * cosine - v.y * sine, v.x * sine + v.y * cosine};
}

Engine::Vector2 VectorUtils::RotateBy(Engine::Vector2* v, float a, bool bUseRadians) {
    Engine::ThrowIfNull(v);
    const float theta = bUseRadians ? a : a * kDegToRad;
    const double sine = std::sin(static_cast<double>(theta));
    const double cosine = std::cos(static_cast<double>(theta));
    const double x = v->x;
    const double y = v->y;
    *v = {static_cast<float>(x * cosine - y * sine), static_cast<float>(x * sine + y * cosine)};
    return *v;
}

Engine::Vector2 VectorUtils::ToVector2(const Engine::Vector3& vector) {
    return {vector.x, vector.y};
}

Engine::Vector3 VectorUtils::ToVector3(const Engine::Vector2& vector) {
    // The vector lands on the z = 0 plane, so a z dropped by ToVector2 does not come back.
    return {vector.x, vector.y, 0};
}

Engine::Vector3 VectorUtils::Multiply(const Engine::Vector3& vector, float scalar) {
    return {vector.x * scalar, vector.y * scalar, vector.z * scalar};
}

Engine::Vector2 VectorUtils::Multiply(const Engine::Vector2& vector, float scalar) {
    return {vector.x * scalar, vector.y * scalar};
}

Engine::Vector3 VectorUtils::Multiply(const Engine::Vector3& vector, const Engine::Vector3& scalar) {
    // Component by component, neither a dot nor a cross product: (1, 2, 3) and (4, 5, 6) give (4,
    // 10, 18).
    return {vector.x * scalar.x, vector.y * scalar.y, vector.z * scalar.z};
}

Engine::Vector2 VectorUtils::Multiply(const Engine::Vector2& vector, const Engine::Vector2& scalar) {
    return {vector.x * scalar.x, vector.y * scalar.y};
}

Engine::Vector3 VectorUtils::Add(const Engine::Vector3& vector, const Engine::Vector3& scalar) {
    return {vector.x + scalar.x, vector.y + scalar.y, vector.z + scalar.z};
}

Engine::Vector2 VectorUtils::Add(const Engine::Vector2& vector, const Engine::Vector2& scalar) {
    return {vector.x + scalar.x, vector.y + scalar.y};
}

Engine::Vector3 VectorUtils::Add(const Engine::Vector3& vector, float scalar) {
    return {vector.x + scalar, vector.y + scalar, vector.z + scalar};
}

Engine::Vector2 VectorUtils::Add(const Engine::Vector2& vector, float scalar) {
    return {vector.x + scalar, vector.y + scalar};
}

} // namespace Corvane::Utils
