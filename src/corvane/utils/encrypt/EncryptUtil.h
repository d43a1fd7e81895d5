#pragma once

#include "engine/io/MemoryStream.h"

#include <array>
#include <cstdint>
#include <string>

// Keeps the game's saved texts unreadable on the device: a 64-bit block cipher of the TEA shape with
// 16 cycles, each 8-byte block on its own, words little-endian. A file holds only the ciphertext of the
// text's UTF-8 bytes padded with zeros to a multiple of 8. This hides texts from a casual look; it does
// not protect them: equal blocks show as equal ciphertext and nothing detects a change.
// One operation at a time; the key and round constant are not to be changed while one runs.
class EncryptUtil {
public:
    using Key = std::array<std::uint32_t, 4>;

    // The cipher settings. Files written under other values do not read back, so a game that sets
    // its own must set them before the first read or write, every run.
    static const Key& GetKey();
    static void SetKey(const Key& key);
    static std::uint32_t GetDelta();
    static void SetDelta(std::uint32_t delta);
    // Back to the built-in key and round constant.
    static void ResetSettings();

    // Pads the stream with zeros to a multiple of 8 bytes and encrypts it in place; the position ends
    // at 0. A stream that cannot grow raises NotSupportedException when padding is needed.
    static void Encrypt(Engine::MemoryStream& buffer);
    // Decrypts in place from offset; the length and the bytes before offset stay, as does a single
    // trailing byte. A trailing remainder of 2 to 7 bytes raises EndOfStreamException once the whole
    // blocks before it are decrypted. The position ends at offset.
    static void Decrypt(Engine::MemoryStream& buffer, int offset = 0);

    // Creates the missing folders of savePath first; a path without a folder part raises
    // ArgumentException.
    static void EncryptTextToFile(const std::string& saveText, const std::string& savePath);
    // "" when there is no file. The padding comes back as 0 to 7 NUL characters at the end.
    static std::string DecryptTextFromFile(const std::string& savePath);

    // The ciphertext carried as Base64, which keeps every byte.
    static std::string EncryptText(const std::string& text);
    // Reads EncryptText's form back, trailing NULs of the padding included, like DecryptTextFromFile.
    // Text that is not Base64 raises FormatException.
    static std::string DecryptText(const std::string& text);
};
