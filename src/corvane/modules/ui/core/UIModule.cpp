/*
 * Keeps the open windows in m_UIStack, ordered from bottom to top by layer, and drives them
 * through show, hide and close. A show looks the window up by its full type name: a known one is
 * raised and reused, a new one is created, pushed and loaded, with a callback that leads to
 * OnWindowPrepare. There, and after a close, depths are renumbered within the layer and visibility
 * is worked out from the top down. Hiding starts a timer that ends in the same close path. Window
 * hooks can call back into the module, so several loops work on copies of the stack.
 */
#include "corvane/modules/ui/core/UIModule.h"

#include "corvane/core/GameFrameworkException.h"
#include "corvane/modules/GameModule.h"
#include "corvane/modules/ui/core/WindowAttribute.h"
#include "corvane/modules/ui/res/UIResourceLoader.h"
#include "engine/async/NextFrameAwaiter.h"
#include "engine/loop/Screen.h"
#include "engine/loop/Time.h"
#include "engine/scene/LayerMask.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Corvane {
namespace {

std::shared_ptr<IUIResourceLoader>& Loader() {
    static std::shared_ptr<IUIResourceLoader> loader;
    return loader;
}

// How long an awaited show waits for its panel, in seconds of scaled time.
constexpr float kAwaitSeconds = 60;

// Toward zero to a whole number; what no int can hold (NaN, infinities, huge values) counts as 0.
float Truncate(float value) {
    const float whole = std::trunc(value);
    const bool fits = whole >= static_cast<float>(std::numeric_limits<int>::min()) &&
                      whole <= static_cast<float>(std::numeric_limits<int>::max());
    return fits ? static_cast<float>(static_cast<int>(whole)) : 0.0f;
}

} // namespace

ENGINE_DEFINE_TYPE(IUIModule, Engine::Type::Interface<IUIModule>("Corvane", "IUIModule"))
ENGINE_DEFINE_TYPE(
    UIModule,
    Engine::Type::Class<UIModule>("Corvane", "UIModule").Base<IUIModule>().Base<IUpdateModule>().Creates<IUIModule>())

UIModule::UIModule() {
    m_UIStack.reserve(128);
}

Engine::Transform* UIModule::UIRoot() {
    return Instance()->Root();
}

std::shared_ptr<IUIResourceLoader> UIModule::Resource() {
    return Loader();
}

void UIModule::SetResource(std::shared_ptr<IUIResourceLoader> loader) {
    Loader() = std::move(loader);
}

void UIModule::ResetForTests() {
    Loader().reset();
}

Engine::Rect UIModule::GetSafeAreaRect() {
    Instance();
    return Engine::Screen::safeArea();
}

// The result is in screen pixels from the lower-left corner. A 1125 by 2436 portrait screen gives
// about y 102 and height 2202; turned to landscape it gives about x 132, y 63, width 2172 and
// height 1062.
Engine::Rect UIModule::GetSimulateNotchScreenRect() {
    const auto width = static_cast<float>(Engine::Screen::width());
    const auto height = static_cast<float>(Engine::Screen::height());
    if (Engine::Screen::height() > Engine::Screen::width()) {
        return {0.0f * width, 0.0418719202f * height, 1.0f * width, 0.903940916f * height};
    }
    return {0.0541871935f * width, 0.0560000017f * height, 0.891625643f * width, 0.944000006f * height};
}

void UIModule::ApplyScreenSafeRect(const Engine::Rect& safeRect) {
    Engine::Transform* root = Instance()->Root();
    if (root == nullptr) {
        return;
    }
    const auto* scaler = root->GetGameObject()->GetComponentInParent<Engine::UI::CanvasScaler>(true);
    if (scaler != nullptr) {
        ApplyScreenSafeRect(*root, *scaler, safeRect);
    }
}

void UIModule::SimulateIPhoneXNotchScreen() {
    ApplyScreenSafeRect(GetSimulateNotchScreenRect());
}

