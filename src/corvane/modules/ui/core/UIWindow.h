#pragma once

#include "corvane/modules/ui/core/UIBase.h"
#include "engine/async/Task.h"
#include "engine/render/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Corvane {

// The base of every window of the game. The window stack (UIModule) creates a window, loads its
// panel (a template whose root carries a canvas, instantiated under the UI instance root), sets the
// panel up, tells it its depth (the root canvas's sorting order, nested canvases 5 apart above it)
// and its visibility (canvases on scene layer 5 or 2, hit-testers on or off), and destroys it. The
// window owns its panel instance. Main thread only.
class UIWindow : public UIBase {
    ENGINE_TYPE(UIWindow)
public:
    using PrepareCallback = std::function<void(UIWindow&)>;

    // Sorting orders of nested canvases follow the root's in these steps.
    static constexpr int kNestedCanvasStep = 5;

    Engine::GameObject* gameObject() const override { return UIBase::gameObject(); }
    // The panel's transform; null before the panel arrives and after the close.
    Engine::Transform* transform() const override;
    // The panel's transform when it is a rectangle transform, else null.
    Engine::RectTransform* rectTransform() const override;

    const std::string& WindowName() const noexcept { return m_WindowName; }
    int WindowLayer() const noexcept { return m_WindowLayer; }
    virtual bool FullScreen() const { return m_FullScreen; }
    bool FromResources() const noexcept { return m_FromResources; }
    const std::string& AssetName() const noexcept { return m_AssetName; }
    int HideTimeToClose() const noexcept { return m_HideTimeToClose; }
    void SetHideTimeToClose(int seconds) noexcept { m_HideTimeToClose = seconds; }
    int HideTimerId() const noexcept { return m_HideTimerId; }
    void SetHideTimerId(int id) noexcept { m_HideTimerId = id; }
    bool IsHide() const noexcept { return m_IsHide; }
    bool IsLoadDone() const noexcept { return m_IsLoadDone; }
    bool IsDestroyed() const noexcept { return m_IsDestroyed; }

    Engine::Canvas* Canvas() const { return _canvas.Get(); }
    Engine::UI::GraphicRaycaster* GraphicRaycaster() const { return _raycaster.Get(); }

    // The root canvas's sorting order, 0 without one.
    int Depth() const;
    // Also numbers the nested canvases upwards; nothing when there is no canvas or the order is
    // already this one.
    void SetDepth(int depth);
    // The root canvas is on the shown layer.
    bool Visible() const;
    // Moves every canvas to the shown or the hidden layer and switches the hit-testers; nothing
    // without a canvas or when the root canvas is on that layer already.
    void SetVisible(bool visible);

    void Init(std::string name, int layer, bool fullScreen, std::string assetName, bool fromResources,
              int hideTimeToClose);

protected:
    UIWindow() = default;

private:
    friend class UIModule;

    void InternalLoad(std::string location, PrepareCallback prepareCallback, bool isAsync, UserDatas userDatas);
    static Engine::Task<void> LoadPanel(std::shared_ptr<UIWindow> self, std::string location, bool isAsync);
    void InternalCreate();
    void InternalRefresh() { OnRefresh(); }
    bool InternalUpdate();
    void InternalDestroy(bool isShutDown);
    void CancelHideToCloseTimer();
    void TryInvoke(PrepareCallback prepareCallback, UserDatas userDatas);
    void Handle_Completed(Engine::GameObject* panel);

    bool Interactable() const;
    void SetInteractable(bool interactable);

    Engine::ObjRef<Engine::GameObject> _panel;
    Engine::ObjRef<Engine::Canvas> _canvas;
    std::vector<Engine::ObjRef<Engine::Canvas>> _childCanvas;
    Engine::ObjRef<Engine::UI::GraphicRaycaster> _raycaster;
    std::vector<Engine::ObjRef<Engine::UI::GraphicRaycaster>> _childRaycaster;
    PrepareCallback _prepareCallback;
    bool _isCreate = false;
    bool m_IsLoadDone = false;
    bool m_IsDestroyed = false;
    bool m_IsHide = false;
    // Set by the stack while it closes the window, so a close from the window's own hooks does not
    // close it again.
    bool m_Closing = false;
    std::string m_WindowName;
    // The class name without its namespace, given by the stack; the panel is named after it.
    std::string m_ShortName;
    int m_WindowLayer = 0;
    bool m_FullScreen = false;
    bool m_FromResources = false;
    std::string m_AssetName;
    int m_HideTimeToClose = 0;
    int m_HideTimerId = 0;
};

} // namespace Corvane
