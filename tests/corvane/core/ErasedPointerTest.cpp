/*
 * Checks that pointers whose type has been erased convert as C++ itself would convert them: to
 * public, unambiguous bases, with the address adjusted and const never dropped. Small class
 * hierarchies supply the layouts, and the tests cover single conversions, repeated ones, null
 * pointers and shared ownership.
 */
#include "corvane/core/ErasedPointer.h"

#include <memory>
#include <utility>

#include <gtest/gtest.h>

namespace {

struct Left {
    virtual ~Left() = default;
    int left = 1;
};
struct Right {
    virtual ~Right() = default;
    int right = 2;
};
// Right is the second base, so its address inside a Both differs from that of the whole object.
struct Both : Left, Right {};

struct Root {
    virtual ~Root() = default;
};
struct ViaA : virtual Root {};
struct ViaB : virtual Root {};
struct Diamond : ViaA, ViaB {};

struct LeftOne : Left {};
struct LeftTwo : Left {};
// Holds two separate Left parts, so a conversion to Left has no single answer.
struct Ambiguous : LeftOne, LeftTwo {};
struct Plain {
    int value = 0;
};
struct Hidden : private Plain {};
struct Unrelated {};

TEST(ErasedPointerTest, ConvertsToPublicUnambiguousBasesOnly) {
    Both both;
    Diamond diamond;
    Hidden hidden;
    Ambiguous ambiguous;
    const Both constBoth;

    // Each case also checks the converted address, which differs from the original for a second
    // base or a virtual one.
    struct Case {
        const char* what;
        std::optional<const void*> got;
        std::optional<const void*> expected;
    };
    // Keeps a refused conversion (nullopt) apart from a converted pointer, and drops the type so
    // that plain addresses are compared.
    const auto as = [](auto pointer) -> std::optional<const void*> {
        if (!pointer) {
            return std::nullopt;
        }
        return static_cast<const void*>(*pointer);
    };
    // The expected addresses come from conversions the compiler makes itself. A pointer erased as
    // Left* counts as a Left, even though the object behind it is a Both.
    const Case cases[] = {
        {"own type", as(Corvane::ErasedPointer(&both).As<Both>()), &both},
        {"first base", as(Corvane::ErasedPointer(&both).As<Left>()), static_cast<Left*>(&both)},
        {"second base, adjusted", as(Corvane::ErasedPointer(&both).As<Right>()), static_cast<Right*>(&both)},
        {"virtual base", as(Corvane::ErasedPointer(&diamond).As<Root>()), static_cast<Root*>(&diamond)},
        {"through one side", as(Corvane::ErasedPointer(&diamond).As<ViaB>()), static_cast<ViaB*>(&diamond)},
        {"adds const", as(Corvane::ErasedPointer(&both).As<const Right>()), static_cast<const Right*>(&both)},
        {"derived from base", as(Corvane::ErasedPointer(static_cast<Left*>(&both)).As<Both>()), std::nullopt},
        {"ambiguous base", as(Corvane::ErasedPointer(&ambiguous).As<Left>()), std::nullopt},
        {"private base", as(Corvane::ErasedPointer(&hidden).As<Plain>()), std::nullopt},
        {"unrelated", as(Corvane::ErasedPointer(&both).As<Unrelated>()), std::nullopt},
        {"drops const", as(Corvane::ErasedPointer(&constBoth).As<Left>()), std::nullopt},
        {"empty", as(Corvane::ErasedPointer().As<Left>()), std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.got, c.expected) << c.what;
    }
}

// Where a virtual base lies from a pointer of one static type depends on the whole object, so a
// conversion learnt on one object must not be reused for another whose layout differs.
struct Shared {
    virtual ~Shared() = default;
};
struct Part : virtual Shared {};
struct Small : Part {};
struct Padded : Part {
    char pad[64] = {};
};
// Its two Part subobjects share one Shared, so the distance to it differs from one Part to the
// other.
struct Pair : Small, Padded {};

TEST(ErasedPointerTest, RepeatedConversionsFollowEachObjectsLayout) {
    Small small;
    Padded padded;
    Pair pair;
    const std::pair<Part*, Shared*> cases[] = {
        {&small, &small},
        {&padded, &padded},
        {static_cast<Small*>(&pair), &pair},
        {static_cast<Padded*>(&pair), &pair},
    };
    // Later rounds repeat conversions already made from the same static type, so a result
    // remembered from another layout would show up as a wrong address. The refused conversion must
    // stay refused as well.
    for (int round = 0; round < 3; ++round) {
        for (const auto& [part, shared] : cases) {
            const auto converted = Corvane::ErasedPointer(part).As<Shared>();
            ASSERT_TRUE(converted.has_value());
            EXPECT_EQ(*converted, shared) << "round " << round;
            EXPECT_FALSE(Corvane::ErasedPointer(part).As<Unrelated>().has_value());
        }
    }
}

TEST(ErasedPointerTest, NullConvertsLikeAnyOtherPointer) {
    Both both;
    for (int round = 0; round < 2; ++round) {
        // Right lies at an offset inside Both, yet null must stay null rather than become that
        // offset. The result is present, unlike the refused conversion to Unrelated.
        const auto converted = Corvane::ErasedPointer(static_cast<Both*>(nullptr)).As<Right>();
        ASSERT_TRUE(converted.has_value());
        EXPECT_EQ(*converted, nullptr);
        EXPECT_FALSE(Corvane::ErasedPointer(static_cast<Both*>(nullptr)).As<Unrelated>().has_value());
        // A real pointer of the same types comes between the null ones: neither may affect the
        // other's result in the next round.
        EXPECT_EQ(Corvane::ErasedPointer(&both).As<Right>(), static_cast<Right*>(&both));
    }
}

TEST(ErasedPointerTest, SharedConversionSharesOwnership) {
    auto both = std::make_shared<Both>();
    const Corvane::ErasedShared erased(both);
    const std::weak_ptr<Both> watch = both;

    std::shared_ptr<Right> right = erased.As<Right>();
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(right->right, 2);
    EXPECT_EQ(erased.As<Unrelated>(), nullptr);

    // From here erased and right own the object, and after right.reset() erased alone does, so the
    // weak pointer must not expire at either step.
    both.reset();
    EXPECT_FALSE(watch.expired()) << "the erased copy and the converted one keep the object";
    right.reset();
    EXPECT_FALSE(watch.expired());
    EXPECT_TRUE(Corvane::ErasedShared(nullptr).As<Left>() == nullptr);
}

} // namespace
