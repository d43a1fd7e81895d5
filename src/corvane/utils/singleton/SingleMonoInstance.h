#pragma once

#include "corvane/utils/singleton/SingleInstanceRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/ObjRef.h"
#include "engine/scene/Object.h"

#include <memory>
#include <type_traits>
#include <typeinfo>

namespace Corvane::Utils {

// The base of a scene-component singleton that lives on a scene object of its own:
// `class GameTaskUtil : public SingleMonoInstance<GameTaskUtil>`, with ENGINE_OBJECT(GameTaskUtil)
// naming the type. Main thread only.
template <class T>
class SingleMonoInstance : public Engine::MonoBehaviour {
public:
    // The stored component while it lives; else the first active one in the loaded scenes; else a new
    // one on a new top-level object named after the type ("GameTaskUtil"), kept across scene loads.
    static T* Instance() {
        Engine::ObjRef<T>& m_Instance = Stored();
        if (!m_Instance) {
            if (T* found = Engine::Object::FindObjectOfType<T>()) {
                m_Instance = found;
            } else {
                Engine::GameObject* object = Engine::GameObject::Create(Engine::TypeOf<T>().Name());
                // Adding the component runs its creation step, which already stores it.
                m_Instance = object->template AddComponent<T>();
                if (object->GetTransform()->Parent() == nullptr) {
                    Engine::Object::DontDestroyOnLoad(object);
                }
            }
        }
        return m_Instance.Get();
    }

    // The creation step. The first instance is stored, and kept across scene loads when its object is
    // top-level; a second one destroys its whole object at the end of the frame. DoAwake runs in both
    // cases.
    void Awake() final {
        static_assert(std::is_base_of_v<SingleMonoInstance<T>, T>, "T must derive from SingleMonoInstance<T>");
        T* self = static_cast<T*>(this);
        Engine::ObjRef<T>& m_Instance = Stored();
        // Instance may have found this component during a scene load, before its own creation step
        // ran: it is the instance then, not a duplicate of itself.
        if (!m_Instance || m_Instance == self) {
            m_Instance = self;
            if (GetTransform()->Parent() == nullptr) {
                DontDestroyOnLoad(GetGameObject());
            }
        } else {
            Destroy(GetGameObject());
        }
        DoAwake();
    }

protected:
    SingleMonoInstance() = default;

    virtual void DoAwake() = 0;

private:
    // Kept in the framework library rather than in a static of this template: a library built with
    // hidden visibility would otherwise hold an instance of its own.
    static Engine::ObjRef<T>& Stored() {
        static Engine::ObjRef<T>& stored = []() -> Engine::ObjRef<T>& {
            std::shared_ptr<void>& slot = SingleInstanceRegistry::Slot(typeid(T));
            if (!slot) {
                slot = std::make_shared<Engine::ObjRef<T>>();
            }
            return *static_cast<Engine::ObjRef<T>*>(slot.get());
        }();
        return stored;
    }
};

} // namespace Corvane::Utils
