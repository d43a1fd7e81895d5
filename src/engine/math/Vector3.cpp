/*
 * Computes lengths and unit vectors; a length of 1e-5 or less counts as no direction.
 */
#include "engine/math/Vector3.h"

#include <cmath>

namespace Engine {

namespace {
constexpr float kShortest = 1e-5f;
}

float Vector3::Magnitude() const {
    return std::sqrt(Dot(*this, *this));
}

Vector3 Vector3::Normalized() const {
    const float length = Magnitude();
    return length > kShortest ? *this * (1 / length) : zero();
}

} // namespace Engine
