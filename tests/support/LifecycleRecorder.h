#pragma once

#include "engine/scene/MonoBehaviour.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Testing {

// A component that writes "tag.Hook" to a shared log for every lifecycle hook the loop calls, and
// then runs `react` (if set) with the hook's name, so a test can act from inside any hook.
// Copies (Instantiate) carry the tag and the reaction.
class LifecycleRecorder : public Engine::MonoBehaviour {
    ENGINE_COMPONENT(LifecycleRecorder)
public:
    static std::vector<std::string>& Log() {
        static std::vector<std::string> log;
        return log;
    }

    // The tag the next recorder takes, so that it is there before Awake runs.
    static std::string& NextTag() {
        static std::string tag = "?";
        return tag;
    }

    LifecycleRecorder() : tag(NextTag()) {}

    std::string tag;
    std::function<void(std::string_view hook)> react;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Note("Quit"); }

private:
    void Note(std::string_view hook) {
        Log().push_back(tag + "." + std::string(hook));
        if (react) {
            // A copy: the reaction may replace itself.
            const auto reaction = react;
            reaction(hook);
        }
    }
};

inline const Engine::Type& LifecycleRecorder::StaticType() {
    static const Engine::Type type =
        Engine::Type::Class<LifecycleRecorder>("Testing", "LifecycleRecorder").Base<Engine::MonoBehaviour>();
    return type;
}

// Adds a recorder with that tag to a new object of the same name in the active scene.
inline LifecycleRecorder* AddRecorder(const std::string& tag, Engine::GameObject* object = nullptr) {
    if (object == nullptr) {
        object = Engine::GameObject::Create(tag);
    }
    LifecycleRecorder::NextTag() = tag;
    return object->AddComponent<LifecycleRecorder>();
}

} // namespace Testing
