#include "engine/base/Boxed.h"

#include "engine/base/RichText.h"

#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

enum class Fruit { Apple = 1, Pear = 2 };

template <>
struct Engine::EnumNames<Fruit> {
    // The empty answer means that the value has no name. Boxing then falls back to the number,
    // which is why a Fruit of 9 reads "9" while Pear reads "Pear".
    static std::string_view Name(Fruit f) {
        switch (f) {
        case Fruit::Apple:
            return "Apple";
        case Fruit::Pear:
            return "Pear";
        }
        return "";
    }
};

namespace {

struct WithText {
    std::string ToString() const { return "custom"; }
};

TEST(BoxedTest, TextFormFollowsTheValueType) {
    struct Case {
        Engine::Boxed value;
        const char* text;
    };
    // The static type picks the form: 65 as a std::uint8_t reads "65", while the char 'A' reads
    // "A". Exponents carry a sign and at least two digits, as in "1E-05".
    const Case cases[] = {
        {nullptr, ""},
        {true, "True"},
        {false, "False"},
        {42, "42"},
        {std::int64_t{-9000000000}, "-9000000000"},
        {static_cast<std::uint8_t>(65), "65"},
        {static_cast<std::int8_t>(-3), "-3"},
        {'A', "A"},
        {0.1f, "0.1"},
        {2.5, "2.5"},
        {1e20, "1E+20"},
        {1e-5f, "1E-05"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
        {Fruit::Pear, "Pear"},
        {static_cast<Fruit>(9), "9"},
        {"text", "text"},
        {std::string("owned"), "owned"},
        {WithText{}, "custom"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.ToString(), c.text);
    }
}

TEST(BoxedTest, KeepsTheExactType) {
    Engine::Boxed boxed = 7;
    EXPECT_TRUE(boxed.Is<int>());
    EXPECT_EQ(boxed.Get<int>(), 7);
    // No numeric conversion takes place: an int is not found as a long, even where it would fit.
    // As answers null on a mismatch, Get throws.
    EXPECT_EQ(boxed.As<long>(), nullptr);
    EXPECT_THROW(boxed.Get<float>(), Engine::InvalidCastException);
    EXPECT_THROW(Engine::Boxed().Get<int>(), Engine::InvalidCastException);
    EXPECT_TRUE(Engine::Boxed(static_cast<const char*>(nullptr)).IsNull());
}

TEST(RichTextTest, TagsBecomeEscapesOrVanish) {
    struct Case {
        const char* text;
        const char* stripped;
        const char* ansi;
    };
    // Hex pairs become decimal, so FF0000 gives 255;0;0. A tag left open is closed by a full reset
    // at the end. An unknown colour stays in the text as written, yet its closing tag is still
    // consumed.
    const Case cases[] = {
        {"plain", "plain", "plain"},
        {"<color=#FF0000>red</color>", "red", "\x1b[38;2;255;0;0mred\x1b[39m"},
        {"<color=yellow>a<b>b</b></color>", "ab", "\x1b[38;2;255;255;0ma\x1b[1mb\x1b[22m\x1b[39m"},
        {"<b>open", "open", "\x1b[1mopen\x1b[0m"},
        {"a < b > c", "a < b > c", "a < b > c"},
        {"<color=nope>x</color>", "<color=nope>x", "<color=nope>x\x1b[39m"},
        {"<size=20>big</size>", "big", "big"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Engine::RichText::Strip(c.text), c.stripped) << c.text;
        EXPECT_EQ(Engine::RichText::ToAnsi(c.text), c.ansi) << c.text;
    }
}

} // namespace
