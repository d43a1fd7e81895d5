#pragma once

#include "corvane/modules/core/Module.h"
#include "corvane/modules/update/GlobalBehaviour.h"
#include "corvane/modules/update/IUpdateDriver.h"
#include "engine/async/Task.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjRef.h"

#include <memory>
#include <vector>

namespace Corvane::Update {

// The update driver: one persistent scene object, "[UpdateDriver]", whose GlobalBehaviour calls the
// listeners. Adds of frame listeners wait for a point of the frame loop and then list the listener
// on the component there at that moment; when there is none, the add fails through the task
// library's unobserved-failure handler. Routine calls, and adds of pause listeners, make the object
// again first when it is gone; its listeners are not carried over. After Shutdown nothing touches
// the old component, and adds still waiting come to nothing.
class UpdateDriver final : public Module, public IUpdateDriver, public std::enable_shared_from_this<UpdateDriver> {
    ENGINE_TYPE(UpdateDriver)

public:
    static constexpr const char* kEntityName = "[UpdateDriver]";

    void OnInit() override;
    // Empties the listener lists, stops the routines and destroys the driver object (at the end of
    // the frame).
    void Shutdown() override;

    void StopCoroutine(std::string_view methodName) override;
    Engine::Coroutine StartCoroutine(std::string_view methodName) override;
    Engine::Coroutine StartCoroutine(std::string_view methodName, Engine::Boxed value) override;
    Engine::Coroutine StartCoroutine(Engine::Routine routine) override;
    void StopCoroutine(const Engine::Routine& routine) override;
    void StopCoroutine(Engine::Coroutine routine) override;
    void StopAllCoroutines() override;

    using IUpdateDriver::AddFixedUpdateListener;
    using IUpdateDriver::AddLateUpdateListener;
    using IUpdateDriver::AddOnApplicationPauseListener;
    using IUpdateDriver::AddUpdateListener;
    using IUpdateDriver::RemoveFixedUpdateListener;
    using IUpdateDriver::RemoveLateUpdateListener;
    using IUpdateDriver::RemoveOnApplicationPauseListener;
    using IUpdateDriver::RemoveUpdateListener;
    void AddUpdateListener(FrameListener action) override;
    void AddFixedUpdateListener(FrameListener action) override;
    void AddLateUpdateListener(FrameListener action) override;
    void RemoveUpdateListener(const FrameListener& action) override;
    void RemoveFixedUpdateListener(const FrameListener& action) override;
    void RemoveLateUpdateListener(const FrameListener& action) override;
    void AddOnApplicationPauseListener(PauseListener action) override;
    void RemoveOnApplicationPauseListener(const PauseListener& action) override;

private:
    enum class ListenerList { Update, FixedUpdate, LateUpdate };

    // An add that waits for its point of the frame loop. A removal of the same listener, or
    // Shutdown, cancels it.
    struct PendingAdd {
        ListenerList list;
        FrameListener listener;
        bool cancelled = false;
    };

    // Makes the driver object when it is missing or destroyed (and its component when that alone is).
    void MakeEntity();

    std::shared_ptr<PendingAdd> Defer(ListenerList list, FrameListener action);
    // Cancels the latest waiting add of an equal listener to that list; answers whether there was one.
    bool CancelPendingAdd(ListenerList list, const FrameListener& action);
    void Land(const PendingAdd& add);

    static Engine::Task<> AddUpdateListenerImp(std::weak_ptr<UpdateDriver> driver, std::shared_ptr<PendingAdd> add);
    static Engine::Task<> AddFixedUpdateListenerImp(std::weak_ptr<UpdateDriver> driver,
                                                    std::shared_ptr<PendingAdd> add);
    static Engine::Task<> AddLateUpdateListenerImp(std::weak_ptr<UpdateDriver> driver, std::shared_ptr<PendingAdd> add);
    static void LandIfWanted(const std::weak_ptr<UpdateDriver>& driver, const PendingAdd& add);

    Engine::ObjRef<GlobalBehaviour> m_Behaviour;
    Engine::ObjRef<Engine::GameObject> m_Entity;
    std::vector<std::shared_ptr<PendingAdd>> m_PendingAdds;
};

} // namespace Corvane::Update
