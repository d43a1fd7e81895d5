#include "engine/math/Quaternion.h"

#include <cmath>

namespace Engine {

namespace {

constexpr float kParallel = 1e-6f;

// Any unit vector at right angles to v, for the half turn between opposite directions.
Vector3 Perpendicular(const Vector3& v) {
    const Vector3 axis = Vector3::Cross({1, 0, 0}, v);
    return Vector3::Dot(axis, axis) > kParallel ? axis.Normalized() : Vector3::Cross({0, 1, 0}, v).Normalized();
}

} // namespace

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 a = from.Normalized();
    const Vector3 b = to.Normalized();
    if (a == Vector3::zero() || b == Vector3::zero()) {
        return identity();
    }
    const float cosine = Vector3::Dot(a, b);
    if (cosine < -1 + kParallel) {
        const Vector3 axis = Perpendicular(a);
        return {axis.x, axis.y, axis.z, 0};
    }
    // Half-way quaternion: (a × b, 1 + a·b), normalised.
    const Vector3 axis = Vector3::Cross(a, b);
    const float w = 1 + cosine;
    const float length = std::sqrt(Vector3::Dot(axis, axis) + w * w);
    return {axis.x / length, axis.y / length, axis.z / length, w / length};
}

Quaternion operator*(const Quaternion& a, const Quaternion& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Vector3 operator*(const Quaternion& rotation, const Vector3& point) {
    // v' = v + 2w(u × v) + 2u × (u × v), with u the vector part.
    const Vector3 u{rotation.x, rotation.y, rotation.z};
    const Vector3 t = Vector3::Cross(u, point) * 2;
    return point + t * rotation.w + Vector3::Cross(u, t);
}

} // namespace Engine
