/*
 * Checks that ObjRef acts as a handle that reads null once its object is destroyed, both for
 * objects in a scene and for plain Object subclasses. The tests take a handle, destroy the target,
 * and read the handle again. DestroyImmediate takes effect at once, while Destroy needs a
 * PlayerLoop::RunFrame before the handle changes.
 */
#include "engine/scene/ObjRef.h"

#include "engine/loop/PlayerLoop.h"
#include "engine/scene/MonoBehaviour.h"
#include "support/StaticsFixture.h"

#include <gtest/gtest.h>

namespace {

using Engine::GameObject;
using Engine::ObjRef;

struct Probe : Engine::MonoBehaviour {
    ENGINE_OBJECT(Probe)
    int value = 7;
};
ENGINE_DEFINE_TYPE(Probe, Engine::Type::Class<Probe>("Testing", "Probe").Base<Engine::MonoBehaviour>())

// An asset-like object: owned by someone else, destroyed only in name.
struct Asset : Engine::Object {
    ENGINE_OBJECT(Asset)
};
ENGINE_DEFINE_TYPE(Asset, Engine::Type::Class<Asset>("Testing", "Asset").Base<Engine::Object>())

class ObjRefTest : public Testing::StaticsFixture {};

TEST_F(ObjRefTest, ReadsNullOnceTheObjectIsDestroyed) {
    auto* probe = GameObject::Create("p")->AddComponent<Probe>();
    ObjRef<Probe> ref = probe;
    // A handle converted to a base type must follow the same object, so it has to turn null
    // together with the first.
    ObjRef<Engine::Component> base = ref;
    EXPECT_EQ(ref->value, 7);
    EXPECT_EQ(base, ObjRef<Engine::Component>(probe));

    Engine::Object::Destroy(probe->GetGameObject());
    EXPECT_TRUE(ref) << "a deferred destroy waits for the end of the frame";
    Engine::PlayerLoop::RunFrame(0.125F);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(base);
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_TRUE(ref == nullptr);
    // Access through a dead handle raises an exception instead of reading the destroyed object.
    EXPECT_THROW((void)ref->value, Engine::NullReferenceException);
    EXPECT_THROW((void)*ref, Engine::NullReferenceException);
}

TEST_F(ObjRefTest, EqualityIsIdentityAndDestroyedEqualsUnset) {
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b");
    struct Case {
        const char* what;
        ObjRef<GameObject> left, right;
        bool equal;
    };
    // Compared while both objects are alive, so a null side is one that was never set.
    const Case live[] = {
        {"same object", a, a, true},
        {"different objects", a, b, false},
        {"unset and null", ObjRef<GameObject>(), nullptr, true},
        {"set and unset", a, nullptr, false},
    };
    for (const Case& c : live) {
        EXPECT_EQ(c.left == c.right, c.equal) << c.what;
    }
    ObjRef<GameObject> destroyedA = a;
    ObjRef<GameObject> destroyedB = b;
    Engine::Object::DestroyImmediate(a);
    Engine::Object::DestroyImmediate(b);
    // These two were unequal in the table above. Once destroyed, both read null and therefore
    // compare equal, so a handle is no stable key across destruction.
    EXPECT_EQ(destroyedA, destroyedB);
    EXPECT_EQ(destroyedA, nullptr);
    EXPECT_EQ(ObjRef<GameObject>(a), nullptr) << "a handle made from a destroyed object is null";
}

TEST_F(ObjRefTest, DestroyingAnAssetMarksIt) {
    // Lives on the stack, so destroying it may mark it but must not free it. That is also why
    // IsDestroyed can still be read afterwards.
    Asset asset;
    ObjRef<Asset> ref = &asset;
    Engine::Object::Destroy(&asset);
    EXPECT_TRUE(ref);
    Engine::PlayerLoop::RunFrame(0.125F);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(asset.IsDestroyed());
    EXPECT_NO_THROW(Engine::Object::Destroy(nullptr));
    EXPECT_NO_THROW(Engine::Object::DestroyImmediate(nullptr));
}

TEST_F(ObjRefTest, CopiesAreNewObjects) {
    Asset original;
    original.SetName("texture");
    // The name is copied, but identity is not: the copy gets its own instance ID and its own
    // destroyed state, so destroying the original leaves it alive.
    Asset copy(original);
    EXPECT_EQ(copy.Name(), "texture");
    EXPECT_NE(copy.GetInstanceID(), original.GetInstanceID());
    Engine::Object::DestroyImmediate(&original);
    EXPECT_FALSE(copy.IsDestroyed());
}

} // namespace
