/*
 * Checks the log facade from call to sink: each call is recorded as a level and a boxed message,
 * and the tests compare that record with the calls made. A message given alone has to arrive
 * untouched, while a format with arguments has to arrive as finished text. SetUp installs the
 * recording sink, so a test that needs another state has to replace it or reset the facade first.
 * The last two tests do so, one with a null sink and one by going back to the state before first
 * use.
 */
#include "corvane/modules/log/GameFrameworkLog.h"

#include "corvane/core/GameFrameworkException.h"
#include "corvane/modules/log/RecordingLogHelper.h"
#include "corvane/utils/Utility.h"
#include "engine/base/Console.h"
#include "engine/base/Exception.h"
#include "support/StaticsFixture.h"

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using Corvane::GameFrameworkLog;
using Corvane::GameFrameworkLogLevel;
using Engine::Boxed;
using Engine::NullableString;
using Testing::RecordingLogHelper;

class GameFrameworkLogTest : public Testing::StaticsFixture {
protected:
    void SetUp() override {
        StaticsFixture::SetUp();
        GameFrameworkLog::SetLogHelper(m_Sink);
    }

    // The fixture shares ownership, so the entries can still be read after a test has put another
    // sink, or none, in its place.
    const std::shared_ptr<RecordingLogHelper> m_Sink = std::make_shared<RecordingLogHelper>();
};

// Counts the formatting calls that reach the text helper.
class CountingTextHelper final : public Corvane::Utils::Utility::Text::ITextHelper {
public:
    // Returning the format as it came is enough, because the test looks at the count and not at
    // the text.
    NullableString Format(const NullableString& format, std::span<const Boxed>) override {
        ++calls;
        return format;
    }
    int calls = 0;
};

TEST_F(GameFrameworkLogTest, EachLevelReachesTheSinkAtItsLevel) {
    GameFrameworkLog::Debug("d");
    GameFrameworkLog::Info("i");
    GameFrameworkLog::Warning("w");
    GameFrameworkLog::Error("e");
    GameFrameworkLog::Fatal("f");
    GameFrameworkLog::Debug("{0}", 'd');
    GameFrameworkLog::Info("{0}", 'i');
    GameFrameworkLog::Warning("{0}", 'w');
    GameFrameworkLog::Error("{0}", 'e');
    GameFrameworkLog::Fatal("{0}", 'f');

    using Level = GameFrameworkLogLevel;
    const Level levels[] = {Level::Debug, Level::Info, Level::Warning, Level::Error, Level::Fatal};
    // An assertion that stops the test, since the loop below indexes ten entries.
    ASSERT_EQ(m_Sink->entries.size(), 10u);
    for (std::size_t i = 0; i < 10; ++i) {
        // The levels repeat after five calls: entry 7 is the second Warning, and 7 % 5 = 2 picks
        // Level::Warning.
        EXPECT_EQ(m_Sink->entries[i].level, levels[i % 5]) << i;
    }
    EXPECT_THAT(m_Sink->Texts(), ::testing::ElementsAre("d", "i", "w", "e", "f", "d", "i", "w", "e", "f"));
}

TEST_F(GameFrameworkLogTest, MessagesReachTheSinkUnformattedWithTheirOwnType) {
    const std::string owned = "owned {0}";
    const std::string_view view = "view {0}";
    GameFrameworkLog::Info(Boxed(42));
    GameFrameworkLog::Info("literal {0}");
    GameFrameworkLog::Info(owned);
    GameFrameworkLog::Info(view);
    GameFrameworkLog::Info(NullableString());
    // The cast gives the null a character pointer type; the facade has to turn it into a null
    // message instead of reading text through it.
    GameFrameworkLog::Info(static_cast<const char*>(nullptr));
    GameFrameworkLog::Info(2.5f);

    const auto& entries = m_Sink->entries;
    ASSERT_EQ(entries.size(), 7u);
    EXPECT_EQ(entries[0].message.Get<int>(), 42);
    EXPECT_EQ(entries[1].message.Get<std::string>(), "literal {0}");
    EXPECT_EQ(entries[2].message.Get<std::string>(), "owned {0}");
    EXPECT_EQ(entries[3].message.Get<std::string>(), "view {0}");
    EXPECT_TRUE(entries[4].message.IsNull());
    EXPECT_TRUE(entries[5].message.IsNull());
    EXPECT_EQ(entries[6].message.Get<float>(), 2.5f);
}

TEST_F(GameFrameworkLogTest, FormatFormsHandTheFormattedText) {
    GameFrameworkLog::Warning("x{0}", 5);
    // Sixteen arguments reach the two-digit indexes: {10} has to yield 'a', not argument 1
    // followed by a zero.
    GameFrameworkLog::Error(NullableString("{0}{1}{2}{3}{4}{5}{6}{7}{8}{9}{10}{11}{12}{13}{14}{15}"), 0, 1, 2, 3, 4, 5,
                            6, 7, 8, 9, 'a', 'b', 'c', 'd', 'e', 'f');

    ASSERT_EQ(m_Sink->entries.size(), 2u);
    EXPECT_EQ(m_Sink->entries[0].message.Get<std::string>(), "x5");
    EXPECT_EQ(m_Sink->entries[1].message.Get<std::string>(), "0123456789abcdef");
}

TEST_F(GameFrameworkLogTest, NullFormatRaisesWhileASinkIsInstalled) {
    EXPECT_THROW(GameFrameworkLog::Info(NullableString(), 1), Corvane::GameFrameworkException);
    EXPECT_TRUE(m_Sink->entries.empty());
}

TEST_F(GameFrameworkLogTest, WithoutASinkNothingIsFormattedOrRaised) {
    const auto textHelper = std::make_shared<CountingTextHelper>();
    Corvane::Utils::Utility::Text::SetTextHelper(textHelper);
    GameFrameworkLog::SetLogHelper(nullptr);

    Engine::ConsoleCapture console;
    GameFrameworkLog::Debug("{0}", 1);
    // The same call raises in the test above; here the missing sink is noticed before the format
    // is looked at.
    GameFrameworkLog::Info(NullableString(), 1);
    GameFrameworkLog::Error("message");
    EXPECT_NO_THROW(GameFrameworkLog::Fatal("fatal {0}", 1));

    EXPECT_EQ(textHelper->calls, 0);
    EXPECT_TRUE(m_Sink->entries.empty());
    EXPECT_TRUE(console.Lines().empty());
}

TEST_F(GameFrameworkLogTest, FirstUseInstallsTheDefaultSink) {
    // Drops the sink that SetUp installed, so the next log call counts as the first use.
    GameFrameworkLog::ResetForTests();
    Engine::ConsoleCapture console;
    GameFrameworkLog::Error("to the console {0}", 1);
    // The default sink raises on Fatal, and the single error line expected below shows that it
    // does not also write the text as an error.
    EXPECT_THROW(GameFrameworkLog::Fatal("fatal"), Engine::Exception);

    const auto errors = console.Texts(Engine::LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors.front(), ::testing::HasSubstr("to the console 1"));
}

} // namespace
