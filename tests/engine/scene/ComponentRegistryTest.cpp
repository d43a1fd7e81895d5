/*
 * Checks that ComponentRegistry lists component types that can be created, under their full names,
 * and that a name stays with the type that took it first.
 */
#include "engine/scene/ComponentRegistry.h"

#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"

#include <gtest/gtest.h>

namespace {

using Engine::ComponentRegistry;
using Engine::Type;

// Defined with the component macro, which gives it a factory and so a place in the registry.
struct Made : Engine::Component {
    ENGINE_OBJECT(Made)
};
ENGINE_DEFINE_COMPONENT(Made, "Registry", Engine::Component)

struct Unmade : Engine::Component {
    ENGINE_OBJECT(Unmade)
};
// Declares no factory, so registration passes over this type.
ENGINE_DEFINE_TYPE(Unmade, Type::Class<Unmade>("Registry", "Unmade").Base<Engine::Component>())

// Another record under a name that is taken.
struct Impostor : Engine::Component {
    ENGINE_OBJECT(Impostor)
};
// Has the full name "Registry.Made" and a factory of its own, so the taken name is the only ground
// for refusing it.
ENGINE_DEFINE_TYPE(Impostor,
                   Type::Class<Impostor>("Registry", "Made").Base<Engine::Component>().Creates<Engine::Component>())

TEST(ComponentRegistryTest, ListsCreatableComponentsByFullNameFirstComeFirstServed) {
    Engine::Assembly assembly("Registry");
    assembly.Add(Made::StaticType());
    assembly.Add(Unmade::StaticType());
    // The result counts new entries: two types are offered and only Made has a factory. It relies
    // on Made not having been listed earlier in the process.
    EXPECT_EQ(ComponentRegistry::Register(assembly), 1);
    EXPECT_EQ(ComponentRegistry::Register(assembly), 0) << "listing again adds nothing";
    EXPECT_FALSE(ComponentRegistry::Register(Impostor::StaticType()));
    // Still the first type, so the refused one did not replace it.
    EXPECT_EQ(ComponentRegistry::Find("Registry.Made"), &Made::StaticType());
    EXPECT_EQ(ComponentRegistry::Find("Registry.Unmade"), nullptr) << "a type without a factory cannot be named";
    EXPECT_EQ(ComponentRegistry::Find("Registry.Missing"), nullptr);
}

} // namespace
