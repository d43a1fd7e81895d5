/*
 * Checks a block cipher helper through its stream, file and Base64 text forms. Expected bytes come
 * from fixed ciphertexts and from a separately written reference cipher, which is itself checked
 * against a published TEA vector. Key and delta are static settings shared by all calls, so the
 * fixture resets them around each test. Plaintext is zero-padded to blocks of eight bytes, and
 * since no length is stored, the padding shows up again in whatever is decrypted.
 */
#include "corvane/utils/encrypt/EncryptUtil.h"

#include "engine/base/Exception.h"
#include "engine/io/Base64.h"
#include "engine/io/MemoryStream.h"
#include "engine/io/Stream.h"
#include "support/TemporaryFolder.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<std::uint8_t>;

// A plain reading of the cipher, written apart from the one under test: a byte loop over blocks with
// the cycle count as a parameter, so that it can be checked against the published TEA vector first.
struct ReferenceCipher {
    std::array<std::uint32_t, 4> k;
    std::uint32_t delta;
    // Full passes over both words: 32 for the published vector, 16 to match EncryptUtil.
    int cycles;

    void EncryptWords(std::uint32_t& l, std::uint32_t& r) const {
        std::uint32_t sum = 0;
        for (int i = 0; i < cycles; ++i) {
            // The running sum makes each cycle differ. It and the additions below rely on unsigned
            // arithmetic wrapping at 2^32.
            sum += delta;
            l += ((r << 4) + k[0]) ^ (r + sum) ^ ((r >> 5) + k[1]);
            // Uses the l just updated above, so the two lines cannot be swapped or computed side
            // by side.
            r += ((l << 4) + k[2]) ^ (l + sum) ^ ((l >> 5) + k[3]);
        }
    }

    Bytes Encrypt(Bytes plain) const {
        // Rounds up to a multiple of eight and fills with zeros: 5 gives 12 / 8 * 8 = 8, 8 stays
        // 8, and 0 stays 0, so empty input gains no block.
        plain.resize((plain.size() + 7) / 8 * 8, 0);
        for (std::size_t at = 0; at < plain.size(); at += 8) {
            std::uint32_t l = 0;
            std::uint32_t r = 0;
            // Goes from the highest byte down so that the first byte ends up least significant: 1,
            // 2, 3, 4 become 0x04030201. The loop after encryption writes the bytes back in the
            // same little-endian order, whatever the host's own order.
            for (int b = 3; b >= 0; --b) {
                l = l << 8 | plain[at + b];
                r = r << 8 | plain[at + 4 + b];
            }
            EncryptWords(l, r);
            for (int b = 0; b < 4; ++b) {
                plain[at + b] = static_cast<std::uint8_t>(l >> (8 * b));
                plain[at + 4 + b] = static_cast<std::uint8_t>(r >> (8 * b));
            }
        }
        return plain;
    }
};

constexpr EncryptUtil::Key kBuiltInKey{0x76726F43, 0x2D656E61, 0x65766153, 0x74786554};
constexpr std::uint32_t kBuiltInDelta = 0x7F4A7C15;

