/*
 * Checks that layer names and numbers convert both ways, case-sensitively, with -1 or an empty
 * string for no match.
 */
#include "engine/scene/LayerMask.h"

#include <gtest/gtest.h>

namespace {

TEST(LayerMaskTest, NamesAndMasksOfTheBuiltInLayers) {
    EXPECT_EQ(Engine::LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(Engine::LayerMask::NameToLayer("UI"), 5);
    EXPECT_EQ(Engine::LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(Engine::LayerMask::NameToLayer("ui"), -1);
    EXPECT_EQ(Engine::LayerMask::LayerToName(5), "UI");
    EXPECT_EQ(Engine::LayerMask::LayerToName(31), "");
    // Layers 0 and 5 set bits 1 and 32, giving 0b100001; the unknown name adds nothing.
    EXPECT_EQ(Engine::LayerMask::GetMask({"Default", "UI", "nothing"}), 0b100001u);
    EXPECT_TRUE(Engine::LayerMask::Contains(0b100000u, 5));
    EXPECT_FALSE(Engine::LayerMask::Contains(~0u, 32));
}

} // namespace
