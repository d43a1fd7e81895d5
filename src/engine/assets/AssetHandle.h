#pragma once

#include "engine/assets/OperationHandle.h"
#include "engine/base/Type.h"

#include <memory>
#include <optional>

namespace Engine {

// A handle that reads its result as a T. It only ever views an operation started for exactly T,
// so two users of one operation see the same result through views of the same type.
template <class T>
class AssetHandle : public OperationHandle {
public:
    using Handler = typename CompletedEvent<AssetHandle>::Handler;

    AssetHandle() = default;
    // InvalidCastException unless the operation was started for T.
    explicit AssetHandle(std::shared_ptr<AssetOperation> operation) : OperationHandle(std::move(operation)) {
        RequireResultType(TypeOf<T>());
    }

    T* Result() const noexcept { return dynamic_cast<T*>(OperationHandle::Result()); }
    T* WaitForCompletion() const {
        OperationHandle::WaitForCompletion();
        return Result();
    }
    CompletedEvent<AssetHandle> Completed() const { return CompletedEvent<AssetHandle>(Operation()); }

    static bool Fits(const AssetOperation& operation) noexcept { return operation.ResultType() == &TypeOf<T>(); }
};

template <class T>
std::optional<AssetHandle<T>> OperationHandle::TryConvert() const {
    if (m_Operation != nullptr && !AssetHandle<T>::Fits(*m_Operation)) {
        return std::nullopt;
    }
    return AssetHandle<T>(m_Operation);
}

template <class T>
AssetHandle<T> OperationHandle::Convert() const {
    return AssetHandle<T>(m_Operation);
}

} // namespace Engine
