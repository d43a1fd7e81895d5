#pragma once

#include "engine/scene/Object.h"

#include <memory>
#include <type_traits>

namespace Engine {

// Something attached to a game object, which owns it.
class Component : public Object {
    ENGINE_TYPE(Component)
public:
    GameObject* GetGameObject() const noexcept { return m_GameObject; }
    Transform* GetTransform() const;

    // A component shares its game object's name.
    const std::string& Name() const override;
    void SetName(std::string name) override;

    // Forwards to the game object (defined in GameObject.h).
    template <class T>
    T* GetComponent() const;

    // A fresh copy for Instantiate, not yet attached. The default creates the type through its
    // factory and copies the editor-set fields its type declares; ENGINE_COMPONENT gives a full
    // copy instead. NotSupportedException when neither is possible.
    virtual std::shared_ptr<Component> Clone() const;

protected:
    Component() = default;
    Component(const Component& other) : Object(other) {}

private:
    friend class GameObject;

    GameObject* m_GameObject = nullptr;
};

} // namespace Engine

// In the body of a copyable component: the type record, and a Clone made by its copy constructor.
#define ENGINE_COMPONENT(Class)                                                                                        \
    ENGINE_OBJECT(Class)                                                                                               \
    std::shared_ptr<::Engine::Component> Clone() const override {                                                      \
        return std::make_shared<Class>(*this);                                                                         \
    }
