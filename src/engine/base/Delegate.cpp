/*
 * Draws identities for callable keys from one atomic counter and raises the null-call exception.
 */
#include "engine/base/Delegate.h"

namespace Engine {

DelegateKey DelegateKey::Unique() {
    // Starting at 1 keeps these keys different from a default one.
    static std::atomic<std::uint64_t> next{1};
    DelegateKey key;
    const std::uint64_t id = next.fetch_add(1, std::memory_order_relaxed);
    std::memcpy(key.m_Bytes.data(), &id, sizeof(id));
    return key;
}

namespace DelegateDetail {

void ThrowNullCall() {
    throw NullReferenceException();
}

} // namespace DelegateDetail

} // namespace Engine
