#pragma once

#include <string>
#include <string_view>

namespace Engine {

// UTF-8 as the platform's text encoder and decoder treat it: no byte-order mark, and every
// ill-formed sequence becomes U+FFFD, one per maximal ill-formed subpart.
class Utf8 {
public:
    // The bytes as well-formed UTF-8 text: valid sequences unchanged, ill-formed ones replaced.
    static std::string Sanitize(std::string_view bytes);
};

} // namespace Engine
