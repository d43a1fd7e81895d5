/*
 * Defines the shared converter instance, which has no data members.
 */
#include "corvane/utils/json/PackageJsonUtil.h"

namespace Corvane::Utils {

const PackageJsonUtil PackageJsonUtil::s_Instance;

} // namespace Corvane::Utils
