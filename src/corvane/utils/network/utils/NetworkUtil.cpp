/*
 * Parses endpoint texts and converts or copies byte arrays, without any state of its own. The
 * address overload splits off and parses the port, then hands over to the host overload, which
 * builds the endpoint. The array functions check their int arguments for negatives before casting
 * them to size_t, where a negative would become a huge value. Copies that run past an end are
 * shortened, while reading an int demands all four bytes.
 */
#include "corvane/utils/network/utils/NetworkUtil.h"

#include "engine/base/Exception.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace Corvane::Utils::Network {
namespace {

void RequireNonNegative(int value, const char* name) {
    if (value < 0) {
        throw Engine::ArgumentOutOfRangeException(std::string("Non-negative number required. (Parameter '") + name +
                                                  "')");
    }
}

// A decimal int as the platform's integer parser reads it: white space around an optional sign and digits.
int ParseDecimalInt(std::string_view text) {
    constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";
    const auto first = text.find_first_not_of(kWhiteSpace);
    text = first == std::string_view::npos ? std::string_view() : text.substr(first);
    // For a text of white space alone find_last_not_of answers npos, and npos + 1 wraps to 0,
    // which leaves an empty text for the test below to refuse.
    text = text.substr(0, text.find_last_not_of(kWhiteSpace) + 1);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // from_chars takes a minus but no plus, so the plus is removed by hand. Without this test
        // "+-5" would then pass as -5.
        if (!text.empty() && text.front() == '-') {
            text = {};
        }
    }
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Requiring the parse to stop at the very end refuses "80x", where from_chars would be content
    // with 80. A number too large for int arrives here as an error code.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        throw Engine::FormatException("Input string was not in a correct format.");
    }
    return value;
}

} // namespace

Engine::IPEndPoint NetworkUtil::ToIPEndPoint(std::string_view address) {
    // "::1:80" splits into host "::1" and port 80; searching from the front would cut the host at
    // its first colon.
    const auto colon = address.rfind(':');
    if (colon == std::string_view::npos) {
        throw Engine::ArgumentOutOfRangeException("Length cannot be less than zero. (Parameter 'length')");
    }
    // The port is parsed before the host, so when both are bad the port's FormatException is the
    // one raised.
    const int port = ParseDecimalInt(address.substr(colon + 1));
    return ToIPEndPoint(address.substr(0, colon), port);
}

Engine::IPEndPoint NetworkUtil::ToIPEndPoint(std::string_view host, int port) {
    return Engine::IPEndPoint(Engine::IPAddress::Parse(host), port);
}

std::vector<std::uint8_t> NetworkUtil::DoConvertIntToBit(std::int32_t num, BitEndian endian) {
    // Unsigned, so that the shifts below work on the plain bit pattern of a negative number: -2
    // gives FF FF FF FE in big-endian order.
    const auto value = static_cast<std::uint32_t>(num);
    std::vector<std::uint8_t> bytes{static_cast<std::uint8_t>(value >> 24), static_cast<std::uint8_t>(value >> 16),
                                    static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)};
    if (endian == BitEndian::Little) {
        std::ranges::reverse(bytes);
    }
    return bytes;
}

std::int32_t NetworkUtil::DoConvertBitToInt(std::span<const std::uint8_t> bytes, int startIndex, BitEndian endian) {
    // The size test has to come before the subtraction: with 3 bytes, size() - 4 would wrap to a
    // huge number and let any start index through.
    if (startIndex < 0 || bytes.size() < 4 || static_cast<std::size_t>(startIndex) > bytes.size() - 4) {
        throw Engine::ArgumentOutOfRangeException("Index was outside the bounds of the array.");
    }
    const auto four = bytes.subspan(static_cast<std::size_t>(startIndex), 4);
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        // The value is built from its highest byte down, which little-endian data holds last.
        // Bytes 01 00 00 00 give 1 as Little and 16777216 as Big.
        const std::uint8_t byte = endian == BitEndian::Big ? four[i] : four[3 - i];
        value = (value << 8) | byte;
    }
    return static_cast<std::int32_t>(value);
}

std::vector<std::uint8_t> NetworkUtil::DoByteCopyWithEndian(std::span<const std::uint8_t> buffer, int length, int start,
                                                            BitEndian endian) {
    RequireNonNegative(length, "length");
    RequireNonNegative(start, "start");
    std::vector<std::uint8_t> result(static_cast<std::size_t>(length));
    // A start at or past the end answers length zeros; it also keeps the subtraction below from
    // wrapping.
    if (static_cast<std::size_t>(start) >= buffer.size()) {
        return result;
    }
    const std::size_t count = std::min(result.size(), buffer.size() - static_cast<std::size_t>(start));
    const auto source = buffer.subspan(static_cast<std::size_t>(start), count);
    if (endian == BitEndian::Big) {
        std::ranges::copy(source, result.begin());
    } else {
        // The shortened piece is what gets reversed, and the zeros stay behind it: {1, 2, 3} with
        // length 4 and start 1 gives {3, 2, 0, 0}.
        std::ranges::reverse_copy(source, result.begin());
    }
    return result;
}

void NetworkUtil::DoReplace(std::span<std::uint8_t> bytes, std::span<const std::uint8_t> bytesAdd, int offset) {
    RequireNonNegative(offset, "offset");
    if (static_cast<std::size_t>(offset) >= bytes.size()) {
        return;
    }
    // With 10 bytes and offset 8, at most 2 bytes of bytesAdd are copied and the rest are ignored.
    const std::size_t count = std::min(bytesAdd.size(), bytes.size() - static_cast<std::size_t>(offset));
    std::ranges::copy(bytesAdd.first(count), bytes.begin() + offset);
}

std::vector<std::uint8_t> NetworkUtil::Combine(std::span<const std::uint8_t> bytes1,
                                               std::span<const std::uint8_t> bytes2, int offset) {
    RequireNonNegative(offset, "offset");
    if (bytes1.empty()) {
        return {bytes2.begin(), bytes2.end()};
    }
    if (bytes2.empty()) {
        return {bytes1.begin(), bytes1.end()};
    }
    // The vector starts as offset zeros and the inputs are appended after them: offset 2 with {1}
    // and {2} gives {0, 0, 1, 2}.
    std::vector<std::uint8_t> combined(static_cast<std::size_t>(offset));
    combined.reserve(combined.size() + bytes1.size() + bytes2.size());
    combined.insert(combined.end(), bytes1.begin(), bytes1.end());
    combined.insert(combined.end(), bytes2.begin(), bytes2.end());
    return combined;
}

} // namespace Corvane::Utils::Network
