/*
 * Carries a window from load to destruction. InternalLoad stores the callback and user data and
 * starts LoadPanel, which gets the panel at once or after a wait and hands it to Handle_Completed;
 * that collects the canvases and raycasters, marks the window prepared and calls the callback.
 * Depth, visibility and hit testing work on those collected references, so they do nothing before
 * the panel arrives. InternalCreate then runs the set-up hooks once, and InternalDestroy ends the
 * cycle, also for a panel that is still loading.
 */
#include "corvane/modules/ui/core/UIWindow.h"

#include "corvane/core/GameFrameworkException.h"
#include "corvane/modules/GameModule.h"
#include "corvane/modules/ui/core/UIModule.h"
#include "engine/assets/Resources.h"
#include "engine/render/Renderer.h"

namespace Corvane {

ENGINE_DEFINE_TYPE(UIWindow, Engine::Type::Class<UIWindow>("Corvane", "UIWindow").Base<UIBase>())

Engine::Transform* UIWindow::transform() const {
    Engine::GameObject* panel = _panel.Get();
    return panel != nullptr ? panel->GetTransform() : nullptr;
}

Engine::RectTransform* UIWindow::rectTransform() const {
    return dynamic_cast<Engine::RectTransform*>(transform());
}

void UIWindow::Init(std::string name, int layer, bool fullScreen, std::string assetName, bool fromResources,
                    int hideTimeToClose) {
    m_WindowName = std::move(name);
    m_WindowLayer = layer;
    m_FullScreen = fullScreen;
    m_AssetName = std::move(assetName);
    m_FromResources = fromResources;
    m_HideTimeToClose = hideTimeToClose;
}

int UIWindow::Depth() const {
    const Engine::Canvas* canvas = _canvas.Get();
    return canvas != nullptr ? canvas->sortingOrder() : 0;
}

void UIWindow::SetDepth(int depth) {
    Engine::Canvas* canvas = _canvas.Get();
    if (canvas == nullptr || canvas->sortingOrder() == depth) {
        return;
    }
    canvas->SetSortingOrder(depth);
    // For depth 2100 and two nested canvases, the root gets 2100 and the nested ones 2105 and
    // 2110, in list order.
    int order = depth;
    for (const auto& nested : _childCanvas) {
        // The list is gathered from the panel itself, so it can hold the root canvas, which must
        // keep its own order and use up no step.
        if (Engine::Canvas* child = nested.Get(); child != nullptr && child != canvas) {
            order += kNestedCanvasStep;
            child->SetSortingOrder(order);
        }
    }
    // Before InternalCreate the subclass is not set up, so its hook is withheld.
    if (_isCreate) {
        OnSortDepth(depth);
    }
}

bool UIWindow::Visible() const {
    const Engine::Canvas* canvas = _canvas.Get();
    return canvas != nullptr && canvas->GetGameObject()->Layer() == UIModule::kWindowShowLayer;
}

void UIWindow::SetVisible(bool visible) {
    Engine::Canvas* canvas = _canvas.Get();
    if (canvas == nullptr) {
        return;
    }
    const int layer = visible ? UIModule::kWindowShowLayer : UIModule::kWindowHideLayer;
    if (canvas->GetGameObject()->Layer() == layer) {
        return;
    }
    canvas->GetGameObject()->SetLayer(layer);
    for (const auto& nested : _childCanvas) {
        if (Engine::Canvas* child = nested.Get()) {
            child->GetGameObject()->SetLayer(layer);
        }
    }
    // Hiding only changes layers and leaves the objects active, so hit testing has to be switched
    // separately.
    SetInteractable(visible);
    if (_isCreate) {
        OnSetVisible(visible);
    }
}

bool UIWindow::Interactable() const {
    const Engine::UI::GraphicRaycaster* raycaster = _raycaster.Get();
    return raycaster != nullptr && raycaster->Enabled();
}

void UIWindow::SetInteractable(bool interactable) {
    Engine::UI::GraphicRaycaster* raycaster = _raycaster.Get();
    if (raycaster == nullptr) {
        return;
    }
    raycaster->SetEnabled(interactable);
    for (const auto& nested : _childRaycaster) {
        if (Engine::UI::GraphicRaycaster* child = nested.Get()) {
            child->SetEnabled(interactable);
        }
    }
}

void UIWindow::InternalLoad(std::string location, PrepareCallback prepareCallback, bool isAsync, UserDatas userDatas) {
    _prepareCallback = std::move(prepareCallback);
    userDataList = std::move(userDatas);
    LoadPanel(std::static_pointer_cast<UIWindow>(shared_from_this()), std::move(location), isAsync).Forget();
}

// Static and given a shared pointer, so that the coroutine keeps the window alive while it waits,
// even if the stack drops it meanwhile.
Engine::Task<void> UIWindow::LoadPanel(std::shared_ptr<UIWindow> self, std::string location, bool isAsync) {
    Engine::Transform* root = UIModule::UIRoot();
    Engine::GameObject* panel = nullptr;
    // This path loads at once whatever isAsync says, and needs no panel loader.
    if (self->m_FromResources) {
        panel = Engine::Object::Instantiate(Engine::Resources::Load<Engine::GameObject>(location), root);
    } else {
        // The local pointer keeps the loader alive across the wait, even if SetResource replaces
        // it.
        const std::shared_ptr<IUIResourceLoader> loader = UIModule::Resource();
        if (!loader) {
            throw GameFrameworkException("Cannot load the panel " + location + " of window " + self->m_WindowName +
                                         ": there is no panel loader, since the scene has no \"UIRoot\".");
        }
        if (isAsync) {
            panel = co_await loader->LoadGameObjectAsync(location, root);
        } else {
            panel = loader->LoadGameObject(location, root);
        }
    }
    self->Handle_Completed(panel);
}

void UIWindow::Handle_Completed(Engine::GameObject* panel) {
    // Without a panel the window stays unprepared, load-done stays false and the callback is not
    // called.
    if (panel == nullptr || panel->IsDestroyed()) {
        return;
    }
    m_IsLoadDone = true;
    // The window was closed during the load, so nothing else would remove the late panel from
    // under the root.
    if (m_IsDestroyed) {
        Engine::Object::Destroy(panel);
        return;
    }
    panel->SetName(m_ShortName);
    _panel = panel;
    panel->GetTransform()->SetLocalPosition(Engine::Vector3::zero());
    SetGameObject(panel);
    _canvas = panel->GetComponent<Engine::Canvas>();
    if (!_canvas) {
        throw GameFrameworkException("Not found Canvas in panel " + m_WindowName);
    }
    _canvas->SetOverrideSorting(true);
    _canvas->SetSortingOrder(0);
    _canvas->SetSortingLayerName(Engine::Renderer::kDefaultSortingLayer);
    _raycaster = panel->GetComponent<Engine::UI::GraphicRaycaster>();
    _childCanvas.clear();
    for (Engine::Canvas* canvas : panel->GetComponentsInChildren<Engine::Canvas>(true)) {
        _childCanvas.emplace_back(canvas);
    }
    _childRaycaster.clear();
    for (Engine::UI::GraphicRaycaster* raycaster : panel->GetComponentsInChildren<Engine::UI::GraphicRaycaster>(true)) {
        _childRaycaster.emplace_back(raycaster);
    }
    // Must precede the callback: a TryInvoke from inside it would otherwise only store its own
    // callback, for a load that has already finished.
    SetIsPrepare(true);
    if (_prepareCallback) {
        // A copy: the callback may show this window again, which replaces the stored one.
        const PrepareCallback callback = _prepareCallback;
        callback(*this);
    }
}

void UIWindow::InternalCreate() {
    if (_isCreate) {
        return;
    }
    // Set before the hooks, so that a nested call returns early and depth or visibility changes
    // made by a hook reach the subclass.
    _isCreate = true;
    ScriptGenerator();
    BindMemberProperty();
    RegisterEvent();
    OnCreate();
}

bool UIWindow::InternalUpdate() {
    // A window has nothing of its own to do each frame yet.
    return false;
}

void UIWindow::CancelHideToCloseTimer() {
    m_IsHide = false;
    if (m_HideTimerId > 0) {
        GameModule::Timer()->RemoveTimer(m_HideTimerId);
        m_HideTimerId = 0;
    }
}

void UIWindow::TryInvoke(PrepareCallback prepareCallback, UserDatas userDatas) {
    CancelHideToCloseTimer();
    userDataList = std::move(userDatas);
    if (IsPrepare()) {
        if (prepareCallback) {
            prepareCallback(*this);
        }
    } else {
        // The load is still running: the new callback replaces the stored one, and
        // Handle_Completed calls it when the panel arrives.
        _prepareCallback = std::move(prepareCallback);
    }
}

void UIWindow::InternalDestroy(bool isShutDown) {
    // Cleared first, so that depth or visibility changes during the teardown call no hooks.
    _isCreate = false;
    RemoveAllUIEvent();
    _prepareCallback = nullptr;
    // The panel is destroyed only after this call, so teardown code can still reach it through
    // transform().
    CallDestroy();
    if (Engine::GameObject* panel = _panel.Get()) {
        Engine::Object::Destroy(panel);
        _panel = nullptr;
    }
    m_IsDestroyed = true;
    if (!isShutDown) {
        CancelHideToCloseTimer();
    }
}

} // namespace Corvane
