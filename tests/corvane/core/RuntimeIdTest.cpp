/*
 * Checks the table that gives each event name a small number and turns numbers back into names.
 * Numbers start at one and follow the order of first use.
 */
#include "corvane/core/RuntimeId.h"

#include "engine/base/Exception.h"
#include "support/StaticsFixture.h"

#include <gtest/gtest.h>

namespace {

using Corvane::RuntimeId;

class RuntimeIdTest : public Testing::StaticsFixture {};

// The empty string is an ordinary name and takes id 3. ToString also answers "" for unknown ids,
// so an empty answer doesn't prove that an id is unused.
TEST_F(RuntimeIdTest, NamesGetIdsFromOneInFirstUseOrder) {
    struct Step {
        const char* name;
        int id;
    };
    const Step steps[] = {{"battle.start", 1}, {"battle.end", 2}, {"battle.start", 1}, {"", 3}, {"battle.end", 2}};
    for (const auto& step : steps) {
        EXPECT_EQ(RuntimeId::ToRuntimeId(step.name), step.id) << '"' << step.name << '"';
    }
    EXPECT_EQ(RuntimeId::ToString(2), "battle.end");
    EXPECT_EQ(RuntimeId::ToString(3), "");
    EXPECT_EQ(RuntimeId::ToString(99), "");
    EXPECT_EQ(RuntimeId::ToString(0), "");
}

TEST_F(RuntimeIdTest, NullNameIsRefusedAndAllotsNothing) {
    EXPECT_THROW(RuntimeId::ToRuntimeId(nullptr), Engine::ArgumentNullException);
    EXPECT_EQ(RuntimeId::ToRuntimeId("first"), 1);
}

TEST_F(RuntimeIdTest, ResetStartsOverAtOne) {
    RuntimeId::ToRuntimeId("a");
    RuntimeId::ToRuntimeId("b");
    // After the reset "b" gets 1, where it had 2 before; ids kept from earlier would now mean
    // other names.
    RuntimeId::ResetForTests();
    EXPECT_EQ(RuntimeId::ToString(1), "");
    EXPECT_EQ(RuntimeId::ToRuntimeId("b"), 1);
}

} // namespace
