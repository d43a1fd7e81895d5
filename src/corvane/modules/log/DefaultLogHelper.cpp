/*
 * Turns framework log calls into coloured console lines. Log maps the framework's level to the
 * helper's own and converts the message to text, and LogImp filters by level, builds the line and
 * picks the console call. Fatal messages take a different way out: they leave as an exception.
 */
#include "corvane/modules/log/DefaultLogHelper.h"

#include "corvane/core/GameFrameworkException.h"
#include "corvane/utils/Utility.h"
#include "engine/base/Console.h"
#include "engine/base/Exception.h"

#include <string>

namespace Corvane {
namespace {

constexpr std::string_view kTextSlot = "{0}";

constexpr std::string_view LineTemplate(DefaultLogHelper::ELogLevel level) {
    using ELogLevel = DefaultLogHelper::ELogLevel;
    switch (level) {
    case ELogLevel::Info:
        return "<color=#CFCFCF><b>[INFO] ► </b></color> - <color=#CFCFCF>{0}</color>";
    case ELogLevel::Debug:
        return "<color=#CFCFCF><b>[Debug] ► </b></color> - <color=#00FF18>{0}</color>";
    case ELogLevel::Assert:
        return "<color=#FF00BD><b>[ASSERT] ► </b></color> - <color=green>{0}</color>";
    case ELogLevel::Warning:
        return "<color=#FF9400><b>[WARNING] ► </b></color> - <color=yellow>{0}</color>";
    case ELogLevel::Error:
        return "<color=red><b>[ERROR] ► </b></color> - <color=red>{0}</color>";
    case ELogLevel::Exception:
        return "<color=red><b>[EXCEPTION] ► </b></color> - <color=red>{0}</color>";
    }
    // Reached only by a value outside the enumeration. The bare slot keeps the text, without a
    // prefix, and still gives MakeLine something to replace.
    return kTextSlot;
}

// The text goes in as it is: braces inside it are not placeholders.
std::string MakeLine(DefaultLogHelper::ELogLevel level, std::string_view text) {
    std::string line(LineTemplate(level));
    // Relies on the slot being present in whatever LineTemplate returns: without it, find gives
    // npos and replace throws std::out_of_range.
    line.replace(line.find(kTextSlot), kTextSlot.size(), text);
    return line;
}

} // namespace

void DefaultLogHelper::Log(GameFrameworkLogLevel level, const Engine::Boxed& message) {
    switch (level) {
    case GameFrameworkLogLevel::Debug:
        // Debug text gets a grey colour of its own here, which ends up nested inside the green of
        // the Debug template.
        LogImp(ELogLevel::Debug, Utils::Utility::Text::Format("<color=#888888>{0}</color>", message).Value());
        return;
    case GameFrameworkLogLevel::Info:
        LogImp(ELogLevel::Info, message.ToString());
        return;
    case GameFrameworkLogLevel::Warning:
        LogImp(ELogLevel::Warning, message.ToString());
        return;
    case GameFrameworkLogLevel::Error:
        LogImp(ELogLevel::Error, message.ToString());
        return;
    case GameFrameworkLogLevel::Fatal:
        // Becomes the Exception level, so a fatal message that passes the filter throws out of Log
        // instead of returning to the caller.
        LogImp(ELogLevel::Exception, message.ToString());
        return;
    }
    // A level outside the five cases raises an exception carrying the plain message, with no
    // template applied.
    throw GameFrameworkException(message.ToString());
}

void DefaultLogHelper::LogImp(ELogLevel level, std::string_view text) {
    // Tested before the line is built, so filtered messages cost no template work. The test covers
    // the Exception level too: below the filter it would not throw.
    if (level < FILTER_LEVEL) {
        return;
    }
    const std::string line = MakeLine(level, text);
    switch (level) {
    case ELogLevel::Info:
    case ELogLevel::Debug:
        Engine::Console::Log(line);
        break;
    case ELogLevel::Warning:
        Engine::Console::LogWarning(line);
        break;
    case ELogLevel::Error:
        Engine::Console::LogError(line);
        break;
    case ELogLevel::Exception:
        // The exception's message is the whole coloured line, prefix included, and nothing is
        // written to the console here.
        throw Engine::Exception(line);
    case ELogLevel::Assert:
        break;
    }
}

} // namespace Corvane
