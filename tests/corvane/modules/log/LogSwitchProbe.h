#pragma once

// Include after Log.h, in a unit built with the switches under test: the probe is compiled anew in
// each unit, with that unit's switches, which is what it reports on.

#include "corvane/modules/log/GameFrameworkLog.h"
#include "corvane/modules/log/Log.h"
#include "corvane/modules/log/RecordingLogHelper.h"

#include <memory>
#include <string>
#include <vector>

namespace Testing {
namespace {

struct LogSwitchProbe {
    // The facade calls whose arguments were evaluated, and those that reached the sink, by name.
    std::vector<std::string> evaluated;
    std::vector<std::string> reached;
};

std::string LevelName(Corvane::GameFrameworkLogLevel level) {
    switch (level) {
    case Corvane::GameFrameworkLogLevel::Debug:
        return "Debug";
    case Corvane::GameFrameworkLogLevel::Info:
        return "Info";
    case Corvane::GameFrameworkLogLevel::Warning:
        return "Warning";
    case Corvane::GameFrameworkLogLevel::Error:
        return "Error";
    case Corvane::GameFrameworkLogLevel::Fatal:
        return "Fatal";
    }
    return "?";
}

// The facade calls that reached the sink, by name.
std::vector<std::string> Reached(const RecordingLogHelper& sink) {
    std::vector<std::string> reached;
    for (const auto& entry : sink.entries) {
        const bool isAssert = entry.message.ToString().starts_with("Assert Failed");
        reached.push_back(isAssert ? "Assert" : LevelName(entry.level));
    }
    return reached;
}

// Calls every facade operation once directly, not through the macros: the calls that reached the sink.
std::vector<std::string> ProbeDirectCalls() {
    const auto sink = std::make_shared<RecordingLogHelper>();
    Corvane::GameFrameworkLog::SetLogHelper(sink);
    Corvane::Log::Debug("Debug");
    Corvane::Log::Info("{0}", "Info");
    Corvane::Log::Warning(std::string("Warning"));
    Corvane::Log::Error("{0}{1}", "Err", "or");
    Corvane::Log::Fatal(Engine::Boxed(std::string("Fatal")));
    Corvane::Log::Assert(false, "Assert");
    Corvane::Log::Assert(true);
    return Reached(*sink);
}

// Calls every facade operation once, through the macros.
LogSwitchProbe ProbeLogSwitches() {
    const auto sink = std::make_shared<RecordingLogHelper>();
    Corvane::GameFrameworkLog::SetLogHelper(sink);
    LogSwitchProbe probe;
    const auto evaluate = [&probe](const char* name) {
        probe.evaluated.emplace_back(name);
        return std::string(name);
    };
    CORVANE_LOG_DEBUG(evaluate("Debug"));
    CORVANE_LOG_INFO("{0}", evaluate("Info"));
    CORVANE_LOG_WARNING(evaluate("Warning"));
    CORVANE_LOG_ERROR("{0}", evaluate("Error"));
    CORVANE_LOG_FATAL(evaluate("Fatal"));
    CORVANE_LOG_ASSERT(evaluate("Assert").empty(), "Assert");
    probe.reached = Reached(*sink);
    return probe;
}

} // namespace
} // namespace Testing
