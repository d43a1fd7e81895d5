/*
 * Gives an empty handle harmless answers and otherwise forwards to the shared operation.
 */
#include "engine/assets/OperationHandle.h"

#include "engine/base/Exception.h"
#include "engine/base/Type.h"

namespace Engine {

const std::string& OperationHandle::Error() const noexcept {
    // Returned by reference, so the empty text has to outlive the call.
    static const std::string none;
    return m_Operation ? m_Operation->Error() : none;
}

Object* OperationHandle::WaitForCompletion() const {
    if (m_Operation != nullptr) {
        m_Operation->WaitForCompletion();
    }
    return Result();
}

void OperationHandle::RequireResultType(const Type& type) const {
    // Compares addresses, so a base or derived type is refused too.
    if (m_Operation != nullptr && m_Operation->ResultType() != &type) {
        throw InvalidCastException("Cannot view '" + ToString() + "' as a handle of " + type.FullName() + ".");
    }
}

} // namespace Engine