void UIModule::ApplyScreenSafeRect(Engine::Transform& root, const Engine::UI::CanvasScaler& canvasScaler,
                                   const Engine::Rect& safeRect) {
    auto* layout = dynamic_cast<Engine::RectTransform*>(&root);
    if (layout == nullptr) {
        return;
    }
    const Engine::Vector2 reference = canvasScaler.referenceResolution();
    // Converts screen pixels to reference units, separately per axis. With a reference height of
    // 1000 on a 2000 pixel screen, ky is 0.5, so a safe y of 101 becomes 50 and a height of 1799
    // becomes 899.
    const float kx = reference.x / static_cast<float>(Engine::Screen::width());
    const float ky = reference.y / static_cast<float>(Engine::Screen::height());
    const float ox = Truncate(safeRect.x * kx);
    const float oy = Truncate(safeRect.y * ky);
    const float sw = Truncate(safeRect.width * kx);
    const float sh = Truncate(safeRect.height * ky);
    layout->SetOffsetMin({ox, oy});
    // The upper offsets are negative because they point inward from the upper-right anchor. In the
    // example above the top offset is -((1000 - 899) - 50) = -51, so the fractions cut off end up
    // in the top margin.
    layout->SetOffsetMax({-((reference.x - sw) - ox), -((reference.y - sh) - oy)});
}

void UIModule::OnInit() {
    Engine::GameObject* root = Engine::GameObject::Find("UIRoot");
    // Without the scene object the module stays without an instance root and camera, and no loader
    // is installed here.
    if (root == nullptr) {
        return;
    }
    Engine::Canvas* canvas = root->GetComponentInChildren<Engine::Canvas>();
    if (canvas == nullptr) {
        throw GameFrameworkException(
            "The scene object \"UIRoot\" holds no active canvas, so the UI has no instance root for its panels.");
    }
    m_InstanceRoot = canvas->GetTransform();
    m_UICamera = root->GetComponentInChildren<Engine::Camera>();
    SetResource(std::make_shared<UIResourceLoader>());
    Engine::Transform* kept = m_InstanceRoot->Parent() != nullptr ? m_InstanceRoot->Parent() : m_InstanceRoot.Get();
    // Only a root object can be kept across scene loads, so the topmost ancestor is passed rather
    // than the canvas itself.
    Engine::Object::DontDestroyOnLoad(kept->Root()->GetGameObject());
    m_InstanceRoot->GetGameObject()->SetLayer(Engine::LayerMask::NameToLayer("UI"));
}

void UIModule::OnRelease() {
    // Windows are destroyed while the instance root still exists. The root's parent object goes
    // afterwards; an instance root without a parent is left in place.
    CloseAll(true);
    if (Engine::Transform* root = m_InstanceRoot.Get(); root != nullptr && root->Parent() != nullptr) {
        Engine::Object::Destroy(root->Parent()->GetGameObject());
    }
}

std::shared_ptr<UIWindow> UIModule::CreateInstance(const Engine::Type& type) {
    std::shared_ptr<UIWindow> window = type.CreateAs<UIWindow>();
    if (!window) {
        throw GameFrameworkException("Window " + type.FullName() + " create instance failed.");
    }
    window->m_ShortName = type.Name();
    // An attribute on the class decides layer, full-screen flag, asset and hide time. Without one
    // the window goes to the UI layer, answers FullScreen itself, loads the asset named like its
    // class and gets a hide time of 10.
    if (const auto* attribute = type.FindAttribute<WindowAttribute>()) {
        const std::string assetName = attribute->Location.IsNullOrEmpty() ? type.Name() : *attribute->Location;
        window->Init(type.FullName(), attribute->WindowLayer, attribute->FullScreen, assetName,
                     attribute->FromResources, attribute->HideTimeToClose);
    } else {
        window->Init(type.FullName(), static_cast<int>(UILayer::UI), window->FullScreen(), type.Name(), false, 10);
    }
    return window;
}

UIWindow::PrepareCallback UIModule::PrepareCallback() {
    // The callback holds the module weakly, so a pending load does not keep it alive, and a load
    // that ends after the module is gone does nothing here.
    return [module = std::weak_ptr<UIModule>(Instance())](UIWindow& window) {
        if (const auto self = module.lock()) {
            self->OnWindowPrepare(window);
        }
    };
}

std::shared_ptr<UIWindow> UIModule::ShowUIImp(const Engine::Type& type, bool isAsync, UserDatas& userDatas) {
    std::shared_ptr<UIWindow> window;
    // The user data are moved from only when a window is found; after a false result they are
    // still intact for the load below.
    if (TryGetWindow(type.FullName(), window, userDatas)) {
        return window;
    }
    window = CreateInstance(type);
    // Pushed before loading, because OnWindowPrepare assigns depth and visibility by walking the
    // stack and would pass over a window that is not in it.
    Push(window);
    window->InternalLoad(window->AssetName(), PrepareCallback(), isAsync, std::move(userDatas));
    return window;
}

