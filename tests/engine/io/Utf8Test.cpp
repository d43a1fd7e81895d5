/*
 * Checks that Utf8::Sanitize returns well-formed UTF-8 unchanged and puts U+FFFD in place of
 * ill-formed bytes, with a fixed number of replacements for each fault.
 */
#include "engine/io/Utf8.h"

#include <string>

#include <gtest/gtest.h>

namespace {

TEST(Utf8Test, KeepsWellFormedTextAndReplacesEachIllFormedSubpart) {
    const std::string fffd = "\xEF\xBF\xBD";
    struct Case {
        std::string bytes;
        std::string text;
    };
    // E6 95 is a valid beginning cut short, so it counts as one fault. In E0 80 80 the second byte
    // is already outside the A0 to BF that may follow E0, so E0 is a fault alone and the two 80
    // bytes add one each, three in total.
    const Case cases[] = {
        {"", ""},
        {"h\xC3\xA9llo", "h\xC3\xA9llo"},
        {"\xE6\x95\xB0\xF0\x9F\x98\x80", "\xE6\x95\xB0\xF0\x9F\x98\x80"},
        {"a\x80"
         "b",
         "a" + fffd + "b"},                              // stray continuation byte
        {"\xC0\xAF", fffd + fffd},                       // overlong lead
        {"\xE0\x80\x80", fffd + fffd + fffd},            // overlong three-byte form
        {"\xED\xA0\x80", fffd + fffd + fffd},            // surrogate
        {"\xF4\x90\x80\x80", fffd + fffd + fffd + fffd}, // past U+10FFFF
        {"\xE6\x95", fffd},                              // truncated: one replacement
        {"\xF0\x9F\x98"
         "x",
         fffd + "x"},                                   // truncated inside the text
        {std::string("\0z", 2), std::string("\0z", 2)}, // NUL is a character
        {"\xFF\xFE", fffd + fffd},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Engine::Utf8::Sanitize(c.bytes), c.text) << testing::PrintToString(c.bytes);
    }
}

} // namespace
