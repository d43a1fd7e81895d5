#include "corvane/utils/text/CompositeFormat.h"

#include "engine/base/Exception.h"
#include "engine/loop/Application.h"

#include <cstddef>

namespace Corvane::Utils {
namespace {

constexpr const char* kIndexOutOfRange =
    "Index (zero based) must be greater than or equal to zero and less than the size of the argument list.";

// Indices and alignments stay below a million, so a stray number cannot ask for a huge padding.
constexpr int kNumberLimit = 1000000;

[[noreturn]] void ThrowMalformed() {
    throw Engine::FormatException();
}

// Walks one placeholder, the opening brace already consumed.
class PlaceholderReader {
public:
    PlaceholderReader(std::string_view format, std::size_t position) : m_Format(format), m_Position(position) {}

    std::size_t Position() const noexcept { return m_Position; }

    // Needs at least one digit. The limit is checked after each digit, so number is at most 999999
    // before the next one and the multiplication cannot overflow int.
    int ReadNumber() {
        if (!IsDigit(Peek())) {
            ThrowMalformed();
        }
        int number = 0;
        while (IsDigit(Peek())) {
            number = number * 10 + (m_Format[m_Position++] - '0');
            if (number >= kNumberLimit) {
                ThrowMalformed();
            }
        }
        return number;
    }

    // Signed width: ",-8" gives -8, and no comma gives 0, meaning no padding. Spaces are skipped
    // even without a comma, so "{0 }" is accepted; none may stand between the minus and the
    // digits.
    int ReadAlignment() {
        SkipSpaces();
        if (Peek() != ',') {
            return 0;
        }
        ++m_Position;
        SkipSpaces();
        const bool left = Peek() == '-';
        if (left) {
            ++m_Position;
        }
        const int width = ReadNumber();
        SkipSpaces();
        return left ? -width : width;
    }

    // A view into the format, without the colon. It stops in front of the closing brace; if the
    // text ends first, ReadClosingBrace is what raises.
    std::string_view ReadFormatString() {
        if (Peek() != ':') {
            return {};
        }
        const std::size_t start = ++m_Position;
        while (m_Position < m_Format.size() && m_Format[m_Position] != '}') {
            if (m_Format[m_Position] == '{') {
                ThrowMalformed();
            }
            ++m_Position;
        }
        return m_Format.substr(start, m_Position - start);
    }

    void ReadClosingBrace() {
        if (Peek() != '}') {
            ThrowMalformed();
        }
        ++m_Position;
    }

private:
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    // Gives a NUL past the end, which matches none of the characters tested for, so the callers
    // need no bounds check.
    char Peek() const { return m_Position < m_Format.size() ? m_Format[m_Position] : '\0'; }

    void SkipSpaces() {
        while (Peek() == ' ') {
            ++m_Position;
        }
    }

    std::string_view m_Format;
    std::size_t m_Position;
};

// Characters, not bytes: every UTF-8 byte that does not continue a sequence starts one.
std::size_t CharacterCount(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++count;
        }
    }
    return count;
}

// Only the text from start on is measured. With "ab" an alignment of 5 puts three spaces before it
// and -5 three after it; longer text is not cut.
void Pad(std::string& out, std::size_t start, int alignment) {
    const std::size_t width = static_cast<std::size_t>(alignment < 0 ? -alignment : alignment);
    const std::size_t length = CharacterCount(std::string_view(out).substr(start));
    if (length >= width) {
        return;
    }
    if (alignment > 0) {
        out.insert(start, width - length, ' ');
    } else {
        out.append(width - length, ' ');
    }
}

// A plain scan: find_first_of asks memchr about its two-character set once per character.
std::size_t FindBrace(std::string_view format, std::size_t position) {
    while (position < format.size() && format[position] != '{' && format[position] != '}') {
        ++position;
    }
    return position;
}

// Writes one placeholder and answers the position after it.
std::size_t AppendPlaceholder(std::string& out, std::string_view format, std::size_t position,
                              std::span<const FormatArgument> args, const Engine::CultureInfo& culture) {
    PlaceholderReader reader(format, position);
    const int index = reader.ReadNumber();
    const int alignment = reader.ReadAlignment();
    const std::string_view formatString = reader.ReadFormatString();
    reader.ReadClosingBrace();
    if (static_cast<std::size_t>(index) >= args.size()) {
        throw Engine::FormatException(kIndexOutOfRange);
    }
    const std::size_t start = out.size();
    args[static_cast<std::size_t>(index)].AppendTo(out, formatString, culture);
    if (alignment != 0) {
        Pad(out, start, alignment);
    }
    return reader.Position();
}

} // namespace

std::string CompositeFormat::Format(std::string_view format, std::span<const FormatArgument> args) {
    return Format(format, args, Engine::Application::currentCulture());
}

std::string CompositeFormat::Format(std::string_view format, std::span<const FormatArgument> args,
                                    const Engine::CultureInfo& culture) {
    std::string out;
    out.reserve(format.size() + 16);
    std::size_t position = 0;
    while (position < format.size()) {
        const std::size_t brace = FindBrace(format, position);
        if (brace == format.size()) {
            out.append(format.substr(position));
            break;
        }
        out.append(format.substr(position, brace - position));
        const bool doubled = brace + 1 < format.size() && format[brace + 1] == format[brace];
        if (doubled) {
            out.push_back(format[brace]);
            position = brace + 2;
        } else if (format[brace] == '}') {
            ThrowMalformed();
        } else {
            position = AppendPlaceholder(out, format, brace + 1, args, culture);
        }
    }
    return out;
}

} // namespace Corvane::Utils