void UIModule::ShowUIAsync(const Engine::Type& type, UserDatas userDatas) {
    ShowUIImp(type, true, userDatas);
}

void UIModule::ShowUI(const Engine::Type& type, UserDatas userDatas) {
    ShowUIImp(type, false, userDatas);
}

Engine::Task<std::shared_ptr<UIWindow>> UIModule::ShowUIAsyncAwait(const Engine::Type& type, UserDatas userDatas) {
    return ShowUIAwaitImp(std::static_pointer_cast<UIModule>(Instance()), &type, std::move(userDatas));
}

// A coroutine that takes the module and the user data by value, so both live in its frame across
// the waits. The type is held by pointer and must outlive the task.
Engine::Task<std::shared_ptr<UIWindow>> UIModule::ShowUIAwaitImp(std::shared_ptr<UIModule> self,
                                                                 const Engine::Type* type, UserDatas userDatas) {
    std::shared_ptr<UIWindow> window;
    // A window already in the stack is handed back at once, without the wait below.
    if (self->TryGetWindow(type->FullName(), window, userDatas)) {
        co_return window;
    }
    window = self->ShowUIImp(*type, true, userDatas);
    float time = 0;
    while (!window->IsLoadDone()) {
        // Time is added before each wait. While the scaled delta is 0 the limit does not advance,
        // and the loop goes on until the load is done. On timeout the window is still returned and
        // stays in the stack.
        time += Engine::Time::deltaTime();
        if (time > kAwaitSeconds) {
            break;
        }
        co_await Engine::NextFrame();
    }
    co_return window;
}

bool UIModule::TryGetWindow(const std::string& windowName, std::shared_ptr<UIWindow>& window, UserDatas& userDatas) {
    window = GetWindow(windowName);
    if (!window) {
        return false;
    }
    // Taking the window out and pushing it again raises it to the top of its layer. Pop has to
    // come first, since Push throws on a name that is already in the stack.
    Pop(window);
    Push(window);
    window->TryInvoke(PrepareCallback(), std::move(userDatas));
    return true;
}

// Keeps the stack sorted by layer, with the newest window on top of its own layer. For layers 0,
// 1, 1, 3 a new 1 goes after the second 1, a new 2 goes to the same place as the nearest lower
// layer ends there, and a new -1 goes to the bottom.
void UIModule::Push(const std::shared_ptr<UIWindow>& window) {
    if (IsContains(window->WindowName())) {
        throw GameFrameworkException("Window " + window->WindowName() + " is exist.");
    }
    const int layer = window->WindowLayer();
    const auto sameLayer = std::find_if(m_UIStack.rbegin(), m_UIStack.rend(),
                                        [layer](const auto& other) { return other->WindowLayer() == layer; });
    auto below = sameLayer;
    if (below == m_UIStack.rend()) {
        below = std::find_if(m_UIStack.rbegin(), m_UIStack.rend(),
                             [layer](const auto& other) { return other->WindowLayer() < layer; });
    }
    // The reverse iterator's base is one past the window found, or the bottom when none was.
    m_UIStack.insert(below.base(), window);
}

void UIModule::Pop(const std::shared_ptr<UIWindow>& window) {
    const auto found = std::find(m_UIStack.begin(), m_UIStack.end(), window);
    if (found != m_UIStack.end()) {
        m_UIStack.erase(found);
    }
}

std::shared_ptr<UIWindow> UIModule::GetWindow(const std::string& windowName) const {
    const auto found = std::find_if(m_UIStack.begin(), m_UIStack.end(),
                                    [&windowName](const auto& window) { return window->WindowName() == windowName; });
    return found != m_UIStack.end() ? *found : nullptr;
}

bool UIModule::IsContains(const std::string& windowName) const {
    return GetWindow(windowName) != nullptr;
}

// Depth is set before the create and refresh steps run. Visibility comes last, so it is worked out
// on the stack as those steps leave it.
void UIModule::OnWindowPrepare(UIWindow& window) {
    OnSortWindowDepth(window.WindowLayer());
    window.InternalCreate();
    window.InternalRefresh();
    OnSetWindowVisible();
}

void UIModule::OnSortWindowDepth(int layer) {
    // A snapshot: a window's depth hook may change the stack.
    const auto windows = m_UIStack;
    // The lowest window of the layer gets layer * kLayerDeep and the next one kWindowDeep more. A
    // destroyed window still in the stack uses up its slot without being given a depth.
    int depth = layer * kLayerDeep;
    for (const auto& window : windows) {
        if (window->WindowLayer() != layer) {
            continue;
        }
        if (!window->IsDestroyed()) {
            window->SetDepth(depth);
        }
        depth += kWindowDeep;
    }
}

