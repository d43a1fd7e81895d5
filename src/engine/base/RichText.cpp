#include "engine/base/RichText.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace Engine {
namespace {

struct Rgb {
    std::uint8_t r, g, b;
};

struct NamedColour {
    std::string_view name;
    Rgb rgb;
};

constexpr std::array kNamedColours{
    NamedColour{"black", {0, 0, 0}},           NamedColour{"blue", {0, 0, 255}},
    NamedColour{"brown", {165, 42, 42}},       NamedColour{"cyan", {0, 255, 255}},
    NamedColour{"darkblue", {0, 0, 160}},      NamedColour{"green", {0, 128, 0}},
    NamedColour{"grey", {128, 128, 128}},      NamedColour{"gray", {128, 128, 128}},
    NamedColour{"lightblue", {173, 216, 230}}, NamedColour{"lime", {0, 255, 0}},
    NamedColour{"magenta", {255, 0, 255}},     NamedColour{"maroon", {128, 0, 0}},
    NamedColour{"navy", {0, 0, 128}},          NamedColour{"olive", {128, 128, 0}},
    NamedColour{"orange", {255, 165, 0}},      NamedColour{"purple", {128, 0, 128}},
    NamedColour{"red", {255, 0, 0}},           NamedColour{"silver", {192, 192, 192}},
    NamedColour{"teal", {0, 128, 128}},        NamedColour{"white", {255, 255, 255}},
    NamedColour{"yellow", {255, 255, 0}},
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Quoted and bare values read alike, since one matching pair of quotes is dropped first. After '#'
// come six or eight digits, of which only the first six are read. Names must match the table
// exactly, in lower case.
std::optional<Rgb> ParseColour(std::string_view value) {
    // The size check keeps a lone quote from matching itself as both ends, which would make size()
    // - 2 wrap around.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    if (!value.empty() && value.front() == '#') {
        const std::string_view hex = value.substr(1);
        if (hex.size() != 6 && hex.size() != 8) {
            return std::nullopt;
        }
        std::uint8_t parts[3];
        for (int i = 0; i < 3; ++i) {
            const int hi = HexDigit(hex[2 * i]);
            const int lo = HexDigit(hex[2 * i + 1]);
            if (hi < 0 || lo < 0) {
                return std::nullopt;
            }
            // The first digit is the high one: "#80ff00" gives 8*16+0 = 128, then 15*16+15 = 255,
            // then 0.
            parts[i] = static_cast<std::uint8_t>(hi * 16 + lo);
        }
        return Rgb{parts[0], parts[1], parts[2]};
    }
    for (const auto& named : kNamedColours) {
        if (named.name == value) {
            return named.rgb;
        }
    }
    return std::nullopt;
}

enum class TagKind { OpenColour, CloseColour, OpenBold, CloseBold, OpenItalic, CloseItalic, OpenSize, CloseSize };

struct Tag {
    TagKind kind;
    // Counts both angle brackets, so Walk can step over the whole tag by adding it.
    std::size_t length;
    Rgb colour{};
};

// Looks only at a tag starting at the first character. For "<b>x" the '>' is at 2, so the body is
// "b" and the length 3.
std::optional<Tag> ReadTag(std::string_view text) {
    const auto close = text.find('>');
    if (text.empty() || text.front() != '<' || close == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view body = text.substr(1, close - 1);
    const std::size_t length = close + 1;
    if (body == "b") {
        return Tag{TagKind::OpenBold, length};
    }
    if (body == "/b") {
        return Tag{TagKind::CloseBold, length};
    }
    if (body == "i") {
        return Tag{TagKind::OpenItalic, length};
    }
    if (body == "/i") {
        return Tag{TagKind::CloseItalic, length};
    }
    if (body == "/color") {
        return Tag{TagKind::CloseColour, length};
    }
    if (body == "/size") {
        return Tag{TagKind::CloseSize, length};
    }
    if (body.starts_with("size=")) {
        return Tag{TagKind::OpenSize, length};
    }
    if (body.starts_with("color=")) {
        // A colour that cannot be read falls through to the empty result, so its tag stays visible
        // in the output.
        if (const auto rgb = ParseColour(body.substr(6))) {
            return Tag{TagKind::OpenColour, length, *rgb};
        }
    }
    return std::nullopt;
}

std::string ColourEscape(const Rgb& c) {
    return "\x1b[38;2;" + std::to_string(c.r) + ";" + std::to_string(c.g) + ";" + std::to_string(c.b) + "m";
}

template <class OnTag>
std::string Walk(std::string_view text, OnTag onTag) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '<') {
            if (const auto tag = ReadTag(text.substr(i))) {
                out += onTag(*tag);
                i += tag->length;
                continue;
            }
        }
        // Only one character is copied after a refused '<', so in "< <b>" the real tag behind it
        // is still found.
        out += text[i++];
    }
    return out;
}

} // namespace

std::string RichText::ToAnsi(std::string_view text) {
    // A terminal holds just one current colour, so closing an inner tag has to send the outer one
    // again. With red inside blue, the first close sends blue and the second sends the default
    // colour, 39.
    std::vector<Rgb> colours;
    int bold = 0;
    int italic = 0;
    std::string out = Walk(text, [&](const Tag& tag) -> std::string {
        switch (tag.kind) {
        case TagKind::OpenColour:
            colours.push_back(tag.colour);
            return ColourEscape(tag.colour);
        case TagKind::CloseColour:
            if (!colours.empty()) {
                colours.pop_back();
            }
            return colours.empty() ? std::string("\x1b[39m") : ColourEscape(colours.back());
        case TagKind::OpenBold:
            ++bold;
            return "\x1b[1m";
        case TagKind::CloseBold:
            // Stopping at zero keeps a stray closing tag from cancelling a later opening one.
            bold = bold > 0 ? bold - 1 : 0;
            // Only the outermost close ends bold: in "<b>a<b>b</b>c</b>" the first close goes from
            // 2 to 1 and sends nothing, so c stays bold.
            return bold == 0 ? "\x1b[22m" : "";
        case TagKind::OpenItalic:
            ++italic;
            return "\x1b[3m";
        case TagKind::CloseItalic:
            italic = italic > 0 ? italic - 1 : 0;
            return italic == 0 ? "\x1b[23m" : "";
        case TagKind::OpenSize:
        case TagKind::CloseSize:
            return "";
        }
        return "";
    });
    // Tags left open would otherwise colour whatever the terminal prints next.
    if (!colours.empty() || bold > 0 || italic > 0) {
        out += "\x1b[0m";
    }
    return out;
}

std::string RichText::Strip(std::string_view text) {
    return Walk(text, [](const Tag&) { return std::string(); });
}

} // namespace Engine
