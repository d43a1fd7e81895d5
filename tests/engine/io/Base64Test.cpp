/*
 * Checks Base64 against fixed pairs in both directions, by round trips over growing input, and
 * with malformed text that must raise FormatException.
 */
#include "engine/io/Base64.h"

#include "engine/base/Exception.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Engine::Base64;

TEST(Base64Test, KnownTexts) {
    struct Case {
        std::string bytes;
        std::string text;
    };
    // In the last row FB FF 00 splits into the six-bit values 62, 63, 60 and 0, which gives "+/8A"
    // and so covers both symbols outside the letters and digits.
    const Case cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {std::string("\xFB\xFF\x00", 3), "+/8A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::vector<std::uint8_t> bytes(c.bytes.begin(), c.bytes.end());
        EXPECT_EQ(Base64::Encode(bytes), c.text);
        EXPECT_EQ(Base64::Decode(c.text), bytes);
    }
}

TEST(Base64Test, EveryByteValueRoundTrips) {
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < 256; ++i) {
        bytes.push_back(static_cast<std::uint8_t>(i));
        // Checked after each push, so lengths 1 to 256 pass through the three padding forms.
        EXPECT_EQ(Base64::Decode(Base64::Encode(bytes)), bytes);
    }
}

TEST(Base64Test, MalformedTextRaises) {
    // "Zh==" is refused because h is 33, binary 100001, and its low four bits, which carry no
    // data, are not zero.
    const char* texts[] = {"Zg", "Zg=", "Z===", "Zg=a", "Z!==", "Zm9v YmFy", "Zh==", "Zm9=", "===="};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        EXPECT_THROW(Base64::Decode(text), Engine::FormatException);
    }
}

} // namespace