Bytes BytesOf(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

// Encrypts under whatever key and delta are set at the time of the call. The stream starts empty
// and can grow, so text of any length can be padded.
Bytes EncryptedBytes(const std::string& text) {
    Engine::MemoryStream stream;
    const Bytes plain = BytesOf(text);
    stream.Write(plain, 0, static_cast<int>(plain.size()));
    EncryptUtil::Encrypt(stream);
    return stream.ToArray();
}

Bytes ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Resets the settings before and after each test, so neither a key set elsewhere in the process
// nor one set here leaks into another test.
class EncryptUtilTest : public ::testing::Test {
protected:
    void SetUp() override { EncryptUtil::ResetSettings(); }
    void TearDown() override { EncryptUtil::ResetSettings(); }

    std::string PathOf(const std::string& relative) const { return (m_Folder.Path() / relative).string(); }

    Testing::TemporaryFolder m_Folder;
};

TEST_F(EncryptUtilTest, ReferenceCipherGivesThePublishedTeaVector) {
    // Works on whole words, so byte packing and padding are not covered here; the fixed
    // ciphertexts further down check those.
    ReferenceCipher tea{{0, 0, 0, 0}, 0x9E3779B9, 32};
    std::uint32_t l = 0;
    std::uint32_t r = 0;
    tea.EncryptWords(l, r);
    EXPECT_EQ(l, 0x41EA3A0Au);
    EXPECT_EQ(r, 0x94BAA940u);
}

TEST_F(EncryptUtilTest, BuiltInSettingsAreTheDefaults) {
    EXPECT_EQ(EncryptUtil::GetKey(), kBuiltInKey);
    EXPECT_EQ(EncryptUtil::GetDelta(), kBuiltInDelta);
}

TEST_F(EncryptUtilTest, KnownCiphertextUnderTheBuiltInSettings) {
    struct Case {
        std::string text;
        Bytes cipher;
    };
    // The accented sample is 2 + 3 + 3 = 8 bytes in UTF-8 and fills one block exactly. The sixteen
    // equal letters give the same eight cipher bytes twice, because each block is encrypted on its
    // own.
    const Case cases[] = {
        {"", {}},
        {"Hello", {0x21, 0x45, 0x9D, 0xA2, 0x01, 0x9F, 0xFD, 0x4F}},
        {"0123456789abcdef",
         {0x95, 0xC4, 0xF5, 0xFD, 0xD0, 0xB4, 0x17, 0x35, 0xE4, 0x9E, 0x46, 0xB7, 0xAD, 0x27, 0xE6, 0x2C}},
        {"é存档", {0x37, 0x41, 0xB7, 0x54, 0x0E, 0x2E, 0x30, 0xE0}},
        {"AAAAAAAAAAAAAAAA",
         {0x8F, 0xC6, 0x98, 0x82, 0xAB, 0x98, 0xF7, 0xF7, 0x8F, 0xC6, 0x98, 0x82, 0xAB, 0x98, 0xF7, 0xF7}},
    };
    const ReferenceCipher reference{kBuiltInKey, kBuiltInDelta, 16};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(EncryptedBytes(c.text), c.cipher);
        EXPECT_EQ(reference.Encrypt(BytesOf(c.text)), c.cipher);
    }
}

TEST_F(EncryptUtilTest, OtherSettingsGiveTheirOwnCiphertext) {
    EncryptUtil::SetKey({0, 0, 0, 0});
    EncryptUtil::SetDelta(0x9E3779B9);
    const Bytes expected{0x2F, 0x41, 0x79, 0x8C, 0x84, 0x14, 0x19, 0xF4};
    EXPECT_EQ(EncryptedBytes("Hello"), expected);
    EXPECT_EQ((ReferenceCipher{{0, 0, 0, 0}, 0x9E3779B9, 16}.Encrypt(BytesOf("Hello"))), expected);
}

TEST_F(EncryptUtilTest, ReferenceAgreesOnManyLengthsAndSettings) {
    // Large key words and deltas make the additions overflow, while the small ones leave the high
    // bits to the shifts.
    const ReferenceCipher ciphers[] = {
        {kBuiltInKey, kBuiltInDelta, 16},
        {{0xFFFFFFFF, 1, 0x80000000, 0x12345678}, 0xFFFFFFFF, 16},
        {{1, 2, 3, 4}, 1, 16},
    };
    for (const ReferenceCipher& cipher : ciphers) {
        EncryptUtil::SetKey(cipher.k);
        EncryptUtil::SetDelta(cipher.delta);
        // Up to five full blocks, with each possible remainder on the way.
        for (std::size_t length = 0; length <= 40; ++length) {
            std::string text;
            for (std::size_t i = 0; i < length; ++i) {
                // Steps of 37 soon pass 127 (i = 4 gives 159), so bytes that are negative in a
                // signed char are covered too.
                text += static_cast<char>(i * 37 + 11);
            }
            SCOPED_TRACE(length);
            EXPECT_EQ(EncryptedBytes(text), cipher.Encrypt(BytesOf(text)));
        }
    }
}

