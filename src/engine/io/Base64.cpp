/*
 * Converts between bytes and Base64 text. Encode packs up to three bytes into a 24-bit group and
 * cuts it into four 6-bit digits. Decode strips the padding, then feeds digits through a bit
 * accumulator that releases a byte whenever eight bits are ready. Both directions derive from the
 * one alphabet string, since the reverse table is computed from it at compile time.
 */
#include "engine/io/Base64.h"

#include "engine/base/Exception.h"

#include <algorithm>
#include <array>

namespace Engine {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int kNotInAlphabet = -1;

constexpr std::array<int, 256> MakeValues() {
    std::array<int, 256> values{};
    values.fill(kNotInAlphabet);
    for (std::size_t i = 0; i < kAlphabet.size(); ++i) {
        values[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int>(i);
    }
    return values;
}

constexpr std::array<int, 256> kValues = MakeValues();

[[noreturn]] void ThrowInvalid() {
    throw FormatException("The input is not a valid Base-64 string as it contains a non-base 64 character, more "
                          "than two padding characters, or an illegal character among the padding characters.");
}

// Counts at most two trailing '=' signs. A third stays among the digits, where the table lookup
// rejects it, as it does an '=' in the middle.
std::size_t PaddingOf(std::string_view text) {
    std::size_t padding = 0;
    while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') {
        ++padding;
    }
    return padding;
}

} // namespace

std::string Base64::Encode(std::span<const std::uint8_t> bytes) {
    std::string text;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t count = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t group = static_cast<std::uint32_t>(bytes[i]) << 16;
        if (count > 1) {
            group |= static_cast<std::uint32_t>(bytes[i + 1]) << 8;
        }
        if (count > 2) {
            group |= bytes[i + 2];
        }
        for (std::size_t c = 0; c < 4; ++c) {
            // A group of count bytes fills count + 1 digits and the rest is padding: the two bytes
            // of "Ma" give the digits 19, 22 and 4, so "TWE=".
            text += c <= count ? kAlphabet[(group >> (18 - 6 * c)) & 0x3F] : '=';
        }
    }
    return text;
}

std::vector<std::uint8_t> Base64::Decode(std::string_view text) {
    if (text.size() % 4 != 0) {
        throw FormatException("The input is not a valid Base-64 string as it is not a multiple of four characters.");
    }
    const std::size_t padding = PaddingOf(text);
    const std::string_view digits = text.substr(0, text.size() - padding);
    std::vector<std::uint8_t> bytes;
    bytes.reserve(digits.size() * 3 / 4);
    std::uint32_t group = 0;
    int bits = 0;
    for (const char c : digits) {
        const int value = kValues[static_cast<unsigned char>(c)];
        if (value == kNotInAlphabet) {
            ThrowInvalid();
        }
        // Bits already released are never cleared; they drift up and fall off the unsigned value,
        // and the narrowing cast below ignores them.
        group = (group << 6) | static_cast<std::uint32_t>(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<std::uint8_t>(group >> bits));
        }
    }
    // Bits left over past the last whole byte must be zero, so every byte string has one text only.
    if ((group & ((1u << bits) - 1)) != 0) {
        // "TWF=" is refused here because F is 5 and leaves the bits 01, while "TWE=" leaves 00 and
        // decodes to "Ma".
        ThrowInvalid();
    }
    return bytes;
}

} // namespace Engine
