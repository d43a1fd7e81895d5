#pragma once

#include "corvane/modules/core/IUpdateModule.h"
#include "corvane/modules/ui/core/IUIModule.h"
#include "corvane/modules/ui/res/IUIResourceLoader.h"
#include "corvane/utils/singleton/SingleInstance.h"
#include "engine/loop/Rect.h"
#include "engine/scene/ObjRef.h"
#include "engine/ui/CanvasScaler.h"

#include <memory>
#include <string>
#include <vector>

namespace Corvane {

// The window stack, bottom (index 0) to top: layers never decrease upwards and, within a layer, a
// later show is higher. Depths are canvas sorting orders: layer × kLayerDeep plus kWindowDeep for
// each window below in the layer. Walking down from the top, the highest prepared full-screen
// window that is not hidden hides every window below it. The module binds to the scene object
// "UIRoot" when it is first read (GameModule::UI); it is no module of the module registry. Main
// thread only.
class UIModule final : public Utils::SingleInstance<UIModule>, public IUIModule, public IUpdateModule {
    ENGINE_TYPE(UIModule)
public:
    static constexpr int kLayerDeep = 2000;
    static constexpr int kWindowDeep = 100;
    static constexpr int kWindowHideLayer = 2;
    static constexpr int kWindowShowLayer = 5;

    UIModule();

    // The instance root of the module, which the first read creates.
    static Engine::Transform* UIRoot();
    // The panel loader; the initialisation sets one when it finds "UIRoot". Replaceable.
    static std::shared_ptr<IUIResourceLoader> Resource();
    static void SetResource(std::shared_ptr<IUIResourceLoader> loader);
    // Forgets the loader (the instance itself goes with the singletons).
    static void ResetForTests();

    // The platform's safe area in pixels; reading it creates the module.
    static Engine::Rect GetSafeAreaRect();
    // A notched phone's safe area as fixed fractions of the current screen, in pixels.
    static Engine::Rect GetSimulateNotchScreenRect();
    // Fits the instance root to the safe area (pixels) through the canvas scaler on the root or its
    // nearest ancestor with one; without a root or a scaler nothing happens.
    static void ApplyScreenSafeRect(const Engine::Rect& safeRect);
    static void SimulateIPhoneXNotchScreen();
    // Sets the offsets of root (a rectangle transform; anything else is left alone) that inset it by
    // the safe area (pixels), measured in the scaler's reference units and cut to whole units.
    static void ApplyScreenSafeRect(Engine::Transform& root, const Engine::UI::CanvasScaler& canvasScaler,
                                    const Engine::Rect& safeRect);

    Engine::Transform* Root() const override { return m_InstanceRoot.Get(); }
    Engine::Camera* UICamera() const override { return m_UICamera.Get(); }
    void OnUpdate() override;

    using IUIModule::CloseAll;
    using IUIModule::CloseUI;
    using IUIModule::HideUI;
    using IUIModule::ShowUI;
    using IUIModule::ShowUIAsync;
    using IUIModule::ShowUIAsyncAwait;
    void ShowUIAsync(const Engine::Type& type, UserDatas userDatas = {}) override;
    void ShowUI(const Engine::Type& type, UserDatas userDatas = {}) override;
    Engine::Task<std::shared_ptr<UIWindow>> ShowUIAsyncAwait(const Engine::Type& type,
                                                             UserDatas userDatas = {}) override;
    void CloseUI(const Engine::Type& type) override;
    void HideUI(const Engine::Type& type) override;
    void CloseAll(bool isShutDown) override;

    void Update(float elapseSeconds, float realElapseSeconds) override;

    // The stack from the bottom, for reading.
    const std::vector<std::shared_ptr<UIWindow>>& Windows() const noexcept { return m_UIStack; }

protected:
    void OnInit() override;
    void OnRelease() override;

private:
    std::shared_ptr<UIWindow> CreateInstance(const Engine::Type& type);
    // The window of that class after the show; null when the class already had one.
    std::shared_ptr<UIWindow> ShowUIImp(const Engine::Type& type, bool isAsync, UserDatas& userDatas);
    static Engine::Task<std::shared_ptr<UIWindow>> ShowUIAwaitImp(std::shared_ptr<UIModule> self,
                                                                  const Engine::Type* type, UserDatas userDatas);
    bool TryGetWindow(const std::string& windowName, std::shared_ptr<UIWindow>& window, UserDatas& userDatas);
    void Push(const std::shared_ptr<UIWindow>& window);
    void Pop(const std::shared_ptr<UIWindow>& window);
    std::shared_ptr<UIWindow> GetWindow(const std::string& windowName) const;
    bool IsContains(const std::string& windowName) const;
    void OnWindowPrepare(UIWindow& window);
    void OnSortWindowDepth(int layer);
    void OnSetWindowVisible();
    void CloseUI(const std::string& windowName);
    // The prepare callback handed to windows: it reaches the module while the module lives.
    UIWindow::PrepareCallback PrepareCallback();
    // Closes that window when it is still the stack's window of its name and still hidden.
    void CloseHidden(const std::weak_ptr<UIWindow>& hidden);

    Engine::ObjRef<Engine::Camera> m_UICamera;
    Engine::ObjRef<Engine::Transform> m_InstanceRoot;
    std::vector<std::shared_ptr<UIWindow>> m_UIStack;
};

} // namespace Corvane
