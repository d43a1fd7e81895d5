/*
 * Turns a false condition into one Error line with the call stack.
 */
#include "corvane/modules/log/Log.h"

#include "corvane/utils/Utility.h"
#include "engine/base/StackTrace.h"

#include <string>

namespace Corvane {

void Log::Assert(bool condition) {
    Assert(condition, nullptr);
}

void Log::Assert(bool condition, const Engine::NullableString& retStr) {
    // Text and stack are built only past this check, which keeps passing assertions cheap.
    if (condition) {
        return;
    }
    const std::string failed = "Assert Failed" + retStr.Value();
    GameFrameworkLog::Error(Utils::Utility::Text::Format("{0}\n{1}", failed, Engine::StackTrace::Current()));
}

} // namespace Corvane
