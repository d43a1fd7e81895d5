#pragma once

#include "engine/base/Boxed.h"
#include "engine/base/Delegate.h"
#include "engine/base/Type.h"
#include "engine/routine/Coroutine.h"
#include "engine/routine/Routine.h"

#include <string_view>

namespace Corvane::Update {

// The frame loop for code that owns no scene object: listeners of the frame's update (scaled delta
// time), the fixed step (its length), the late update (scaled delta time) and the application's
// pause notice, and a host for frame-stepped routines. Main thread only.
class IUpdateDriver {
    ENGINE_TYPE(IUpdateDriver)

public:
    using FrameListener = Engine::Action<float>;
    using PauseListener = Engine::Action<bool>;

    virtual ~IUpdateDriver() = default;

    // An empty name does nothing.
    virtual void StopCoroutine(std::string_view methodName) = 0;
    virtual Engine::Coroutine StartCoroutine(std::string_view methodName) = 0;
    virtual Engine::Coroutine StartCoroutine(std::string_view methodName, Engine::Boxed value) = 0;
    // An empty routine gives null.
    virtual Engine::Coroutine StartCoroutine(Engine::Routine routine) = 0;
    virtual void StopCoroutine(const Engine::Routine& routine) = 0;
    virtual void StopCoroutine(Engine::Coroutine routine) = 0;
    virtual void StopAllCoroutines() = 0;

    // Listed from the start of the next update phase, where the frame's update listeners are called.
    virtual void AddUpdateListener(FrameListener action) = 0;
    // Listed from the end of the next early update, before the frame's fixed steps.
    virtual void AddFixedUpdateListener(FrameListener action) = 0;
    // Listed from the start of the next update phase.
    virtual void AddLateUpdateListener(FrameListener action) = 0;
    // Removals take effect at once; a listener whose add is still waiting is never listed.
    virtual void RemoveUpdateListener(const FrameListener& action) = 0;
    virtual void RemoveFixedUpdateListener(const FrameListener& action) = 0;
    virtual void RemoveLateUpdateListener(const FrameListener& action) = 0;
    virtual void AddOnApplicationPauseListener(PauseListener action) = 0;
    virtual void RemoveOnApplicationPauseListener(const PauseListener& action) = 0;

    // The same operations for a member function bound to the object in one call, as in
    // AddUpdateListener(this, &Hud::Tick).
    template <class C, Engine::MethodOf<C> M>
    void AddUpdateListener(C* object, M method) {
        AddUpdateListener(FrameListener(object, method));
    }
    template <class C, Engine::MethodOf<C> M>
    void AddFixedUpdateListener(C* object, M method) {
        AddFixedUpdateListener(FrameListener(object, method));
    }
    template <class C, Engine::MethodOf<C> M>
    void AddLateUpdateListener(C* object, M method) {
        AddLateUpdateListener(FrameListener(object, method));
    }
    template <class C, Engine::MethodOf<C> M>
    void RemoveUpdateListener(C* object, M method) {
        RemoveUpdateListener(FrameListener(object, method));
    }
    template <class C, Engine::MethodOf<C> M>
    void RemoveFixedUpdateListener(C* object, M method) {
        RemoveFixedUpdateListener(FrameListener(object, method));
    }
    template <class C, Engine::MethodOf<C> M>
    void RemoveLateUpdateListener(C* object, M method) {
        RemoveLateUpdateListener(FrameListener(object, method));
    }
    template <class C, Engine::MethodOf<C> M>
    void AddOnApplicationPauseListener(C* object, M method) {
        AddOnApplicationPauseListener(PauseListener(object, method));
    }
    template <class C, Engine::MethodOf<C> M>
    void RemoveOnApplicationPauseListener(C* object, M method) {
        RemoveOnApplicationPauseListener(PauseListener(object, method));
    }
};

} // namespace Corvane::Update
