#include "engine/io/Utf8.h"

#include <cstddef>
#include <cstdint>

namespace Engine {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Length of the well-formed sequence at the start of bytes, or 0 with bad set to the length of the
// maximal ill-formed subpart to replace (at least 1).
std::size_t WellFormedLength(std::string_view bytes, std::size_t& bad) {
    const auto at = [&](std::size_t i) {
        return static_cast<std::uint8_t>(bytes[i]);
    };
    const std::uint8_t lead = at(0);
    if (lead < 0x80) {
        return 1;
    }
    std::size_t length = 0;
    std::uint8_t low = 0x80;
    std::uint8_t high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // No overlong forms after E0, no surrogates after ED.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // No overlong forms after F0, nothing past U+10FFFF after F4.
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        bad = 1;
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const bool inRange = i < bytes.size() && at(i) >= low && at(i) <= high;
        if (!inRange) {
            bad = i;
            return 0;
        }
        low = 0x80;
        high = 0xBF;
    }
    return length;
}

} // namespace

std::string Utf8::Sanitize(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    while (!bytes.empty()) {
        std::size_t bad = 0;
        const std::size_t good = WellFormedLength(bytes, bad);
        if (good > 0) {
            text.append(bytes.substr(0, good));
            bytes.remove_prefix(good);
        } else {
            text.append(kReplacement);
            bytes.remove_prefix(bad);
        }
    }
    return text;
}

} // namespace Engine
