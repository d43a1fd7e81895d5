/*
 * Runs text bytes through an in-place block cipher and carries the result as a file or as Base64.
 * A text enters a memory stream, is padded to whole 8-byte blocks, and TransformBlocks reads,
 * transforms and writes back one block after another; decryption takes the same path with the
 * rounds undone. The key and delta sit in one process-wide Settings value, so reading needs the
 * values that were set when the text was written.
 */
#include "corvane/utils/encrypt/EncryptUtil.h"

#include "engine/base/Exception.h"
#include "engine/io/Base64.h"
#include "engine/io/File.h"
#include "engine/io/Stream.h"
#include "engine/io/Utf8.h"

#include <filesystem>
#include <span>
#include <vector>

namespace {

constexpr int kCycles = 16;
constexpr int kBlockBytes = 8;

// "Corvane-SaveText", read as four little-endian words.
constexpr EncryptUtil::Key kBuiltInKey{0x7672'6F43, 0x2D65'6E61, 0x6576'6153, 0x7478'6554};
constexpr std::uint32_t kBuiltInDelta = 0x7F4A'7C15;

struct Settings {
    EncryptUtil::Key key = kBuiltInKey;
    std::uint32_t delta = kBuiltInDelta;
};

// The function-local static is built on the first call, so the settings are ready even if another
// static initialiser asks for them.
Settings& CurrentSettings() {
    static Settings settings;
    return settings;
}

struct Block {
    std::uint32_t left;
    std::uint32_t right;
};

std::uint32_t Mix(std::uint32_t word, std::uint32_t sum, std::uint32_t k0, std::uint32_t k1) {
    // Unsigned sums and shifts wrap modulo 2^32, and both directions count on that. Mix itself
    // needs no inverse: decryption computes the same value again and subtracts it.
    return ((word << 4) + k0) ^ (word + sum) ^ ((word >> 5) + k1);
}

Block EncryptBlock(Block block, const Settings& settings) {
    const EncryptUtil::Key& k = settings.key;
    std::uint32_t sum = 0;
    for (int cycle = 0; cycle < kCycles; ++cycle) {
        sum += settings.delta;
        block.left += Mix(block.right, sum, k[0], k[1]);
        // Uses the left half just changed above, so the two steps cannot be swapped or merged;
        // DecryptBlock undoes right first for this reason.
        block.right += Mix(block.left, sum, k[2], k[3]);
    }
    return block;
}

Block DecryptBlock(Block block, const Settings& settings) {
    const EncryptUtil::Key& k = settings.key;
    // Starts at the sum encryption ended on, 16 additions of delta modulo 2^32; the built-in
    // 0x7F4A7C15 gives 0xF4A7C150. It goes down after each cycle, as it went up before each one.
    std::uint32_t sum = settings.delta * kCycles;
    for (int cycle = 0; cycle < kCycles; ++cycle) {
        block.right -= Mix(block.left, sum, k[2], k[3]);
        block.left -= Mix(block.right, sum, k[0], k[1]);
        sum -= settings.delta;
    }
    return block;
}

std::uint32_t ReadWord(Engine::Stream& stream) {
    std::array<std::uint8_t, 4> bytes{};
    int count = 0;
    while (count < 4) {
        // A read may deliver fewer bytes than asked for, so the loop goes on until four are in; 0
        // means the stream has ended.
        const int read = stream.Read(bytes, count, 4 - count);
        if (read == 0) {
            throw Engine::EndOfStreamException();
        }
        count += read;
    }
    // Shifts fix the byte order on any machine: 01 02 03 04 gives 0x04030201. The last byte is
    // widened first, since shifting a plain int by 24 could reach its sign bit.
    return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

void WriteWord(Engine::Stream& stream, std::uint32_t word) {
    const std::array<std::uint8_t, 4> bytes{static_cast<std::uint8_t>(word), static_cast<std::uint8_t>(word >> 8),
                                            static_cast<std::uint8_t>(word >> 16),
                                            static_cast<std::uint8_t>(word >> 24)};
    stream.Write(bytes, 0, 4);
}

// Replaces each block from the position on by its transform, while more than one byte is left.
template <class Transform>
void TransformBlocks(Engine::MemoryStream& buffer, Transform transform) {
    // Copied once, so all blocks of a run use the same settings.
    const Settings settings = CurrentSettings();
    // With 9 bytes the loop ends at position 8 and the last byte stays. With 10 it enters again
    // and ReadWord throws before the two left over are overwritten.
    while (buffer.Position() < buffer.Length() - 1) {
        Block block{};
        block.left = ReadWord(buffer);
        block.right = ReadWord(buffer);
        // Steps back over the 8 bytes just read, so that the writes replace them and leave the
        // position at the next block.
        buffer.Seek(-kBlockBytes, Engine::SeekOrigin::Current);
        block = transform(block, settings);
        WriteWord(buffer, block.left);
        WriteWord(buffer, block.right);
    }
}

std::span<const std::uint8_t> BytesOf(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

void WriteText(Engine::MemoryStream& stream, const std::string& text) {
    stream.Write(BytesOf(text), 0, static_cast<int>(text.size()));
}

std::string TextOf(const std::vector<std::uint8_t>& bytes) {
    return Engine::Utf8::Sanitize({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

std::string DecryptedText(std::vector<std::uint8_t> ciphertext) {
    Engine::MemoryStream stream(std::move(ciphertext));
    EncryptUtil::Decrypt(stream);
    return TextOf(stream.ToArray());
}

void CreateFolderOf(const std::string& path) {
    // A bare file name such as save.dat has an empty parent and is refused below.
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (folder.empty()) {
        throw Engine::ArgumentException("Path cannot be the empty string or all whitespace. (Parameter 'path')");
    }
    std::error_code error;
    // The error_code overload keeps std::filesystem_error from escaping, so callers see an
    // IOException. A folder that already exists is no error.
    std::filesystem::create_directories(folder, error);
    if (error) {
        throw Engine::IOException("Could not create the folder '" + folder.string() + "': " + error.message());
    }
}

} // namespace

// The reference is to the live settings: a later SetKey or ResetSettings shows through it, so copy
// the key to restore it afterwards.
const EncryptUtil::Key& EncryptUtil::GetKey() {
    return CurrentSettings().key;
}

void EncryptUtil::SetKey(const Key& key) {
    CurrentSettings().key = key;
}

std::uint32_t EncryptUtil::GetDelta() {
    return CurrentSettings().delta;
}

void EncryptUtil::SetDelta(std::uint32_t delta) {
    CurrentSettings().delta = delta;
}

void EncryptUtil::ResetSettings() {
    CurrentSettings() = Settings{};
}

void EncryptUtil::Encrypt(Engine::MemoryStream& buffer) {
    buffer.SetPosition(0);
    // Rounds up to a multiple of 8: 13 becomes 20 & ~7 = 16, and 16 becomes 23 & ~7 = 16. An empty
    // stream stays empty and no block is run.
    buffer.SetLength((buffer.Length() + 7) & ~std::int64_t{7});
    TransformBlocks(buffer, EncryptBlock);
    buffer.SetPosition(0);
}

void EncryptUtil::Decrypt(Engine::MemoryStream& buffer, int offset) {
    // Blocks are counted from offset, so it must fall where a block began at encryption.
    buffer.SetPosition(offset);
    TransformBlocks(buffer, DecryptBlock);
    buffer.SetPosition(offset);
}

void EncryptUtil::EncryptTextToFile(const std::string& saveText, const std::string& savePath) {
    Engine::MemoryStream stream;
    WriteText(stream, saveText);
    // Comes before the write, so an unusable path raises before the file is touched.
    CreateFolderOf(savePath);
    Encrypt(stream);
    Engine::File::WriteAllBytes(savePath, stream.ToArray());
}

std::string EncryptUtil::DecryptTextFromFile(const std::string& savePath) {
    if (!Engine::File::Exists(savePath)) {
        return "";
    }
    return DecryptedText(Engine::File::ReadAllBytes(savePath));
}

std::string EncryptUtil::EncryptText(const std::string& text) {
    Engine::MemoryStream stream;
    WriteText(stream, text);
    Encrypt(stream);
    // A five-letter ASCII text is padded to 8 bytes and so becomes 12 Base64 characters.
    return Engine::Base64::Encode(stream.ToArray());
}

std::string EncryptUtil::DecryptText(const std::string& text) {
    return DecryptedText(Engine::Base64::Decode(text));
}
