/*
 * Checks how DefaultLogHelper turns a level and a boxed message into one tagged, coloured console
 * line, and when it raises an exception instead. ConsoleCapture collects what is written while it
 * is in scope, so each check opens one before logging and reads it before the scope ends. The last
 * test shares one helper between several threads and compares the result with a serial run.
 */
#include "corvane/modules/log/DefaultLogHelper.h"

#include "corvane/core/GameFrameworkException.h"
#include "engine/base/Console.h"
#include "engine/base/Exception.h"
#include "support/StaticsFixture.h"

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using Corvane::DefaultLogHelper;
using Corvane::GameFrameworkLogLevel;
using Engine::Boxed;
using Engine::ConsoleLine;
using Engine::LogType;

class DefaultLogHelperTest : public Testing::StaticsFixture {
protected:
    // The one console line a message gives.
    static ConsoleLine LineOf(GameFrameworkLogLevel level, const Boxed& message) {
        Engine::ConsoleCapture console;
        DefaultLogHelper().Log(level, message);
        const auto lines = console.Lines();
        EXPECT_EQ(lines.size(), 1u);
        // EXPECT_EQ records a failure but does not stop, so an empty capture must be handled here
        // before front() is called.
        return lines.empty() ? ConsoleLine{} : lines.front();
    }

    DefaultLogHelper m_Helper;
};

TEST_F(DefaultLogHelperTest, WritesEachLevelInItsTagAndChannel) {
    struct Case {
        GameFrameworkLogLevel level;
        ConsoleLine line;
    };
    // The braces of the message are text, not a placeholder.
    const Case cases[] = {
        {GameFrameworkLogLevel::Debug,
         {LogType::Log,
          "<color=#CFCFCF><b>[Debug] ► </b></color> - <color=#00FF18><color=#888888>a{0}b</color></color>"}},
        {GameFrameworkLogLevel::Info,
         {LogType::Log, "<color=#CFCFCF><b>[INFO] ► </b></color> - <color=#CFCFCF>a{0}b</color>"}},
        {GameFrameworkLogLevel::Warning,
         {LogType::Warning, "<color=#FF9400><b>[WARNING] ► </b></color> - <color=yellow>a{0}b</color>"}},
        {GameFrameworkLogLevel::Error,
         {LogType::Error, "<color=red><b>[ERROR] ► </b></color> - <color=red>a{0}b</color>"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LineOf(c.level, Boxed("a{0}b")), c.line) << static_cast<int>(c.level);
    }
}

TEST_F(DefaultLogHelperTest, FatalRaisesAPlainExceptionCarryingTheTaggedLine) {
    Engine::ConsoleCapture console;
    try {
        m_Helper.Log(GameFrameworkLogLevel::Fatal, Boxed("a{0}b"));
        FAIL() << "no exception";
    } catch (const Corvane::GameFrameworkException&) {
        // This handler stands first so that a framework exception fails the test even if the more
        // general handler below would accept it too.
        FAIL() << "a framework exception";
    } catch (const Engine::Exception& e) {
        EXPECT_EQ(e.Message(), "<color=red><b>[EXCEPTION] ► </b></color> - <color=red>a{0}b</color>");
        EXPECT_EQ(e.TypeName(), "System.Exception");
    }
    // A fatal message travels in the exception only; nothing is written to the console as well.
    EXPECT_TRUE(console.Lines().empty());
}

TEST_F(DefaultLogHelperTest, LevelOutsideTheFiveRaisesTheMessageAsFrameworkException) {
    Engine::ConsoleCapture console;
    try {
        // The value 7 matches no level, so the message is raised bare, without the tag and colours
        // that a fatal message gets.
        m_Helper.Log(static_cast<GameFrameworkLogLevel>(7), Boxed("a{0}b"));
        FAIL() << "no exception";
    } catch (const Corvane::GameFrameworkException& e) {
        EXPECT_EQ(e.Message(), "a{0}b");
    }
    EXPECT_TRUE(console.Lines().empty());
}

TEST_F(DefaultLogHelperTest, NullMessageReadsAsEmptyAtEveryLevel) {
    for (const auto level : {GameFrameworkLogLevel::Debug, GameFrameworkLogLevel::Info, GameFrameworkLogLevel::Warning,
                             GameFrameworkLogLevel::Error}) {
        // A null box has to give the same line as an empty text, tag and channel included.
        EXPECT_EQ(LineOf(level, Boxed()), LineOf(level, Boxed(""))) << static_cast<int>(level);
    }
    // Fatal is kept out of the loop because it raises instead of writing the line that LineOf
    // expects.
    EXPECT_THROW(m_Helper.Log(GameFrameworkLogLevel::Fatal, Boxed()), Engine::Exception);
}

TEST_F(DefaultLogHelperTest, ObjectsWriteTheirTextForm) {
    // Compares a boxed value with its boxed text, so the expected form is visible without the
    // tags: 2.5 reads as "2.5", and true as "True" with a capital.
    EXPECT_EQ(LineOf(GameFrameworkLogLevel::Warning, Boxed(2.5)).text,
              LineOf(GameFrameworkLogLevel::Warning, Boxed("2.5")).text);
    EXPECT_EQ(LineOf(GameFrameworkLogLevel::Debug, Boxed(true)).text,
              LineOf(GameFrameworkLogLevel::Debug, Boxed("True")).text);
}

TEST_F(DefaultLogHelperTest, LinesFromManyThreadsAreTheLinesOfOne) {
    constexpr int kThreads = 4;
    constexpr int kLines = 200;
    const auto logAll = [this](int thread) {
        for (int i = 0; i < kLines; ++i) {
            m_Helper.Log(GameFrameworkLogLevel::Info, Boxed("t" + std::to_string(thread) + "-" + std::to_string(i)));
        }
    };
    std::vector<std::string> concurrent;
    {
        // The block ends this capture before the serial run opens its own, so neither collects the
        // other's lines.
        Engine::ConsoleCapture console;
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back(logAll, t);
        }
        // All threads must be finished before the texts are read, or the capture could still be
        // missing lines.
        for (auto& thread : threads) {
            thread.join();
        }
        concurrent = console.Texts();
    }
    std::vector<std::string> serial;
    {
        Engine::ConsoleCapture console;
        for (int t = 0; t < kThreads; ++t) {
            logAll(t);
        }
        serial = console.Texts();
    }
    // Threads interleave differently on each run, so both lists of 4 * 200 = 800 lines are sorted
    // and only their contents are compared, not their order.
    std::sort(concurrent.begin(), concurrent.end());
    std::sort(serial.begin(), serial.end());
    EXPECT_EQ(concurrent, serial);
}

} // namespace
