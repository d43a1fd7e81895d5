#pragma once

#include "engine/assets/OperationStatus.h"
#include "engine/base/Delegate.h"
#include "engine/scene/ObjRef.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

class Type;

// The shared state of one operation of the asset store, which every handle to it reads. Two counts
// are kept apart: memory goes when the last handle does, while the store's own count of users
// (AssetStore::Acquire and Release) decides validity. Released to 0, an operation is invalid for
// every handle and gives up its asset at once; one still running completes as failed at the
// store's next step, never inside the release. Main thread only.
class AssetOperation : public std::enable_shared_from_this<AssetOperation> {
public:
    using CompletedHandler = std::function<void(AssetOperation&)>;

    virtual ~AssetOperation() = default;
    AssetOperation(const AssetOperation&) = delete;
    AssetOperation& operator=(const AssetOperation&) = delete;

    // The type the operation was started for; null for a query of locations.
    const Type* ResultType() const noexcept { return m_ResultType; }
    bool IsValid() const noexcept { return m_ReferenceCount > 0; }
    bool IsDone() const noexcept { return m_Status != OperationStatus::None; }
    OperationStatus Status() const noexcept { return m_Status; }
    // Null while running, after a failure, and once the asset is destroyed.
    Object* Result() const noexcept { return m_Result.Get(); }
    // Empty unless the operation failed.
    const std::string& Error() const noexcept { return m_Error; }
    // From 0 to 1; 1 once done.
    float PercentComplete() const;
    // What the operation does, such as "Load 'Assets/a.txt' as Engine.TextAsset"; " (released)"
    // follows once it is no longer valid.
    std::string ToString() const;

    // Handlers run once, when the operation completes, in the order they were added; one added
    // after that runs at once. A handler's exception is written to the console and the next one runs.
    void AddCompleted(DelegateKey key, CompletedHandler handler);
    // Takes out the last handler added under key; false when there is none.
    bool RemoveCompleted(const DelegateKey& key);

    // Completes the operation now, running its handlers before it returns. Returns at once when it
    // is done, released, or already being waited for further up this call stack.
    void WaitForCompletion();

protected:
    AssetOperation(const Type* resultType, std::string description) noexcept
        : m_ResultType(resultType), m_Description(std::move(description)) {}

    // Brings the outcome about now; WaitForCompletion calls it while the operation is running.
    virtual void CompleteNow() = 0;
    virtual float Progress() const { return 0; }
    // Called when the count of users reaches 0 before the operation is done.
    virtual void OnReleasedWhileRunning() {}

    // Sets the outcome and runs the handlers; nothing once done. A released operation fails
    // instead, and an asset it would have owned is dropped unseen. owned is the asset the
    // operation made and gives up on release; result is what handles read.
    void Complete(OperationStatus status, ObjRef<Object> result, std::string error,
                  std::shared_ptr<Object> owned = nullptr);
    const std::string& Description() const noexcept { return m_Description; }

private:
    friend class AssetStore;

    struct Subscription {
        DelegateKey key;
        CompletedHandler handler;
    };

    void Acquire() noexcept { ++m_ReferenceCount; }
    // Answers whether this call brought the count to 0.
    bool Release();
    void GiveUpAsset();

    const Type* m_ResultType;
    std::string m_Description;
    OperationStatus m_Status = OperationStatus::None;
    ObjRef<Object> m_Result;
    std::shared_ptr<Object> m_Owned;
    std::string m_Error;
    std::vector<Subscription> m_Handlers;
    int m_ReferenceCount = 1;
    bool m_Waiting = false;
};

} // namespace Engine
