#pragma once

#include "engine/assets/AssetOperation.h"
#include "engine/base/Exception.h"

#include <memory>
#include <utility>

namespace Engine {

// The Completed event of a handle: handlers take the handle (of type H) they were added through.
// Added after completion, a handler runs at once.
template <class H>
class CompletedEvent {
public:
    using Handler = Delegate<void(H)>;

    explicit CompletedEvent(std::shared_ptr<AssetOperation> operation) : m_Operation(std::move(operation)) {
        if (m_Operation == nullptr) {
            throw InvalidOperationException("An empty handle has no Completed event.");
        }
    }

    CompletedEvent& operator+=(Handler handler) {
        if (handler) {
            const DelegateKey key = handler.Key();
            m_Operation->AddCompleted(key, [handler = std::move(handler)](AssetOperation& operation) {
                handler(H(operation.shared_from_this()));
            });
        }
        return *this;
    }

    CompletedEvent& operator-=(const Handler& handler) {
        if (handler) {
            m_Operation->RemoveCompleted(handler.Key());
        }
        return *this;
    }

private:
    std::shared_ptr<AssetOperation> m_Operation;
};

} // namespace Engine
