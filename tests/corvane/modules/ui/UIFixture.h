/*
 * Builds the scene, the module and the scripted loader that UI tests start from. A window shown
 * through the module gets its panel from the loader, which copies a template registered with
 * AddPanel, returns null for an unknown location, or throws for one given to AddFailure. Awaited
 * loads wait in a queue until the test calls Arrive. RecordingWindow subclasses write their hooks
 * to one shared log, which UIFixture empties around each test. The order in UIFixture::SetUp
 * matters: the scene comes first, then the module, then its loader.
 */
#pragma once

#include "corvane/core/GameFrameworkException.h"
#include "corvane/modules/GameModule.h"
#include "corvane/modules/RootModule.h"
#include "corvane/modules/ui/core/UIModule.h"
#include "corvane/modules/ui/core/WindowAttribute.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/loop/PlayerLoop.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "support/StaticsFixture.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Testing {

// Every hook a window ran, as "<window>.<hook>" lines in calling order.
inline std::vector<std::string>& HookLog() {
    // Being local to an inline function, this is one vector for all the test files that include
    // the header.
    static std::vector<std::string> log;
    return log;
}

// A window that writes its hooks to the log.
class RecordingWindow : public Corvane::UIWindow {
protected:
    void ScriptGenerator() override { Note("ScriptGenerator"); }
    void BindMemberProperty() override { Note("BindMemberProperty"); }
    void RegisterEvent() override { Note("RegisterEvent"); }
    void OnCreate() override { Note("OnCreate"); }
    void OnRefresh() override { Note("OnRefresh"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnSortDepth(int depth) override { Note("OnSortDepth " + std::to_string(depth)); }
    void OnSetVisible(bool visible) override { Note(visible ? "OnSetVisible true" : "OnSetVisible false"); }

private:
    void Note(const std::string& hook) { HookLog().push_back(ShortName() + "." + hook); }
    // Tests.UI.Sample becomes Sample. Without a dot rfind gives npos, and npos + 1 wraps to 0, so
    // the whole name is kept.
    std::string ShortName() const { return WindowName().substr(WindowName().rfind('.') + 1); }
};

// Panels from templates built in code: blocking loads answer at once; awaited loads answer when the
// test lets them arrive.
class ScriptedPanelLoader final : public Corvane::IUIResourceLoader {
public:
    // A panel: a stretched rectangle with a canvas and a hit-tester, and `nested` child canvases.
    void AddPanel(const std::string& location, int nested = 0, bool withCanvas = true, int layer = 5) {
        auto panel = Engine::GameObject::CreateTemplate(location);
        Stretch(*panel->AddComponent<Engine::RectTransform>());
        if (withCanvas) {
            // Negative orders here and on the nested canvases let a test tell an order set later
            // from the template's own.
            panel->AddComponent<Engine::Canvas>()->SetSortingOrder(-7);
            panel->AddComponent<Engine::UI::GraphicRaycaster>();
        }
        panel->SetLayer(layer);
        for (int i = 0; i < nested; ++i) {
            Engine::GameObject* child = Engine::GameObject::Create("Nested" + std::to_string(i), panel->GetTransform());
            Stretch(*child->AddComponent<Engine::RectTransform>());
            child->AddComponent<Engine::Canvas>()->SetSortingOrder(-1);
            child->AddComponent<Engine::UI::GraphicRaycaster>();
            // Even children are active and odd ones not: with nested = 3, Nested1 is the inactive
            // one.
            child->SetActive(i % 2 == 0);
        }
        m_Templates[location] = std::move(panel);
    }
    void AddFailure(const std::string& location) { m_Failures.push_back(location); }

    Engine::GameObject* LoadGameObject(const std::string& location, Engine::Transform* parent) override {
        // Counts attempts, so loads that fail or find no template are included.
        ++loads;
        return Make(location, parent);
    }
    Engine::Task<Engine::GameObject*> LoadGameObjectAsync(std::string location, Engine::Transform* parent,
                                                          Engine::CancellationToken) override {
        ++loads;
        Engine::TaskCompletionSource<Engine::GameObject*> arrival;
        // The stored copy and the local one have to share one state, since Arrive completes the
        // copy while the caller awaits the task returned here. The token is not looked at, so a
        // cancelled load stays in the queue and can still arrive.
        m_Pending.push_back({location, parent, arrival});
        return arrival.Task();
    }
    // Lets the oldest awaited load of that location arrive; answers whether there was one.
    bool Arrive(const std::string& location) {
        for (auto it = m_Pending.begin(); it != m_Pending.end(); ++it) {
            if (it->location == location) {
                // Copied and erased before completion: code resumed by the result may start
                // another load, and its push_back could invalidate the iterator.
                Pending pending = *it;
                m_Pending.erase(it);
                try {
                    // Make runs now, not when the load was asked for, so templates and failures
                    // added in between count, and the parent still has to be alive.
                    pending.arrival.SetResult(Make(pending.location, pending.parent));
                } catch (...) {
                    // A failure from Make reaches whoever awaits the load instead of the caller of
                    // Arrive.
                    pending.arrival.TrySetException(std::current_exception());
                }
                return true;
            }
        }
        return false;
    }
    int Waiting() const { return static_cast<int>(m_Pending.size()); }

    int loads = 0;

private:
    struct Pending {
        std::string location;
        Engine::Transform* parent;
        Engine::TaskCompletionSource<Engine::GameObject*> arrival;
    };
    static void Stretch(Engine::RectTransform& layout) {
        // Anchors at the parent's corners with no size delta give the rectangle exactly the
        // parent's size.
        layout.SetAnchorMin({0, 0});
        layout.SetAnchorMax({1, 1});
        layout.SetSizeDelta({0, 0});
    }
    Engine::GameObject* Make(const std::string& location, Engine::Transform* parent) {
        // Failures are checked first, so a location with both a failure and a template throws.
        for (const auto& failure : m_Failures) {
            if (failure == location) {
                throw Corvane::GameFrameworkException("Failed to load GameObject at " + location + ".");
            }
        }
        const auto found = m_Templates.find(location);
        return found == m_Templates.end() ? nullptr : Engine::Object::Instantiate(found->second.get(), parent);
    }

    std::map<std::string, std::unique_ptr<Engine::GameObject>> m_Templates;
    std::vector<std::string> m_Failures;
    std::vector<Pending> m_Pending;
};

// A scene with "UIRoot" (its canvas child the instance root, a camera beside it) and the module
// reading its panels through a scripted loader.
class UIFixture : public StaticsFixture {
protected:
    void SetUp() override {
        StaticsFixture::SetUp();
        HookLog().clear();
        // Drives the module updates, the timer module's among them.
        Engine::GameObject::Create("Root")->AddComponent<Corvane::RootModule>();
        Engine::GameObject* root = Engine::GameObject::Create("UIRoot");
        canvasObject = Engine::GameObject::Create("UICanvas", root->GetTransform());
        auto* layout = canvasObject->AddComponent<Engine::RectTransform>();
        layout->SetAnchorMin({0, 0});
        layout->SetAnchorMax({1, 1});
        layout->SetSizeDelta({0, 0});
        canvasObject->AddComponent<Engine::Canvas>();
        Engine::GameObject::Create("UICamera", root->GetTransform())->AddComponent<Engine::Camera>();
        // Asked for once the objects above exist, as its instance root is the canvas child of
        // UIRoot.
        module = Corvane::UIModule::Instance();
        loader = std::make_shared<ScriptedPanelLoader>();
        Corvane::UIModule::SetResource(loader);
    }
    void TearDown() override {
        HookLog().clear();
        StaticsFixture::TearDown();
    }

    static void Frame(float seconds = 0.25f) { Engine::PlayerLoop::RunFrame(seconds); }

    template <class T>
    std::shared_ptr<T> Window() const {
        for (const auto& window : module->Windows()) {
            // Compared by full name, namespace included; the result is null when no such window is
            // listed.
            if (window->WindowName() == T::StaticType().FullName()) {
                return std::dynamic_pointer_cast<T>(window);
            }
        }
        return nullptr;
    }
    std::vector<std::string> StackNames() const {
        std::vector<std::string> names;
        // Names follow the order of the module's own list and are cut as in ShortName.
        for (const auto& window : module->Windows()) {
            names.push_back(window->WindowName().substr(window->WindowName().rfind('.') + 1));
        }
        return names;
    }

    Engine::GameObject* canvasObject = nullptr;
    std::shared_ptr<Corvane::UIModule> module;
    std::shared_ptr<ScriptedPanelLoader> loader;
};

} // namespace Testing
