/*
 * Reports a failed assertion as an error, building text and call stack even when no log sink is
 * installed.
 */
#include "corvane/modules/log/Log.h"

#include "corvane/utils/Utility.h"
#include "engine/base/StackTrace.h"

#include <string>

namespace Corvane {

void Detail::LogAssertFailed(const Engine::NullableString& retStr) {
    const std::string failed = "Assert Failed" + retStr.Value();
    GameFrameworkLog::Error(Utils::Utility::Text::Format("{0}\n{1}", failed, Engine::StackTrace::Current()));
}

} // namespace Corvane
