#pragma once

#include "corvane/core/GameEventMgr.h"
#include "corvane/modules/ui/core/UIType.h"
#include "engine/base/Boxed.h"
#include "engine/base/Delegate.h"
#include "engine/base/Type.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjRef.h"
#include "engine/ui/RectTransform.h"

#include <memory>
#include <vector>

namespace Corvane {

// The values handed to a show; empty and null are the same.
using UserDatas = std::vector<Engine::Boxed>;

// A UI element: its scene object and transforms, the user data of its last show, its own scope of
// event-bus registrations, and the hooks an element class overrides. Main thread only.
class UIBase : public std::enable_shared_from_this<UIBase> {
    ENGINE_TYPE(UIBase)
public:
    UIBase() = default;
    virtual ~UIBase() = default;
    UIBase(const UIBase&) = delete;
    UIBase& operator=(const UIBase&) = delete;

    // The first value of the last show, null without one.
    const Engine::Boxed& UserData() const;
    const UserDatas& UserDataList() const noexcept { return userDataList; }
    UIBase* Parent() const noexcept { return parent; }
    bool IsPrepare() const noexcept { return m_IsPrepare; }

    virtual Engine::GameObject* gameObject() const { return m_GameObject.Get(); }
    virtual Engine::Transform* transform() const { return m_Transform.Get(); }
    virtual Engine::RectTransform* rectTransform() const { return m_RectTransform.Get(); }
    virtual UIType Type() const { return UIType::None; }

    // Registers the handler on the event bus under this element's scope.
    void AddUIEvent(int eventType, Engine::Action<> handler) { EventMgr().AddEvent<>(eventType, std::move(handler)); }

protected:
    virtual void SetGameObject(Engine::GameObject* gameObject) { m_GameObject = gameObject; }
    virtual void SetTransform(Engine::Transform* transform) { m_Transform = transform; }
    virtual void SetRectTransform(Engine::RectTransform* rectTransform) { m_RectTransform = rectTransform; }
    void SetIsPrepare(bool prepared) noexcept { m_IsPrepare = prepared; }

    virtual void OnSortDepth(int depth) { (void)depth; }
    virtual void OnSetVisible(bool visible) { (void)visible; }
    virtual void ScriptGenerator() {}
    virtual void BindMemberProperty() {}
    virtual void RegisterEvent() {}
    // Never called by the framework.
    virtual void UnregisterEvent() {}
    virtual void OnCreate() {}
    virtual void OnRefresh() {}
    virtual void OnDestroy() {}

    template <class A1, class... A>
    requires(sizeof...(A) < 4) void AddUIEvent(int eventType, std::type_identity_t<Engine::Action<A1, A...>> handler) {
        EventMgr().AddEvent<A1, A...>(eventType, std::move(handler));
    }
    void RemoveAllUIEvent();
    // Created on first use.
    GameEventMgr& EventMgr();
    bool HasEventMgr() const noexcept { return m_EventMgr != nullptr; }

    UserDatas userDataList;
    // Never set by the framework.
    UIBase* parent = nullptr;

private:
    friend class UIWindow;

    void CallDestroy() { OnDestroy(); }

    Engine::ObjRef<Engine::GameObject> m_GameObject;
    Engine::ObjRef<Engine::Transform> m_Transform;
    Engine::ObjRef<Engine::RectTransform> m_RectTransform;
    bool m_IsPrepare = false;
    std::unique_ptr<GameEventMgr> m_EventMgr;
};

} // namespace Corvane
