#pragma once

#include "corvane/modules/ui/core/UIWindow.h"
#include "engine/async/Task.h"
#include "engine/base/Type.h"
#include "engine/render/Camera.h"

#include <concepts>
#include <memory>
#include <utility>

namespace Corvane {

template <class T>
concept WindowClass = std::derived_from<T, UIWindow> && requires {
    T::StaticType();
};

// The window stack: windows by layer, shown (blocking, awaited, or awaited with the window handed
// back), hidden with a delayed close, and closed. A window is named by its class's full name, so a
// class has at most one window. The typed forms are templates over the forms that take the type
// record; the user data are packed into one list.
class IUIModule {
    ENGINE_TYPE(IUIModule)
public:
    virtual ~IUIModule() = default;

    // The instance root, parent of every panel.
    virtual Engine::Transform* Root() const = 0;
    virtual Engine::Camera* UICamera() const = 0;
    virtual void OnUpdate() = 0;

    template <WindowClass T, class... A>
    void ShowUIAsync(A&&... userDatas) {
        ShowUIAsync(T::StaticType(), Pack(std::forward<A>(userDatas)...));
    }
    virtual void ShowUIAsync(const Engine::Type& type, UserDatas userDatas = {}) = 0;
    template <WindowClass T, class... A>
    void ShowUI(A&&... userDatas) {
        ShowUI(T::StaticType(), Pack(std::forward<A>(userDatas)...));
    }
    virtual void ShowUI(const Engine::Type& type, UserDatas userDatas = {}) = 0;
    // The window once its panel has arrived, or after 60 seconds of scaled time; null when the
    // window of that name is no T.
    template <WindowClass T, class... A>
    Engine::Task<std::shared_ptr<T>> ShowUIAsyncAwait(A&&... userDatas) {
        return AsWindow<T>(ShowUIAsyncAwait(T::StaticType(), Pack(std::forward<A>(userDatas)...)));
    }
    virtual Engine::Task<std::shared_ptr<UIWindow>> ShowUIAsyncAwait(const Engine::Type& type,
                                                                     UserDatas userDatas = {}) = 0;
    template <WindowClass T>
    void CloseUI() {
        CloseUI(T::StaticType());
    }
    virtual void CloseUI(const Engine::Type& type) = 0;
    template <WindowClass T>
    void HideUI() {
        HideUI(T::StaticType());
    }
    virtual void HideUI(const Engine::Type& type) = 0;
    void CloseAll() { CloseAll(false); }
    virtual void CloseAll(bool isShutDown) = 0;

private:
    template <class... A>
    static UserDatas Pack(A&&... values) {
        UserDatas packed;
        packed.reserve(sizeof...(A));
        (packed.emplace_back(std::forward<A>(values)), ...);
        return packed;
    }
    template <class T>
    static Engine::Task<std::shared_ptr<T>> AsWindow(Engine::Task<std::shared_ptr<UIWindow>> shown) {
        co_return std::dynamic_pointer_cast<T>(co_await std::move(shown));
    }
};

} // namespace Corvane
