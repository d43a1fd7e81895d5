#include "engine/base/Type.h"

#include <gtest/gtest.h>

namespace {

struct Tag {
    int value;
};

struct Base {
    ENGINE_TYPE(Base)
};
struct Middle : Base {
    ENGINE_TYPE(Middle)
};
struct Leaf : Middle {
    ENGINE_TYPE(Leaf)
};

ENGINE_DEFINE_TYPE(Base, Engine::Type::Class<Base>("Tests", "Base").Attribute(Tag{1}))
ENGINE_DEFINE_TYPE(Middle, Engine::Type::Class<Middle>("Tests", "Middle").Base<Base>())
ENGINE_DEFINE_TYPE(Leaf, Engine::Type::Class<Leaf>("Tests", "Leaf").Base<Middle>().Attribute(Tag{3}))

TEST(TypeTest, AttributeLookupFindsTheNearestDeclarationUpTheBases) {
    EXPECT_EQ(Middle::StaticType().GetAttribute<Tag>(), nullptr) << "the own lookup stops at the type";
    ASSERT_NE(Middle::StaticType().FindAttribute<Tag>(), nullptr);
    EXPECT_EQ(Middle::StaticType().FindAttribute<Tag>()->value, 1);
    EXPECT_EQ(Leaf::StaticType().FindAttribute<Tag>()->value, 3);
    EXPECT_EQ(Leaf::StaticType().FindAttribute<int>(), nullptr);
}

} // namespace
