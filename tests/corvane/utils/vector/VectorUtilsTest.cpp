/*
 * Checks 2D rotation and the small conversion and arithmetic helpers of VectorUtils. Rotation has
 * two forms: one takes a vector by value and computes in float, the other takes a pointer,
 * computes in double, writes the result back and also returns it. A parameterised suite runs the
 * same angles through both within a tolerance, while separate cases compare exact results to tell
 * the precisions apart.
 */
#include "corvane/utils/vector/VectorUtils.h"

#include "engine/base/Exception.h"

#include <cmath>

#include <gtest/gtest.h>

namespace Corvane::Utils {
namespace {

using Engine::Vector2;
using Engine::Vector3;

// A float cannot hold 90 degrees in radians exactly, so the cosine comes out as a tiny non-zero
// number.
constexpr float kTolerance = 1e-6f;

struct RotateCase {
    Vector2 v;
    float degrees;
    Vector2 expected;
};

class RotateByTest : public ::testing::TestWithParam<RotateCase> {};

TEST_P(RotateByTest, TurnsCounterClockwiseByDegrees) {
    const auto& [v, degrees, expected] = GetParam();
    const Vector2 turned = VectorUtils::RotateBy(v, degrees);
    EXPECT_NEAR(turned.x, expected.x, kTolerance);
    EXPECT_NEAR(turned.y, expected.y, kTolerance);
}

TEST_P(RotateByTest, TheWriteBackFormTurnsTheSameAndStoresTheResult) {
    const auto& [v, degrees, expected] = GetParam();
    Vector2 stored = v;
    const Vector2 turned = VectorUtils::RotateBy(&stored, degrees);
    EXPECT_NEAR(turned.x, expected.x, kTolerance);
    EXPECT_NEAR(turned.y, expected.y, kTolerance);
    // Compared without a tolerance: the returned vector must be the stored one, not a wider
    // result.
    EXPECT_EQ(stored, turned);
}

// The expected vectors follow x' = x cos - y sin and y' = x sin + y cos: (0, 2) at 90 degrees
// gives (-2, 0), and (2, 0) at 45 gives 2 * 0.7071 = sqrt(2) twice.
INSTANTIATE_TEST_SUITE_P(Angles, RotateByTest,
                         ::testing::Values(RotateCase{{1, 0}, 90, {0, 1}}, RotateCase{{1, 0}, -90, {0, -1}},
                                           RotateCase{{1, 0}, 180, {-1, 0}}, RotateCase{{0, 2}, 90, {-2, 0}},
                                           RotateCase{{3, 4}, 0, {3, 4}}, RotateCase{{1, 1}, 360, {1, 1}},
                                           RotateCase{{2, 0}, 45, {std::sqrt(2.0f), std::sqrt(2.0f)}}));

// The inputs are read at run time so that the expected values come from the same maths library
// as the helper's, not from the compiler's constant folding.
TEST(VectorUtilsTest, TheSinglePrecisionFormWorksEveryStepInFloat) {
    volatile float degrees = 30;
    const float theta = degrees * 0.017453292f;
    const float sine = std::sin(theta);
    const float cosine = std::cos(theta);
    const Vector2 turned = VectorUtils::RotateBy(Vector2{0.3f, 0.7f}, degrees);
    // Exact equality holds only if the helper does the same float steps; for 30 degrees the result
    // is about (-0.0902, 0.7562).
    EXPECT_EQ(turned.x, 0.3f * cosine - 0.7f * sine);
    EXPECT_EQ(turned.y, 0.3f * sine + 0.7f * cosine);
}

TEST(VectorUtilsTest, TheWriteBackFormWorksInDoubleAndNarrowsTheResult) {
    volatile float degrees = 30;
    // The degrees are multiplied in float and only then widened; a product taken in double would
    // be a slightly different angle.
    const double theta = static_cast<double>(degrees * 0.017453292f);
    Vector2 v{0.3f, 0.7f};
    VectorUtils::RotateBy(&v, degrees);
    EXPECT_EQ(v.x, static_cast<float>(0.3f * std::cos(theta) - 0.7f * std::sin(theta)));
    EXPECT_EQ(v.y, static_cast<float>(0.3f * std::sin(theta) + 0.7f * std::cos(theta)));
}

TEST(VectorUtilsTest, TheWriteBackFormTakesRadiansWhenAsked) {
    Vector2 v{1, 0};
    // Read as degrees, 1.57 would barely turn the vector and leave x near 1.
    const Vector2 turned = VectorUtils::RotateBy(&v, static_cast<float>(M_PI / 2), true);
    EXPECT_NEAR(turned.x, 0, kTolerance);
    EXPECT_NEAR(turned.y, 1, kTolerance);
}

TEST(VectorUtilsTest, TheWriteBackFormNeedsAVector) {
    EXPECT_THROW(VectorUtils::RotateBy(nullptr, 90), Engine::NullReferenceException);
}

TEST(VectorUtilsTest, ConvertsBetweenPlaneAndSpace) {
    // Going to the plane drops z, and coming back sets it to 0, so a round trip loses depth.
    EXPECT_EQ(VectorUtils::ToVector2(Vector3{1, 2, 3}), (Vector2{1, 2}));
    EXPECT_EQ(VectorUtils::ToVector3(Vector2{1, 2}), (Vector3{1, 2, 0}));
}

TEST(VectorUtilsTest, MultipliesByAScalarOrComponentWise) {
    EXPECT_EQ(VectorUtils::Multiply(Vector3{1, 2, 3}, 2), (Vector3{2, 4, 6}));
    EXPECT_EQ(VectorUtils::Multiply(Vector2{1, -2}, 0.5f), (Vector2{0.5f, -1}));
    EXPECT_EQ(VectorUtils::Multiply(Vector3{1, 2, 3}, Vector3{4, 5, 6}), (Vector3{4, 10, 18}));
    EXPECT_EQ(VectorUtils::Multiply(Vector2{1, 2}, Vector2{-3, 4}), (Vector2{-3, 8}));
}

TEST(VectorUtilsTest, AddsAScalarToEveryComponentOrComponentWise) {
    EXPECT_EQ(VectorUtils::Add(Vector3{1, 2, 3}, 1), (Vector3{2, 3, 4}));
    EXPECT_EQ(VectorUtils::Add(Vector2{1, 2}, -1), (Vector2{0, 1}));
    EXPECT_EQ(VectorUtils::Add(Vector3{1, 2, 3}, Vector3{4, 5, 6}), (Vector3{5, 7, 9}));
    EXPECT_EQ(VectorUtils::Add(Vector2{1, 2}, Vector2{0.5f, 0.25f}), (Vector2{1.5f, 2.25f}));
}

} // namespace
} // namespace Corvane::Utils
