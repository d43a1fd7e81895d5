/*
 * Builds the handle with the started routine at the bottom of its stack.
 */
#include "engine/routine/Coroutine.h"

namespace Engine {

Coroutine::Coroutine(MonoBehaviour& owner, Routine routine, std::string methodName)
    : m_Owner(&owner), m_MethodName(std::move(methodName)) {
    m_Stack.push_back(std::move(routine));
}

} // namespace Engine
