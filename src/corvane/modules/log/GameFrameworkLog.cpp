/*
 * Keeps the one log sink in a function-local static, which starts as a DefaultLogHelper and can be
 * replaced or cleared at run time.
 */
#include "corvane/modules/log/GameFrameworkLog.h"

#include "corvane/modules/log/DefaultLogHelper.h"

namespace Corvane {
namespace {

std::shared_ptr<GameFrameworkLog::ILogHelper>& LogHelperField() {
    static std::shared_ptr<GameFrameworkLog::ILogHelper> s_LogHelper = std::make_shared<DefaultLogHelper>();
    return s_LogHelper;
}

} // namespace

void GameFrameworkLog::SetLogHelper(std::shared_ptr<ILogHelper> logHelper) {
    LogHelperField() = std::move(logHelper);
}

void GameFrameworkLog::ResetForTests() {
    LogHelperField() = std::make_shared<DefaultLogHelper>();
}

std::shared_ptr<GameFrameworkLog::ILogHelper> GameFrameworkLog::LogHelper() {
    // Returned by value, so the caller's copy keeps the sink alive while it logs.
    return LogHelperField();
}

} // namespace Corvane
