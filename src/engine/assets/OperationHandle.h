#pragma once

#include "engine/assets/AssetOperation.h"
#include "engine/assets/CompletedEvent.h"

#include <memory>
#include <optional>
#include <string>

namespace Engine {

template <class T>
class AssetHandle;

// A handle to an operation of the asset store, blind to the type of its result. Copies share the
// operation. An empty handle (default) is invalid, never done and has no result. Main thread only.
class OperationHandle {
public:
    using Handler = CompletedEvent<OperationHandle>::Handler;

    OperationHandle() = default;
    explicit OperationHandle(std::shared_ptr<AssetOperation> operation) noexcept : m_Operation(std::move(operation)) {}

    // False when empty or released.
    bool IsValid() const noexcept { return m_Operation != nullptr && m_Operation->IsValid(); }
    bool IsDone() const noexcept { return m_Operation != nullptr && m_Operation->IsDone(); }
    OperationStatus Status() const noexcept { return m_Operation ? m_Operation->Status() : OperationStatus::None; }
    Object* Result() const noexcept { return m_Operation ? m_Operation->Result() : nullptr; }
    // The reason of a failure; empty otherwise.
    const std::string& Error() const noexcept;
    float PercentComplete() const { return m_Operation ? m_Operation->PercentComplete() : 0.0f; }
    const Type* ResultType() const noexcept { return m_Operation ? m_Operation->ResultType() : nullptr; }
    std::string ToString() const { return m_Operation ? m_Operation->ToString() : "Empty operation handle"; }

    // Completes the operation now and runs its Completed handlers before returning the result.
    Object* WaitForCompletion() const;
    // InvalidOperationException for an empty handle.
    CompletedEvent<OperationHandle> Completed() const { return CompletedEvent<OperationHandle>(m_Operation); }

    // A typed view of the same operation, refused (none) unless the operation was started for
    // exactly T. An empty handle gives an empty view. Defined in AssetHandle.h.
    template <class T>
    std::optional<AssetHandle<T>> TryConvert() const;
    // The same, raising InvalidCastException when refused.
    template <class T>
    AssetHandle<T> Convert() const;

    // InvalidCastException unless the operation was started for exactly type; nothing for an empty handle.
    void RequireResultType(const Type& type) const;

    const std::shared_ptr<AssetOperation>& Operation() const noexcept { return m_Operation; }

    friend bool operator==(const OperationHandle&, const OperationHandle&) = default;

private:
    std::shared_ptr<AssetOperation> m_Operation;
};

} // namespace Engine
