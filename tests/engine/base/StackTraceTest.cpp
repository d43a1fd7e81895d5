/*
 * Checks the text of a captured stack: library functions appear by name, and skipping drops frames
 * from the innermost end. The first test installs a sink that records the stack while the console
 * is writing to it.
 */
#include "engine/base/StackTrace.h"

#include "engine/base/Console.h"

#include <memory>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// Takes the stack from inside the console, below frames of the engine's own library.
class TracingSink final : public Engine::IConsoleSink {
public:
    void Write(Engine::LogType, std::string_view) override { trace = Engine::StackTrace::Current(); }
    std::string trace;
};

TEST(StackTraceTest, NamesTheFramesOfLibraryFunctions) {
    const auto sink = std::make_shared<TracingSink>();
    const auto previous = Engine::Console::SetSink(sink);
    Engine::Console::LogError("traced");
    // Put back before the checks, so that later output does not go to the test's sink.
    Engine::Console::SetSink(previous);

    EXPECT_THAT(sink->trace, StartsWith("   at "));
    EXPECT_THAT(sink->trace, HasSubstr("\n   at Engine::Console::Write("));
}

TEST(StackTraceTest, SkippedFramesAreTheInnermost) {
    const std::string full = Engine::StackTrace::Current();
    const std::string skipped = Engine::StackTrace::Current(1);
    ASSERT_NE(full.find('\n'), std::string::npos);
    // Each frame takes one line, innermost first, so cutting the first line off the full trace
    // must give the trace that skipped one frame.
    EXPECT_EQ(full.substr(full.find('\n') + 1), skipped);
}

} // namespace
