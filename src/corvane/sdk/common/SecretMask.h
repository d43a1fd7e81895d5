#pragma once

#include "corvane/utils/json/JsonField.h"

#include <string>
#include <string_view>

namespace SDK::Common {

// Keeps the bridge's secrets out of its log lines. A masked value reads kMask; an empty one stays empty.
class SecretMask {
public:
    static constexpr std::string_view kMask = "******";

    // Every text member whose name ends in "KEY" or "SECRET", at any depth.
    static Corvane::Utils::Json MaskSecretMembers(Corvane::Utils::Json tree);

    // The value of every "token" member in a text that may hold JSON, also one cut short: a string to
    // its closing quote or the end of the text, any other value but null to the next , } ] or space.
    static std::string MaskToken(std::string_view text);
};

} // namespace SDK::Common
