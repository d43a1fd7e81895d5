#pragma once

#include "engine/base/ObjectLife.h"
#include "engine/base/Type.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Component;
class GameObject;
class Transform;

// The base of everything the engine owns and can destroy: game objects, components and assets.
// Destruction is separate from freeing: a destroyed object answers IsDestroyed() and reads as null
// through ObjRef at once, while its memory is given back at a safe point (the end of the frame), so
// a raw pointer held during the current callback stays readable.
class Object {
public:
    virtual ~Object();
    Object& operator=(const Object&) = delete;

    virtual const Type& GetType() const = 0;
    static const Type& StaticType();

    int GetInstanceID() const noexcept { return m_InstanceID; }
    virtual const std::string& Name() const { return m_Name; }
    virtual void SetName(std::string name) { m_Name = std::move(name); }

    // True once destruction took effect (not while a deferred Destroy is pending).
    bool IsDestroyed() const noexcept { return !m_Life->alive; }
    // What ObjRef and delegates bound to the object watch.
    std::shared_ptr<const ObjectLife> Life() const noexcept { return m_Life; }

    // Deferred to the end of the frame, in call order; null and destroyed objects are ignored.
    static void Destroy(Object* obj);
    static void DestroyImmediate(Object* obj);
    // Moves a top-level game object (or a component's) to the scene that survives scene loads.
    static void DontDestroyOnLoad(Object* obj);

    // The first component of type T on an object active in a loaded scene (the persistent one
    // included), in creation order; T may be an interface a component implements.
    template <class T>
    static T* FindObjectOfType() {
        return dynamic_cast<T*>(FindFirstLoadedComponent(&IsA<T>));
    }
    template <class T>
    static std::vector<T*> FindObjectsOfType() {
        std::vector<T*> found;
        for (Object* object : FindLoadedComponents(&IsA<T>)) {
            found.push_back(dynamic_cast<T*>(object));
        }
        return found;
    }

    // A deep copy of the tree (a scene object or a template) placed under parent, or at the top of
    // the active scene; the copies keep the originals' names, and references between objects of
    // the tree point at the copies. The creation steps then run on the copies (not under a template
    // parent). ArgumentNullException for a null or destroyed original.
    static GameObject* Instantiate(GameObject* original, Transform* parent = nullptr);
    // While set, Instantiate makes nothing and answers null, as an engine that failed would.
    static void SetInstantiateRefusedForTests(bool refused);

protected:
    explicit Object(std::string name = {});
    // A copy is a new object: its own instance id and life; only the name is carried over.
    Object(const Object& other);

private:
    friend class World;

    using Predicate = bool (*)(const Object*);
    template <class T>
    static bool IsA(const Object* object) {
        return dynamic_cast<const T*>(object) != nullptr;
    }
    static Object* FindFirstLoadedComponent(Predicate matches);
    static std::vector<Object*> FindLoadedComponents(Predicate matches);

    void MarkDestroyed() noexcept { m_Life->alive = false; }

    int m_InstanceID;
    std::string m_Name;
    std::shared_ptr<ObjectLife> m_Life;
};

} // namespace Engine