// Walks from the top down until a full-screen window covers the rest. With a menu, a full-screen
// page and a tip from bottom to top, the tip and the page are shown and the menu is hidden.
void UIModule::OnSetWindowVisible() {
    const auto windows = m_UIStack;
    bool covered = false;
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        UIWindow& window = **it;
        if (window.IsDestroyed()) {
            continue;
        }
        if (covered) {
            window.SetVisible(false);
        } else if (window.IsHide()) {
            // Hidden before its panel came, a window still has to go to the hidden layer now.
            window.SetVisible(false);
        } else {
            window.SetVisible(true);
            // A full-screen window that is still loading does not cover, so what lies below stays
            // visible until its panel is there. A hidden one never reaches this line and does not
            // cover either.
            covered = window.IsPrepare() && window.FullScreen();
        }
    }
}

void UIModule::HideUI(const Engine::Type& type) {
    const std::shared_ptr<UIWindow> window = GetWindow(type.FullName());
    if (!window) {
        return;
    }
    // A hide time of zero or less means there is no hidden phase, and the window closes at once.
    if (window->HideTimeToClose() <= 0) {
        CloseUI(type);
        return;
    }
    // Hiding an already hidden window restarts the countdown instead of leaving two timers
    // running.
    window->CancelHideToCloseTimer();
    window->SetVisible(false);
    window->m_IsHide = true;
    // The timer holds window and module weakly, so waiting for it prolongs the life of neither.
    const std::weak_ptr<UIWindow> hidden = window;
    const std::weak_ptr<UIModule> module = std::static_pointer_cast<UIModule>(Instance());
    window->SetHideTimerId(GameModule::Timer()->AddTimer(TimerHandler([module, hidden](const TimerArgs&) {
                                                             if (const auto self = module.lock()) {
                                                                 self->CloseHidden(hidden);
                                                             }
                                                         }),
                                                         static_cast<float>(window->HideTimeToClose())));
    // Windows below can only have been covered by a full-screen one, so other hides need no new
    // visibility pass. m_IsHide is already set, which keeps that pass from showing this window
    // again.
    if (window->FullScreen()) {
        OnSetWindowVisible();
    }
}

void UIModule::CloseHidden(const std::weak_ptr<UIWindow>& hidden) {
    const std::shared_ptr<UIWindow> window = hidden.lock();
    // By the time the timer fires, the window may have been destroyed, shown again, or closed and
    // replaced by a new one of the same name. Comparing the pointers keeps the replacement open.
    if (window && window->IsHide() && GetWindow(window->WindowName()) == window) {
        window->SetHideTimerId(0);
        CloseUI(window->WindowName());
    }
}

void UIModule::CloseUI(const Engine::Type& type) {
    CloseUI(type.FullName());
}

void UIModule::CloseUI(const std::string& windowName) {
    const std::shared_ptr<UIWindow> window = GetWindow(windowName);
    if (!window || window->m_Closing) {
        return;
    }
    // Set before InternalDestroy, while the window is still in the stack, so a hook that closes
    // the same window again returns early instead of recursing.
    window->m_Closing = true;
    window->InternalDestroy(false);
    Pop(window);
    // The remaining windows of the layer move down to fill the freed depth, and those the closed
    // window covered can appear again.
    OnSortWindowDepth(window->WindowLayer());
    OnSetWindowVisible();
}

void UIModule::CloseAll(bool isShutDown) {
    // Taken out first: windows shown by a closing window's hooks stay in the (new) stack.
    const auto windows = std::exchange(m_UIStack, {});
    m_UIStack.reserve(128);
    for (const auto& window : windows) {
        window->m_Closing = true;
        window->InternalDestroy(isShutDown);
    }
}

void UIModule::OnUpdate() {
    const std::size_t count = m_UIStack.size();
    // Stops as soon as an update changes the number of windows, since the indices may have
    // shifted. If the second of five closes itself, the last three wait for the next call.
    for (std::size_t i = 0; i < m_UIStack.size() && m_UIStack.size() == count; ++i) {
        // The copied pointer keeps the window alive even if its own update closes it.
        const std::shared_ptr<UIWindow> window = m_UIStack[i];
        if (window->IsPrepare()) {
            window->InternalUpdate();
        }
    }
}

void UIModule::Update(float, float) {
    OnUpdate();
}

} // namespace Corvane
