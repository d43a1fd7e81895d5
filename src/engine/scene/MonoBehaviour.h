#pragma once

#include "engine/base/Boxed.h"
#include "engine/routine/Coroutine.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// The base of every scripted component. The frame loop calls the hooks below, in creation order
// within each phase; an exception escaping a hook is written to the console and the loop goes on.
// Routines run on the component while its game object is active; they stop when it is
// deactivated or destroyed.
class MonoBehaviour : public Behaviour {
    ENGINE_TYPE(MonoBehaviour)
public:
    ~MonoBehaviour() override;

    // Whether the creation step ran (it waits while the game object is inactive).
    bool IsAwake() const noexcept { return m_Awake; }
    bool IsStarted() const noexcept { return m_Started; }

    // Runs the routine to its first yield at once. A null handle, with a console error, when the
    // game object is inactive or being destroyed.
    Coroutine StartCoroutine(Routine routine);
    // A routine registered under that name, made with arg. A null handle, with a console error,
    // when there is none.
    Coroutine StartCoroutine(std::string_view methodName, Boxed arg = {});
    void StopCoroutine(Coroutine handle);
    // Stops the routines started by that name.
    void StopCoroutine(std::string_view methodName);
    // Stops the routine started from that routine object.
    void StopCoroutine(const Routine& routine);
    void StopAllCoroutines();

protected:
    MonoBehaviour() = default;
    // A copy starts its own life: no lifecycle step has run on it and no routine runs on it. It
    // keeps the routines registered by member function, not those registered as bound functions.
    MonoBehaviour(const MonoBehaviour& other);

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationQuit() {}

    // Named routines, startable by name. A factory bound to this instance (a lambda capturing
    // `this`) belongs to this instance only; register it in Awake so copies register their own.
    void RegisterRoutine(std::string name, std::function<Routine(Boxed)> factory);
    template <class C>
    requires std::derived_from<C, MonoBehaviour>
    void RegisterRoutine(std::string name, Routine (C::*method)(Boxed)) {
        AddRoutine(std::move(name), {[method](MonoBehaviour& self, Boxed arg) {
                                         return (static_cast<C&>(self).*method)(std::move(arg));
                                     },
                                     true});
    }
    template <class C>
    requires std::derived_from<C, MonoBehaviour>
    void RegisterRoutine(std::string name, Routine (C::*method)()) {
        AddRoutine(std::move(name),
                   {[method](MonoBehaviour& self, Boxed) { return (static_cast<C&>(self).*method)(); }, true});
    }

    // Handlers for native messages sent to this object by name (SendMessage). Bound functions
    // belong to this instance only, as with routines.
    void RegisterMessageHandler(std::string methodName, std::function<void(const std::string&)> handler);
    template <class C>
    requires std::derived_from<C, MonoBehaviour>
    void RegisterMessageHandler(std::string methodName, void (C::*method)(const std::string&)) {
        AddMessageHandler(
            std::move(methodName),
            {[method](MonoBehaviour& self, const std::string& text) { (static_cast<C&>(self).*method)(text); }, true});
    }

private:
    friend class Lifecycle;
    friend class MessageQueue;
    friend class RoutineScheduler;

    struct MessageHandler {
        std::function<void(MonoBehaviour&, const std::string&)> receive;
        bool copied;
    };
    void AddMessageHandler(std::string methodName, MessageHandler handler);
    // Runs the handler of that name, if any, reporting its exception; answers whether there was one.
    bool ReceiveMessage(const std::string& methodName, const std::string& text);

    struct NamedRoutine {
        std::function<Routine(MonoBehaviour&, Boxed)> make;
        bool copied; // instance-free, so copies keep it
    };
    void AddRoutine(std::string name, NamedRoutine routine);

    bool m_Awake = false;
    bool m_Started = false;
    bool m_Live = false;  // OnEnable was sent and no OnDisable since
    bool m_Dying = false; // its destruction has begun
    std::map<std::string, NamedRoutine, std::less<>> m_Routines;
    std::map<std::string, MessageHandler, std::less<>> m_MessageHandlers;
    std::vector<Coroutine> m_Coroutines; // the routines running on it
};

} // namespace Engine
