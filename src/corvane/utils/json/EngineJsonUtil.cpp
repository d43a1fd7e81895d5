/*
 * Defines the one shared converter; its private constructor keeps callers from making others.
 */
#include "corvane/utils/json/EngineJsonUtil.h"

namespace Corvane::Utils {

const EngineJsonUtil EngineJsonUtil::s_Instance;

} // namespace Corvane::Utils
