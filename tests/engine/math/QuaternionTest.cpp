/*
 * Checks Quaternion by what it does to vectors: a turn must carry one direction onto another, and
 * its inverse must undo it.
 */
#include "engine/math/Quaternion.h"

#include "support/NearlyEqual.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

using Testing::ExpectNear;

struct TurnCase {
    Vector3 from;
    Vector3 to;
};

class FromToRotationTest : public ::testing::TestWithParam<TurnCase> {};

TEST_P(FromToRotationTest, TakesOneDirectionOntoTheOther) {
    const auto& [from, to] = GetParam();
    // Both sides are normalized because a rotation keeps length, so {0, 3, 0} can only be compared
    // as a direction.
    ExpectNear(Quaternion::FromToRotation(from, to) * from.Normalized(), to.Normalized());
}

// Opposite pairs such as up and {0, -1, 0} are the hard case: their cross product is zero and
// gives no axis, so one has to be chosen. Up with {0, 3, 0} is parallel and needs no turn.
INSTANTIATE_TEST_SUITE_P(Directions, FromToRotationTest,
                         ::testing::Values(TurnCase{Vector3::up(), {1, 0, 0}}, TurnCase{Vector3::up(), {1, 1, 0}},
                                           TurnCase{Vector3::up(), {0, -1, 0}}, TurnCase{Vector3::up(), {0, 3, 0}},
                                           TurnCase{{1, 0, 0}, {-1, 0, 0}}, TurnCase{{1, 2, 3}, {-3, 0, 1}}));

TEST(QuaternionTest, NoDirectionGivesNoTurn) {
    // A zero vector cannot be normalized, so the result must be exactly the identity rather than
    // NaN components.
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::up(), Vector3::zero()), Quaternion::identity());
}

TEST(QuaternionTest, TheInverseUndoesATurn) {
    const Quaternion turn = Quaternion::FromToRotation(Vector3::up(), {1, 1, 0});
    ExpectNear(Quaternion::Inverse(turn) * (turn * Vector3{1, 2, 3}), {1, 2, 3});
    ExpectNear((turn * Quaternion::Inverse(turn)) * Vector3{1, 2, 3}, {1, 2, 3});
}

} // namespace
} // namespace Engine
