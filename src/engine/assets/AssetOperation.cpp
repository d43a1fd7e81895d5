/*
 * Moves an operation from running to done once and tells its subscribers. Complete records the
 * outcome before any handler runs, so handlers see a finished operation. WaitForCompletion leaves
 * the outcome to CompleteNow and only guards against nested waits, while Release either gives up a
 * finished asset or notifies the derived class.
 */
#include "engine/assets/AssetOperation.h"

#include "engine/base/Console.h"
#include "engine/scene/World.h"

namespace Engine {
namespace {

// Being noexcept, it must catch everything a handler throws; an escaping exception would end the
// program.
void RunHandler(const AssetOperation::CompletedHandler& handler, AssetOperation& operation) noexcept {
    const World::CallbackScope callback;
    try {
        handler(operation);
    } catch (...) {
        Console::LogException(std::current_exception());
    }
}

} // namespace

float AssetOperation::PercentComplete() const {
    // A failed operation also reports 1, as failure counts as done.
    return IsDone() ? 1.0f : Progress();
}

std::string AssetOperation::ToString() const {
    return IsValid() ? m_Description : m_Description + " (released)";
}

void AssetOperation::AddCompleted(DelegateKey key, CompletedHandler handler) {
    if (!handler) {
        return;
    }
    if (IsDone()) {
        RunHandler(handler, *this);
        return;
    }
    m_Handlers.push_back({key, std::move(handler)});
}

bool AssetOperation::RemoveCompleted(const DelegateKey& key) {
    // Searches from the back, so with keys A, B, A the third entry goes and the first stays
    // subscribed.
    for (auto i = m_Handlers.size(); i-- > 0;) {
        if (m_Handlers[i].key == key) {
            m_Handlers.erase(m_Handlers.begin() + static_cast<std::ptrdiff_t>(i));
            return true;
        }
    }
    return false;
}

void AssetOperation::WaitForCompletion() {
    if (IsDone() || !IsValid() || m_Waiting) {
        return;
    }
    // Handlers run inside may drop the last handle to this operation.
    const std::shared_ptr<AssetOperation> self = shared_from_this();
    // The destructor clears the flag even when CompleteNow throws; otherwise every later wait
    // would return at once.
    struct WaitScope {
        bool& waiting;
        explicit WaitScope(bool& flag) : waiting(flag) { waiting = true; }
        ~WaitScope() { waiting = false; }
    } scope(m_Waiting);
    CompleteNow();
}

void AssetOperation::Complete(OperationStatus status, ObjRef<Object> result, std::string error,
                              std::shared_ptr<Object> owned) {
    if (IsDone()) {
        return;
    }
    if (!IsValid()) {
        status = OperationStatus::Failed;
        result = nullptr;
        error = m_Description + " was released before it completed.";
        owned = nullptr;
    }
    // From here IsDone holds, so a handler that calls Complete again changes nothing, and one that
    // adds a handler has it run immediately.
    m_Status = status;
    m_Result = std::move(result);
    m_Error = std::move(error);
    m_Owned = std::move(owned);
    const std::shared_ptr<AssetOperation> self = shared_from_this();
    // The list is moved to a local so that handlers cannot disturb the loop by changing
    // m_Handlers. Removing a handler during the run therefore no longer stops it.
    const std::vector<Subscription> handlers = std::move(m_Handlers);
    m_Handlers.clear();
    for (const Subscription& subscription : handlers) {
        RunHandler(subscription.handler, *this);
    }
}

bool AssetOperation::Release() {
    // The count starts at 1, so after one Acquire the first Release answers false and the second
    // true.
    if (--m_ReferenceCount > 0) {
        return false;
    }
    if (IsDone()) {
        GiveUpAsset();
    } else {
        OnReleasedWhileRunning();
    }
    return true;
}

void AssetOperation::GiveUpAsset() {
    m_Result = nullptr;
    // Without an owned asset only the reference is cleared, and the object itself is left alone.
    if (m_Owned == nullptr) {
        return;
    }
    // A template's whole tree reads as destroyed at once; the memory goes at the next safe point,
    // so a pointer taken during the current callback stays readable.
    Object& asset = *m_Owned;
    Object::DestroyImmediate(&asset);
    World::Bury(asset, std::move(m_Owned));
}

} // namespace Engine