TEST_F(EncryptUtilTest, EncryptPadsToWholeBlocksAndRewinds) {
    struct Case {
        std::size_t length;
        std::int64_t padded;
    };
    const Case cases[] = {{0, 0}, {1, 8}, {5, 8}, {7, 8}, {8, 8}, {9, 16}, {16, 16}, {17, 24}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        Engine::MemoryStream stream;
        const Bytes plain(c.length, 0x41);
        stream.Write(plain, 0, static_cast<int>(plain.size()));
        EncryptUtil::Encrypt(stream);
        EXPECT_EQ(stream.Length(), c.padded);
        // Writing left the position at the end; Encrypt moves it to the start so that the result
        // can be read at once.
        EXPECT_EQ(stream.Position(), 0);
    }
}

TEST_F(EncryptUtilTest, DecryptUndoesEncryptInPlace) {
    const Bytes plain{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    Engine::MemoryStream stream(plain);
    EncryptUtil::Encrypt(stream);
    EXPECT_NE(stream.ToArray(), plain);
    EncryptUtil::Decrypt(stream);
    EXPECT_EQ(stream.ToArray(), plain);
    EXPECT_EQ(stream.Position(), 0);
}

TEST_F(EncryptUtilTest, EncryptOnAFixedStreamNeedingPaddingRaises) {
    // A stream built over given bytes has a fixed size, and padding 5 bytes to 8 would have to
    // extend it.
    Engine::MemoryStream stream(Bytes(5, 0x41));
    EXPECT_THROW(EncryptUtil::Encrypt(stream), Engine::NotSupportedException);
}

TEST_F(EncryptUtilTest, EncryptOnAFixedStreamOfWholeBlocksWorks) {
    // The zeros written by hand are what padding would add, so the ciphertext equals that of the
    // bare word and no growth is needed.
    Engine::MemoryStream fixed(Bytes{'H', 'e', 'l', 'l', 'o', 0, 0, 0});
    EncryptUtil::Encrypt(fixed);
    EXPECT_EQ(fixed.ToArray(), EncryptedBytes("Hello"));
}

TEST_F(EncryptUtilTest, DecryptFromAnOffsetLeavesTheBytesBeforeIt) {
    Bytes bytes{9, 9, 9, 9, 9, 9, 9, 9};
    const Bytes cipher = EncryptedBytes("Hello");
    bytes.insert(bytes.end(), cipher.begin(), cipher.end());
    Engine::MemoryStream stream(bytes);
    EncryptUtil::Decrypt(stream, 8);
    EXPECT_EQ(stream.ToArray(), (Bytes{9, 9, 9, 9, 9, 9, 9, 9, 'H', 'e', 'l', 'l', 'o', 0, 0, 0}));
    // The position returns to the given offset, not to the start of the stream.
    EXPECT_EQ(stream.Position(), 8);
}

TEST_F(EncryptUtilTest, DecryptLeavesASingleTrailingByte) {
    Bytes bytes = EncryptedBytes("Hello");
    // One byte left over is tolerated and stays as it was, unlike the longer remainders in the
    // next test.
    bytes.push_back(0xAB);
    Engine::MemoryStream stream(bytes);
    EncryptUtil::Decrypt(stream);
    EXPECT_EQ(stream.ToArray(), (Bytes{'H', 'e', 'l', 'l', 'o', 0, 0, 0, 0xAB}));
}

TEST_F(EncryptUtilTest, DecryptRaisesOnATrailingRemainderOfTwoToSevenAfterTheWholeBlocks) {
    for (std::size_t remainder = 2; remainder <= 7; ++remainder) {
        SCOPED_TRACE(remainder);
        Bytes bytes = EncryptedBytes("Hello");
        const Bytes tail(remainder, 0xCD);
        bytes.insert(bytes.end(), tail.begin(), tail.end());
        Engine::MemoryStream stream(bytes);
        EXPECT_THROW(EncryptUtil::Decrypt(stream), Engine::EndOfStreamException);
        // The exception comes after the whole blocks were decrypted in place, and nothing is
        // rolled back. A caller that catches it holds a stream that is part plaintext, part
        // untouched tail.
        const Bytes after = stream.ToArray();
        EXPECT_EQ(Bytes(after.begin(), after.begin() + 8), (Bytes{'H', 'e', 'l', 'l', 'o', 0, 0, 0}));
        EXPECT_EQ(Bytes(after.begin() + 8, after.end()), tail);
    }
}

TEST_F(EncryptUtilTest, FileLengthsAndWhatReadsBack) {
    struct Case {
        std::string text;
        std::uintmax_t fileSize;
        std::string readBack;
    };
    // The explicit lengths keep the trailing zeros, which a plain literal conversion would cut off
    // at the first one. Five three-byte characters make 15 bytes, so that file is padded to 16.
    const Case cases[] = {
        {"", 0, ""},
        {"abcde", 8, std::string("abcde\0\0\0", 8)},
        {"abcdefgh", 8, "abcdefgh"},
        {"0123456789abcdef", 16, "0123456789abcdef"},
        {"存档：进度", 16, std::string("存档：进度\0", 16)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string path = PathOf("save.dat");
        EncryptUtil::EncryptTextToFile(c.text, path);
        EXPECT_EQ(std::filesystem::file_size(path), c.fileSize);
        EXPECT_EQ(EncryptUtil::DecryptTextFromFile(path), c.readBack);
    }
}

TEST_F(EncryptUtilTest, FileHoldsOnlyTheCiphertext) {
    const std::string path = PathOf("save.dat");
    EncryptUtil::EncryptTextToFile("0123456789abcdef", path);
    // No header, length or marker is stored beside the cipher blocks.
    EXPECT_EQ(ReadFile(path), EncryptedBytes("0123456789abcdef"));
}

TEST_F(EncryptUtilTest, ReplacesAnExistingFile) {
    const std::string path = PathOf("save.dat");
    // These 36 bytes fill a 40-byte file; the size of 8 afterwards shows that the old tail is
    // gone.
    EncryptUtil::EncryptTextToFile("a much longer text than the next one", path);
    EncryptUtil::EncryptTextToFile("short", path);
    EXPECT_EQ(std::filesystem::file_size(path), 8u);
    EXPECT_EQ(EncryptUtil::DecryptTextFromFile(path), std::string("short\0\0\0", 8));
}

TEST_F(EncryptUtilTest, SameTextGivesIdenticalFilesAndEqualBlocksGiveEqualCiphertext) {
    EncryptUtil::EncryptTextToFile("ABCDEFGHABCDEFGH", PathOf("one.dat"));
    EncryptUtil::EncryptTextToFile("ABCDEFGHABCDEFGH", PathOf("two.dat"));
    const Bytes one = ReadFile(PathOf("one.dat"));
    EXPECT_EQ(one, ReadFile(PathOf("two.dat")));
    // Stops here on a wrong size, as the iterator arithmetic below needs sixteen bytes.
    ASSERT_EQ(one.size(), 16u);
    EXPECT_EQ(Bytes(one.begin(), one.begin() + 8), Bytes(one.begin() + 8, one.end()));
}

TEST_F(EncryptUtilTest, MissingFileReadsAsEmpty) {
    EXPECT_EQ(EncryptUtil::DecryptTextFromFile(PathOf("missing.dat")), "");
    // A folder given as the path also reads as empty instead of raising.
    EXPECT_EQ(EncryptUtil::DecryptTextFromFile(m_Folder.Path().string()), "");
}

TEST_F(EncryptUtilTest, CreatesMissingFolders) {
    const std::string path = PathOf("a/b/c/save.dat");
    EncryptUtil::EncryptTextToFile("nested", path);
    EXPECT_EQ(EncryptUtil::DecryptTextFromFile(path), std::string("nested\0\0", 8));
}

TEST_F(EncryptUtilTest, PathWithoutAFolderRaises) {
    // A bare file name has no folder part and is refused before anything is created in the working
    // directory.
    EXPECT_THROW(EncryptUtil::EncryptTextToFile("text", "save.dat"), Engine::ArgumentException);
    EXPECT_FALSE(std::filesystem::exists("save.dat"));
}

TEST_F(EncryptUtilTest, UnwritablePathRaises) {
    m_Folder.Write("taken", "a file, not a folder");
    // The parent "taken" exists as a file, so no folder can be made there. The second path ends in
    // a separator and names no file to open.
    EXPECT_THROW(EncryptUtil::EncryptTextToFile("text", PathOf("taken/save.dat")), Engine::IOException);
    EXPECT_THROW(EncryptUtil::EncryptTextToFile("text", PathOf("folder/")), Engine::IOException);
}

TEST_F(EncryptUtilTest, FileWithARemainderOfTwoToSevenRaises) {
    // Ten bytes are one whole block and two left over; the content need not be real ciphertext to
    // reach that error.
    m_Folder.Write("odd.dat", "0123456789");
    EXPECT_THROW(EncryptUtil::DecryptTextFromFile(PathOf("odd.dat")), Engine::EndOfStreamException);
}

TEST_F(EncryptUtilTest, WrongKeyGivesReplacementCharactersNotACrash) {
    const std::string path = PathOf("save.dat");
    EncryptUtil::EncryptTextToFile("a secret save of some length", path);
    EncryptUtil::SetKey({1, 2, 3, 4});
    const std::string text = EncryptUtil::DecryptTextFromFile(path);
    // A wrong key is not detected as such: the blocks decrypt to noise, and bytes that are not
    // valid UTF-8 are replaced by U+FFFD, which is EF BF BD in UTF-8.
    EXPECT_NE(text.find("\xEF\xBF\xBD"), std::string::npos);
    EXPECT_EQ(text.find("secret"), std::string::npos);
}

TEST_F(EncryptUtilTest, TextFormIsBase64OfTheCiphertext) {
    struct Case {
        std::string text;
        std::string carried;
    };
    const Case cases[] = {
        {"", ""},
        {"Hello", "IUWdogGf/U8="},
        {"0123456789abcdef", "lcT1/dC0FzXknka3rSfmLA=="},
        {"é存档", "N0G3VA4uMOA="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(EncryptUtil::EncryptText(c.text), c.carried);
        // Ties the text form to the stream form, so both must use the same padding and settings.
        EXPECT_EQ(EncryptUtil::EncryptText(c.text), Engine::Base64::Encode(EncryptedBytes(c.text)));
    }
}

TEST_F(EncryptUtilTest, TextFormReadsBackWithThePaddingAsTheFileDoes) {
    const std::string texts[] = {"", "x", "Hello", "exactly8", "0123456789abcdef", "存档：进度 ✓", "line\nbreak\ttab"};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        const std::string back = EncryptUtil::DecryptText(EncryptUtil::EncryptText(text));
        // Must hold before the checks below, since substr throws when its start lies beyond the
        // end. For "x" the size is 8 / 8 * 8 = 8, one letter and seven zeros.
        ASSERT_EQ(back.size(), (text.size() + 7) / 8 * 8);
        EXPECT_EQ(back.substr(0, text.size()), text);
        EXPECT_EQ(back.substr(text.size()), std::string(back.size() - text.size(), '\0'));
    }
}

TEST_F(EncryptUtilTest, TextFormRejectsWhatIsNotBase64) {
    EXPECT_THROW(EncryptUtil::DecryptText("not base64!"), Engine::FormatException);
    // Only valid letters, but three of them do not make a complete group of four.
    EXPECT_THROW(EncryptUtil::DecryptText("abc"), Engine::FormatException);
}

TEST_F(EncryptUtilTest, TextFormWithARemainderOfTwoToSevenRaises) {
    // The Base64 itself is well formed, so the error comes from decrypting ten bytes, two more
    // than a block.
    EXPECT_THROW(EncryptUtil::DecryptText(Engine::Base64::Encode(Bytes(10, 1))), Engine::EndOfStreamException);
}

} // namespace
