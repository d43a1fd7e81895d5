#include "corvane/utils/Utility.h"

#include "corvane/core/GameFrameworkException.h"
#include "engine/base/Exception.h"
#include "engine/loop/Application.h"
#include "support/StaticsFixture.h"

#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Corvane::Utils::TextTesting {
enum class Fruit { Apple = 1, Pear = 2 };
} // namespace Corvane::Utils::TextTesting

// Written at global scope, because a specialization must be declared in a namespace that encloses
// Engine::EnumNames, and TextTesting doesn't.
template <>
struct Engine::EnumNames<Corvane::Utils::TextTesting::Fruit> {
    // An empty name makes the formatter fall back to the number, as the value 9 shows further
    // down.
    static std::string_view Name(Corvane::Utils::TextTesting::Fruit f) {
        return f == Corvane::Utils::TextTesting::Fruit::Pear ? "Pear" : "";
    }
};

namespace Corvane::Utils::TextTesting {
namespace {

using Engine::Boxed;
using Engine::NullableString;
using Text = Utility::Text;
using ::testing::_;

class MockTextHelper : public Text::ITextHelper {
public:
    MOCK_METHOD(NullableString, Format, (const NullableString& format, std::span<const Boxed> args), (override));
};

struct WithText {
    std::string ToString() const { return "custom"; }
};

// Counts its copies, to tell borrowed arguments from boxed ones.
struct CopyCounter {
    static inline int copies = 0;
    CopyCounter() = default;
    CopyCounter(const CopyCounter&) { ++copies; }
    // Moves aren't counted, so the total shows only how often an argument was duplicated.
    CopyCounter(CopyCounter&&) noexcept = default;
    std::string ToString() const { return "counted"; }
};

class TextFormatTest : public Testing::StaticsFixture {};

// Width is a minimum counted in characters: 中文 gets two spaces for width 4 although it takes six
// bytes in UTF-8, and "text" in width 3 isn't cut. A null argument writes nothing but is still
// padded, and 2.25 with F1 gives 2.3, so the half rounds away from zero.
TEST_F(TextFormatTest, CompositeGrammar) {
    struct Case {
        const char* format;
        const char* text;
    };
    // Every row formats the same six arguments.
    const Case cases[] = {
        {"plain", "plain"},
        {"", ""},
        {"{{0}}", "{0}"},
        {"}}{{", "}{"},
        {"{0,5}|{0,-5}|", "   42|42   |"},
        {"{1}{1}", "texttext"},
        {"{1}{0}", "text42"},
        {"{1,3}|{1,-2}|", "text|text|"},
        {"{5,4}|{5,-3}|", "  中文|中文 |"},
        {"{0 , -4 :D3}|", "042 |"},
        {"{0,3:X}", " 2A"},
        {"{0:}", "42"},
        {"{2}", ""},
        {"[{2,3}]", "[   ]"},
        {"{3:F1}", "2.3"},
        {"{4}", "True"},
        {"a{0}b{1}c", "a42btextc"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Text::Format(c.format, 42, "text", NullableString(), 2.25, true, "中文"), c.text) << c.format;
    }
}

// Only argument 0 exists, so {1} is out of range. In {0}} the first closing brace ends the item
// and leaves a stray one; in {{0} the doubled brace is literal text, which makes the closing brace
// the stray. {0:Q} is well formed but names no number format.
TEST_F(TextFormatTest, MalformedFormatsRaiseFormatException) {
    const char* formats[] = {"{1}",  "{",     "}",   "{x}",  "{0",   "{0,}",  "{0,-}",     "{0:F2",       "{-1}",
                             "{ 0}", "{0:{}", "a}b", "{0}}", "{{0}", "{0 1}", "{1000000}", "{0,1000000}", "{0:Q}"};
    for (const char* format : formats) {
        EXPECT_THROW(Text::Format(format, 7), Engine::FormatException) << format;
    }
}

TEST_F(TextFormatTest, FormatErrorsCarryThePlatformTexts) {
    try {
        Text::Format("{1}", 7);
        FAIL() << "no exception";
    } catch (const Engine::FormatException& e) {
        EXPECT_EQ(
            e.Message(),
            "Index (zero based) must be greater than or equal to zero and less than the size of the argument list.");
    }
    try {
        Text::Format("{x}", 7);
        FAIL() << "no exception";
    } catch (const Engine::FormatException& e) {
        EXPECT_EQ(e.Message(), "Input string was not in a correct format.");
    }
}

TEST_F(TextFormatTest, NullFirstArgumentGivesAnEmptyText) {
    EXPECT_EQ(Text::Format("{0}.{1}", NullableString(), "B"), ".B");
    EXPECT_EQ(Text::Format("{0}.{1}", static_cast<const char*>(nullptr), std::string("B")), ".B");
    EXPECT_EQ(Text::Format("{0}.{1}", nullptr, "B"), ".B");
    EXPECT_EQ(Text::Format("{0}.{1}", Boxed(), "B"), ".B");
}

TEST_F(TextFormatTest, ArgumentsWriteTheirOwnTextForm) {
    const std::string owned = "owned";
    const std::string_view view = "view";
    // C++ streams would write a std::uint8_t as a character, yet here 65 must come out as a number
    // while 'A' stays a letter.
    EXPECT_EQ(Text::Format("{0}|{1}|{2}|{3}", true, false, std::uint8_t{65}, 'A'), "True|False|65|A");
    EXPECT_EQ(Text::Format("{0}|{1}|{2}", std::int8_t{-3}, 0.1f, 2.5), "-3|0.1|2.5");
    // Fruit's underlying type is int, so X pads to eight hex digits, two per byte.
    EXPECT_EQ(Text::Format("{0}|{1}|{0:D}|{1:X}", Fruit::Pear, static_cast<Fruit>(9)), "Pear|9|2|00000009");
    EXPECT_EQ(Text::Format("{0}|{1}|{2}|{3}", owned, view, NullableString("n"), WithText{}), "owned|view|n|custom");
    EXPECT_EQ(Text::Format("{0}|{1}|{2}", Boxed(7), Boxed("boxed"), Boxed(Fruit::Pear)), "7|boxed|Pear");
}

TEST_F(TextFormatTest, BoxedNumbersHonourTheFormatString) {
    EXPECT_EQ(Text::Format("{0:D3}|{1:F1}|{2:X}|{3:N0}", Boxed(7), Boxed(2.25f), Boxed(std::uint8_t{255}),
                           Boxed(std::int64_t{1234567})),
              "007|2.3|FF|1,234,567");
    // Not a number: the format string has nothing to shape.
    EXPECT_EQ(Text::Format("{0:D3}|{1:X}", Boxed("text"), Boxed(true)), "text|True");
}

TEST_F(TextFormatTest, NumbersFollowTheCurrentCulture) {
    struct Case {
        const char* culture;
        std::string text;
    };
    const std::string narrowNoBreakSpace = "\xE2\x80\xAF";
    const Case cases[] = {
        {"", "1234567.5|1,234,567.89|12.5 %|1.23E+003|2.5|-0.3|-1234567"},
        {"en-US", "1234567.5|1,234,567.89|12.5%|1.23E+003|2.5|-0.3|-1234567"},
        {"de-DE", "1234567,5|1.234.567,89|12,5 %|1,23E+003|2,5|-0,3|-1234567"},
        {"fr-FR",
         "1234567,5|1" + narrowNoBreakSpace + "234" + narrowNoBreakSpace + "567,89|12,5 %|1,23E+003|2,5|-0,3|-1234567"},
    };
    for (const Case& c : cases) {
        Engine::Application::SetCultureName(c.culture);
        EXPECT_EQ(Text::Format("{0}|{1:N2}|{2:P1}|{3:E2}|{4}|{5:F1}|{6}", 1234567.5, 1234567.891, 0.125, 1234.5,
                               Boxed(2.5f), -0.25, -1234567),
                  c.text)
            << c.culture;
        // Texts for machines do not follow it.
        const double half = 0.5;
        const int thousands = 1234;
        const std::array arguments{FormatArgument(half), FormatArgument(thousands)};
        EXPECT_EQ(CompositeFormat::Format("{0}|{1:N0}", arguments, Engine::CultureInfo::InvariantCulture()),
                  "0.5|1,234");
        EXPECT_EQ(Boxed(2.5).ToString(), "2.5");
    }
}

TEST_F(TextFormatTest, SixteenArguments) {
    // Fifteen numbers and "last" fill indices 0 to 15. Both digits of {15} must be read, since
    // index 1 would write 1.
    EXPECT_EQ(Text::Format("{15}|{0}|{7}", 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, "last"), "last|0|7");
}

TEST_F(TextFormatTest, ArgumentsAreBorrowedUnlessAHelperTakesThem) {
    const CopyCounter counter;
    CopyCounter::copies = 0;
    EXPECT_EQ(Text::Format("{0} {1}", counter, counter), "counted counted");
    EXPECT_EQ(CopyCounter::copies, 0);

    auto helper = std::make_shared<MockTextHelper>();
    EXPECT_CALL(*helper, Format(_, _)).WillOnce([](const NullableString& format, std::span<const Boxed> args) {
        EXPECT_TRUE(args[0].Is<CopyCounter>());
        return format;
    });
    Text::SetTextHelper(helper);
    Text::Format("{0} {1}", counter, counter);
    // One copy per argument: the helper gets boxed values, and boxing a const object has to copy
    // it.
    EXPECT_EQ(CopyCounter::copies, 2);
}

TEST_F(TextFormatTest, NullFormatIsRefusedFirst) {
    auto helper = std::make_shared<MockTextHelper>();
    // No call is allowed, so the null check has to come before the helper is asked.
    EXPECT_CALL(*helper, Format(_, _)).Times(0);
    for (const bool withHelper : {false, true}) {
        Text::SetTextHelper(withHelper ? helper : nullptr);
        try {
            Text::Format(NullableString(), 1);
            FAIL() << "no exception";
        } catch (const GameFrameworkException& e) {
            EXPECT_EQ(e.Message(), "Format is invalid.");
        }
        EXPECT_THROW(Text::Format(static_cast<const char*>(nullptr), "a", "b"), GameFrameworkException);
    }
}

TEST_F(TextFormatTest, HelperReceivesTypedArgumentsInOrder) {
    auto helper = std::make_shared<MockTextHelper>();
    // The span doesn't own its elements, so the handler copies them to be read after Format has
    // returned.
    std::vector<Boxed> seen;
    NullableString seenFormat;
    EXPECT_CALL(*helper, Format(_, _)).WillOnce([&](const NullableString& format, std::span<const Boxed> args) {
        seenFormat = format;
        seen.assign(args.begin(), args.end());
        return NullableString("helped");
    });
    Text::SetTextHelper(helper);

    const std::string_view view = "view";
    // With eight arguments, {9} would be out of range for the built-in formatter; the helper path
    // hands the format on unparsed.
    EXPECT_EQ(Text::Format("{9} is no concern of ours", 1, std::uint8_t{200}, "text", view, NullableString(),
                           Boxed(2.5), Fruit::Pear, 0.5f),
              "helped");

    EXPECT_EQ(seenFormat, "{9} is no concern of ours");
    ASSERT_EQ(seen.size(), 8u);
    EXPECT_EQ(seen[0].Get<int>(), 1);
    EXPECT_EQ(seen[1].Get<std::uint8_t>(), 200);
    EXPECT_EQ(seen[2].Get<std::string>(), "text");
    // The literal and the string view both arrive as std::string, while Boxed(2.5) is passed on
    // without a second box.
    EXPECT_EQ(seen[3].Get<std::string>(), "view");
    EXPECT_TRUE(seen[4].IsNull());
    EXPECT_EQ(seen[5].Get<double>(), 2.5);
    EXPECT_EQ(seen[6].Get<Fruit>(), Fruit::Pear);
    EXPECT_EQ(seen[7].Get<float>(), 0.5f);
}

TEST_F(TextFormatTest, HelperAnswerComesBackUnchangedAndItsErrorsPropagate) {
    auto helper = std::make_shared<MockTextHelper>();
    EXPECT_CALL(*helper, Format(_, _))
        .WillOnce([](const NullableString&, std::span<const Boxed>) { return NullableString(); })
        .WillOnce([](const NullableString&, std::span<const Boxed>) { return NullableString(""); })
        .WillOnce([](const NullableString&, std::span<const Boxed>) -> NullableString {
            throw std::runtime_error("helper failed");
        });
    Text::SetTextHelper(helper);

    // Null and empty text are different answers, and neither may be turned into the other.
    EXPECT_TRUE(Text::Format("{0}", 1).IsNull());
    const NullableString empty = Text::Format("{0}", 1);
    EXPECT_FALSE(empty.IsNull());
    EXPECT_EQ(empty, "");
    EXPECT_THROW(Text::Format("{0}", 1), std::runtime_error);

    Text::SetTextHelper(nullptr);
    // The mock's three answers are used up, so this text has to come from the built-in formatter.
    EXPECT_EQ(Text::Format("{0}", 1), "1");
}

} // namespace
} // namespace Corvane::Utils::TextTesting
