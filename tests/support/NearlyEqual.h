/*
 * Compares vectors and rectangles through one overloaded name, with a separate non-fatal check per
 * component, so one call can report several mismatches.
 */
#pragma once

#include "engine/loop/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <gtest/gtest.h>

namespace Testing {

// Single-precision results compared within a tolerance, component by component.
inline void ExpectNear(const Engine::Vector3& actual, const Engine::Vector3& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The default tolerance is a hundred times that of Vector3: 10.0005 against 10 passes here and
// fails there.
inline void ExpectNear(const Engine::Vector2& actual, const Engine::Vector2& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// Checks position and size, so a far edge may differ by up to twice the tolerance.
inline void ExpectNear(const Engine::Rect& actual, const Engine::Rect& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.width, expected.width, tolerance);
    EXPECT_NEAR(actual.height, expected.height, tolerance);
}

} // namespace Testing
