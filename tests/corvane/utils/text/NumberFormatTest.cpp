/*
 * Pins down the text that numeric format strings give for integers, floating-point values and
 * enumerations under the invariant culture. Two small templates turn the appending functions into
 * ones that return a string, and tables of value, format and expected text run through them. The
 * remaining tests cover what a table of one value type cannot: the width of the integer type,
 * single against double precision, NaN and the infinities, and the strings that must be refused.
 */
#include "corvane/utils/text/NumberFormat.h"

#include "engine/base/Exception.h"

#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

namespace {

using Corvane::Utils::NumberFormat;

// The template passes the caller's own type on to Integer::From. Widening the value first would
// lose the width that hexadecimal output of negative numbers depends on.
template <class T>
std::string FormatInteger(T value, std::string_view format) {
    std::string out;
    NumberFormat::AppendInteger(out, NumberFormat::Integer::From(value), format,
                                Engine::CultureInfo::InvariantCulture());
    return out;
}

template <class F>
std::string FormatFloat(F value, std::string_view format) {
    std::string out;
    NumberFormat::AppendFloat(out, value, format, Engine::CultureInfo::InvariantCulture());
    return out;
}

TEST(NumberFormatTest, IntegerFormats) {
    struct Case {
        std::int64_t value;
        const char* format;
        const char* text;
    };
    // With G the precision counts significant digits, and the exponent form is used when the
    // number has more digits than that: 12345 stays whole with G5 but gives 1.23E+04 with G3.
    // Rounding may carry into a new digit, as 995 with G2 gives 1E+03. E writes at least three
    // exponent digits and G at least two. P multiplies by 100, so 25 with P0 reads 2,500 %.
    const Case cases[] = {
        {42, "", "42"},
        {-42, "", "-42"},
        {42, "D5", "00042"},
        {-42, "d5", "-00042"},
        {0, "D", "0"},
        {123456, "D2", "123456"},
        {255, "X", "FF"},
        {255, "x4", "00ff"},
        {1234567, "N", "1,234,567.00"},
        {1234567, "N0", "1,234,567"},
        {-1234, "n1", "-1,234.0"},
        {123, "N0", "123"},
        {5, "F", "5.00"},
        {-5, "F0", "-5"},
        {12345, "E", "1.234500E+004"},
        {12345, "e2", "1.23e+004"},
        {0, "E2", "0.00E+000"},
        {999, "E0", "1E+003"},
        {12345, "G", "12345"},
        {12345, "G3", "1.23E+04"},
        {12345, "g3", "1.23e+04"},
        {12345, "G5", "12345"},
        {12355, "G4", "1.236E+04"},
        {995, "G2", "1E+03"},
        {1, "P", "100.00 %"},
        {25, "P0", "2,500 %"},
        {-3, "p1", "-300.0 %"},
        {std::numeric_limits<std::int64_t>::min(), "", "-9223372036854775808"},
        {std::numeric_limits<std::int64_t>::min(), "N0", "-9,223,372,036,854,775,808"},
    };
    // The value and format are added to the failure message because the cases share one assertion.
    for (const auto& c : cases) {
        EXPECT_EQ(FormatInteger(c.value, c.format), c.text) << c.value << " " << c.format;
    }
}

// The same value -1 gives two digits as an 8-bit integer, eight as an int and sixteen as a 64-bit
// one, so the width must travel with the value.
TEST(NumberFormatTest, HexShowsTheTwosComplementOfTheTypesOwnWidth) {
    EXPECT_EQ(FormatInteger(-1, "X"), "FFFFFFFF");
    EXPECT_EQ(FormatInteger(std::int8_t{-1}, "X"), "FF");
    EXPECT_EQ(FormatInteger(std::int16_t{-2}, "x"), "fffe");
    EXPECT_EQ(FormatInteger(std::int64_t{-1}, "x"), "ffffffffffffffff");
    EXPECT_EQ(FormatInteger(std::numeric_limits<std::uint64_t>::max(), "X"), "FFFFFFFFFFFFFFFF");
    EXPECT_EQ(FormatInteger(std::numeric_limits<std::uint64_t>::max(), ""), "18446744073709551615");
    EXPECT_EQ(FormatInteger(std::uint8_t{200}, ""), "200");
}

TEST(NumberFormatTest, FloatFormatsWorkOnTheExactValueAndRoundMidpointsAwayFromZero) {
    struct Case {
        double value;
        const char* format;
        const char* text;
    };
    // 0.125 and 2.5 are exact in binary, so they are true midpoints and move away from zero, to
    // 0.13 and 3. G leaves fixed notation when the exponent falls below -4: 0.0001234 with G3
    // gives 0.000123, while 0.00001234 gives 1.23E-05. A negative value keeps its sign even when
    // its digits round to zero, so -0.001 with F2 gives -0.00.
    const Case cases[] = {
        {3.14159, "F2", "3.14"},
        {3.14159, "F0", "3"},
        {2.5, "F0", "3"},
        {-2.5, "F0", "-3"},
        {0.125, "F2", "0.13"},
        {1.005, "F2", "1.00"}, // the nearest double lies below the midpoint
        {9.5, "F0", "10"},
        {99.95, "F1", "100.0"},
        {0.0004, "F3", "0.000"},
        {0.0005, "F3", "0.001"},
        {1e21, "F0", "1000000000000000000000"},
        {1234.5678, "F", "1234.57"},
        {1234.5678, "N2", "1,234.57"},
        {-1234567.891, "N1", "-1,234,567.9"},
        {0.5, "N", "0.50"},
        {0.0001234, "E2", "1.23E-004"},
        {1.5, "e", "1.500000e+000"},
        {1.7976931348623157e308, "E3", "1.798E+308"},
        {5e-324, "E2", "4.94E-324"},
        {9.9999, "E2", "1.00E+001"},
        {0.5, "P", "50.00 %"},
        {0.123456, "P1", "12.3 %"},
        {-0.5, "P0", "-50 %"},
        {1234.5678, "G", "1234.5678"},
        {1234.5678, "G6", "1234.57"},
        {0.00001234, "G3", "1.23E-05"},
        {0.0001234, "G3", "0.000123"},
        {0.0001234, "g3", "0.000123"},
        {123456789.0, "G4", "1.235E+08"},
        {123456789.0, "g4", "1.235e+08"},
        {100.0, "G5", "100"},
        {0.0, "G3", "0"},
        {1e20, "G", "1E+20"},
        {1e20, "R", "1E+20"},
        {0.1, "R", "0.1"},
        {-0.0, "F2", "-0.00"},
        {-0.001, "F2", "-0.00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatFloat(c.value, c.format), c.text) << c.value << " " << c.format;
    }
}

// The float nearest to 0.1 is about 0.10000000149, which F10 shows as 0.1000000015. Without a
// precision the shortest text that identifies the float is wanted, so converting to double before
// choosing that text would print extra digits.
TEST(NumberFormatTest, SingleFloatsKeepTheirOwnShortestTextButFormatTheirExactValue) {
    EXPECT_EQ(FormatFloat(0.1f, ""), "0.1");
    EXPECT_EQ(FormatFloat(0.1f, "R"), "0.1");
    EXPECT_EQ(FormatFloat(0.1f, "G"), "0.1");
    EXPECT_EQ(FormatFloat(0.1f, "F10"), "0.1000000015");
    EXPECT_EQ(FormatFloat(2.25f, "F1"), "2.3");
}

TEST(NumberFormatTest, SpecialFloatsIgnoreTheFormat) {
    EXPECT_EQ(FormatFloat(std::numeric_limits<double>::quiet_NaN(), "F2"), "NaN");
    EXPECT_EQ(FormatFloat(std::numeric_limits<double>::infinity(), "E"), "Infinity");
    EXPECT_EQ(FormatFloat(-std::numeric_limits<float>::infinity(), "N"), "-Infinity");
}

// The two lists differ because validity depends on the kind of number: R is refused for integers
// but accepted for floats, and D and X the other way round. Custom patterns, signs, leading spaces
// and trailing characters are refused for integers.
TEST(NumberFormatTest, UnknownFormatStringsRaiseFormatException) {
    for (const char* format : {"R", "Z", "F100", "0.00", "#,##0", "F-1", "F+1", "D1x", "1", " F"}) {
        EXPECT_THROW(FormatInteger(1, format), Engine::FormatException) << format;
    }
    for (const char* format : {"D", "X", "x2", "C", "F100", "0.00"}) {
        EXPECT_THROW(FormatFloat(1.0, format), Engine::FormatException) << format;
    }
    // Checked before the special values, so a typo does not hide behind a NaN.
    EXPECT_THROW(FormatFloat(std::numeric_limits<double>::quiet_NaN(), "D"), Engine::FormatException);
    try {
        FormatInteger(1, "Q");
        FAIL() << "no exception";
    } catch (const Engine::FormatException& e) {
        EXPECT_EQ(e.Message(), "Format specifier was invalid.");
    }
}

// 171 is AB in hexadecimal. For this int value X pads to eight digits, unlike the plain integer
// path, where 255 with X gives just FF.
TEST(NumberFormatTest, EnumerationsTakeNameNumberOrHex) {
    const auto value = NumberFormat::Integer::From(171);
    struct Case {
        const char* format;
        const char* text;
    };
    const Case cases[] = {{"", "Pear"}, {"G", "Pear"},     {"f", "Pear"},
                          {"D", "171"}, {"X", "000000AB"}, {"x", "000000ab"}};
    for (const auto& c : cases) {
        std::string out;
        NumberFormat::AppendEnum(out, "Pear", value, c.format);
        EXPECT_EQ(out, c.text) << c.format;
    }
    std::string out;
    EXPECT_THROW(NumberFormat::AppendEnum(out, "Pear", value, "N"), Engine::FormatException);
    // A precision is refused here even with D, although AppendInteger accepts D2.
    EXPECT_THROW(NumberFormat::AppendEnum(out, "Pear", value, "D2"), Engine::FormatException);
}

} // namespace
