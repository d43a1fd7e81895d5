#include "engine/prefs/Guid.h"

#include <random>

namespace Engine {

Guid Guid::NewGuid() {
    // One generator per thread, seeded from the system's entropy, so threads never share state.
    thread_local std::mt19937_64 generator = [] {
        std::random_device device;
        std::seed_seq seed{device(), device(), device(), device(), device(), device(), device(), device()};
        return std::mt19937_64(seed);
    }();
    Guid guid;
    for (std::size_t i = 0; i < guid.m_Bytes.size(); i += 8) {
        std::uint64_t bits = generator();
        for (std::size_t j = 0; j < 8; ++j) {
            guid.m_Bytes[i + j] = static_cast<std::uint8_t>(bits >> (8 * j));
        }
    }
    guid.m_Bytes[6] = static_cast<std::uint8_t>((guid.m_Bytes[6] & 0x0F) | 0x40);
    guid.m_Bytes[8] = static_cast<std::uint8_t>((guid.m_Bytes[8] & 0x3F) | 0x80);
    return guid;
}

std::string Guid::ToString() const {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < m_Bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            text.push_back('-');
        }
        text.push_back(kDigits[m_Bytes[i] >> 4]);
        text.push_back(kDigits[m_Bytes[i] & 0x0F]);
    }
    return text;
}

} // namespace Engine
