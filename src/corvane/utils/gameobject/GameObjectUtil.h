#pragma once

#include "corvane/modules/update/IUpdateDriver.h"
#include "corvane/utils/gameobject/GameCoroutine.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Coroutine.h"
#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"

#include <memory>
#include <string>
#include <string_view>

namespace Corvane::Utils {

// Routines, frame listeners and scene-object chores for game logic. Routines and listeners without
// an object of their own go to the update driver, which is created on first use. Main thread only.
class GameObjectUtil {
public:
    using FrameListener = Update::IUpdateDriver::FrameListener;

    // Null for an empty routine; else the driver's handle.
    static Engine::Coroutine StartCoroutine(Engine::Routine routine);
    // Null, starting nothing, when the component is null or destroyed.
    static std::shared_ptr<GameCoroutine> StartCoroutine(std::string name, Engine::Routine routine,
                                                         Engine::MonoBehaviour* bindBehaviour);
    // The same on the object's GameCoroutineAgent, added on first use.
    static std::shared_ptr<GameCoroutine> StartCoroutine(std::string name, Engine::Routine routine,
                                                         Engine::GameObject* bindGo);

    // The driver's routines started by that name; an empty name does nothing.
    static void StopCoroutine(std::string_view methodName);
    // Stops the recorded routine if its component still exists, then clears the handle and the
    // component. A record already stopped is left alone. NullReferenceException for a null record.
    static void StopCoroutine(const std::shared_ptr<GameCoroutine>& coroutine);
    static void StopCoroutine(const Engine::Routine& routine);
    static void StopCoroutine(Engine::Coroutine routine);
    // The driver's routines only; routines on other objects go on.
    static void StopAllCoroutines();

    static void AddUpdateListener(FrameListener listener);
    static void AddFixedUpdateListener(FrameListener listener);
    static void AddLateUpdateListener(FrameListener listener);
    static void RemoveUpdateListener(const FrameListener& listener);
    static void RemoveFixedUpdateListener(const FrameListener& listener);
    static void RemoveLateUpdateListener(const FrameListener& listener);

    // Keeps the local position, rotation and scale. A null or destroyed parent moves the object to
    // the top; a null or destroyed object is left alone.
    static void SetParent(Engine::GameObject* gameObject, Engine::GameObject* parent);
    // A new object under parent, at its origin, unturned, unscaled and on its layer; a UI one has a
    // rectangle transform. NullReferenceException for a null parent.
    static Engine::GameObject* AddChild(Engine::GameObject* parent, bool isUI = true);
    // A copy of the template placed as above. Without a parent, or when the copy fails, the copy is
    // returned as it came.
    static Engine::GameObject* AddChild(Engine::GameObject* parent, Engine::GameObject* panelTemplate,
                                        bool isUI = true);
    // Turns the object in the XY plane so that its up side faces position. A target at the object's
    // own place gives no direction and leaves it as it was.
    static void LookAt(Engine::GameObject* gameObject, const Engine::Vector3& position);

private:
    static std::shared_ptr<Update::IUpdateDriver> Driver();
    static void PlaceUnder(Engine::GameObject& child, Engine::GameObject& parent);
};

} // namespace Corvane::Utils
