#include "corvane/sdk/common/SecretMask.h"

namespace SDK::Common {
namespace {

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

bool IsSecretName(std::string_view name) {
    return EndsWith(name, "KEY") || EndsWith(name, "SECRET");
}

std::size_t SkipSpace(std::string_view text, std::size_t i) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) {
        ++i;
    }
    return i;
}

// Where a string starting after its opening quote ends: its closing quote, or the end of the text.
std::size_t StringEnd(std::string_view text, std::size_t i) {
    bool escaped = false;
    for (; i < text.size(); ++i) {
        if (escaped) {
            escaped = false;
        } else if (text[i] == '\\') {
            escaped = true;
        } else if (text[i] == '"') {
            return i;
        }
    }
    return i;
}

std::size_t ScalarEnd(std::string_view text, std::size_t i) {
    return std::min(text.find_first_of(",}] \t\r\n", i), text.size());
}

} // namespace

Corvane::Utils::Json SecretMask::MaskSecretMembers(Corvane::Utils::Json tree) {
    if (tree.is_object()) {
        for (auto& [name, value] : tree.items()) {
            if (value.is_string() && IsSecretName(name) && !value.get_ref<const std::string&>().empty()) {
                value = kMask;
            } else {
                value = MaskSecretMembers(std::move(value));
            }
        }
    } else if (tree.is_array()) {
        for (auto& element : tree) {
            element = MaskSecretMembers(std::move(element));
        }
    }
    return tree;
}

std::string SecretMask::MaskToken(std::string_view text) {
    static constexpr std::string_view kKey = "\"token\"";
    std::string masked;
    std::size_t done = 0;
    std::size_t key = text.find(kKey);
    while (key != std::string_view::npos) {
        std::size_t i = SkipSpace(text, key + kKey.size());
        if (i >= text.size() || text[i] != ':') {
            // Not a member name: its closing quote may open the next one ("token"token":...).
            key = text.find(kKey, key + 1);
            continue;
        }
        i = SkipSpace(text, i + 1);
        masked.append(text.substr(done, i - done));
        std::size_t next = 0;
        if (i < text.size() && text[i] == '"') {
            const std::size_t stringEnd = StringEnd(text, i + 1);
            masked += '"';
            if (stringEnd > i + 1) {
                masked += kMask;
            }
            done = stringEnd;
            // The value may itself be a "token" that names a member ("token":"token":"..."): the
            // search goes on from its opening quote. Nothing else inside a string can match.
            next = i;
        } else {
            const std::size_t scalarEnd = ScalarEnd(text, i);
            const std::string_view value = text.substr(i, scalarEnd - i);
            masked += value.empty() || value == "null" ? value : kMask;
            done = scalarEnd;
            next = done;
        }
        key = text.find(kKey, next);
    }
    masked.append(text.substr(std::min(done, text.size())));
    return masked;
}

} // namespace SDK::Common
