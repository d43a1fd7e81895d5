/*
 * Turns the bytes of a sound file into float samples by letting libsndfile read them from memory
 * through callbacks. Decode first refuses a cut WAV by its raw bytes, then opens the sound, checks
 * the header's figures, reads block by block and hands the result to AudioClip::Create. The
 * problems it finds on the way are thrown through one lambda, so their messages share a form.
 */
#include "engine/audio/AudioClipDecoder.h"

#include "engine/base/Exception.h"

#include <algorithm>
#include <cstring>

#include <sndfile.h>

namespace Engine {
namespace {

// 64 Mi samples, 256 MiB of floats: over eleven minutes of 48 kHz stereo.
constexpr sf_count_t kLongestClipSamples = sf_count_t{1} << 26;
constexpr sf_count_t kBlockFrames = 1 << 14;

// libsndfile's reads of a file held in memory.
struct MemoryFile {
    // A view, not a copy: the caller's bytes must stay alive while the sound is read.
    std::span<const std::uint8_t> bytes;
    // Stays between 0 and the size, as Seek and Read both see to, so what is left to read is never
    // negative.
    sf_count_t position = 0;

    static MemoryFile& Of(void* user) { return *static_cast<MemoryFile*>(user); }

    static sf_count_t Length(void* user) { return static_cast<sf_count_t>(Of(user).bytes.size()); }
    // A target outside the file returns -1 and leaves the position as it was. With 100 bytes,
    // SEEK_END and -8 give 92, while SEEK_END and 8 give 108 and are refused.
    static sf_count_t Seek(sf_count_t offset, int whence, void* user) {
        MemoryFile& file = Of(user);
        const sf_count_t size = Length(user);
        sf_count_t target = offset;
        if (whence == SEEK_CUR) {
            target = file.position + offset;
        } else if (whence == SEEK_END) {
            target = size + offset;
        }
        if (target < 0 || target > size) {
            return -1;
        }
        file.position = target;
        return file.position;
    }
    // Hands out what is left when asked for more: at position 98 of 100, a request for 10 copies 2
    // bytes, and the next one returns 0.
    static sf_count_t Read(void* destination, sf_count_t count, void* user) {
        MemoryFile& file = Of(user);
        const sf_count_t available = Length(user) - file.position;
        const sf_count_t taken = std::clamp<sf_count_t>(count, 0, available);
        if (taken > 0) {
            std::memcpy(destination, file.bytes.data() + file.position, static_cast<std::size_t>(taken));
        }
        file.position += taken;
        return taken;
    }
    static sf_count_t Write(const void*, sf_count_t, void*) { return 0; }
    static sf_count_t Tell(void* user) { return Of(user).position; }
};

// Owns the libsndfile handle, so a throw in Decode still closes it. Two owners would close the
// same handle twice, hence no copying.
class OpenSound {
public:
    // A failed open leaves the handle null instead of throwing, and Decode tests for that. The
    // callbacks get the address of file, which must therefore outlive this object.
    OpenSound(MemoryFile& file, SF_INFO& info) {
        SF_VIRTUAL_IO io{&MemoryFile::Length, &MemoryFile::Seek, &MemoryFile::Read, &MemoryFile::Write,
                         &MemoryFile::Tell};
        m_Handle = sf_open_virtual(&io, SFM_READ, &info, &file);
    }
    ~OpenSound() {
        if (m_Handle != nullptr) {
            sf_close(m_Handle);
        }
    }
    OpenSound(const OpenSound&) = delete;
    OpenSound& operator=(const OpenSound&) = delete;

    SNDFILE* Handle() const noexcept { return m_Handle; }

private:
    SNDFILE* m_Handle = nullptr;
};

// Puts the bytes together one at a time, so the machine's byte order and alignment do not matter:
// 1, 2, 0, 0 give 513. The caller makes sure that four bytes follow at.
std::uint32_t ReadLittle32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

// libsndfile quietly shortens a WAV file whose data chunk runs past the end of the file; a file
// cut short in transfer must fail instead of playing as a shorter sound.
bool IsTruncatedWave(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4)) {
        return false;
    }
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::uint32_t size = ReadLittle32(bytes, at + 4);
        if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
            // The loop's condition keeps this subtraction from wrapping. A chunk that claims 1000
            // bytes with 600 left is truncated.
            return size != 0xFFFFFFFFu && size > bytes.size() - (at + 8);
        }
        // Chunks are padded to an even size.
        at += 8 + static_cast<std::size_t>(size) + (size & 1u);
    }
    return false;
}

} // namespace

std::shared_ptr<AudioClip> AudioClipDecoder::Decode(std::span<const std::uint8_t> bytes, std::string name,
                                                    const std::string& shownAs) {
    const auto fail = [&shownAs](const std::string& problem) -> Exception {
        return Exception("The sound file '" + shownAs + "' " + problem + ".");
    };
    if (IsTruncatedWave(bytes)) {
        throw fail("ends before its data does");
    }
    MemoryFile file{bytes};
    // libsndfile wants the format zeroed before it opens a file for reading. The order of these
    // locals matters too: sound is destroyed before the file it reads from.
    SF_INFO info{};
    OpenSound sound(file, info);
    if (sound.Handle() == nullptr) {
        throw fail(std::string("cannot be decoded: ") + sf_strerror(nullptr));
    }
    if (info.frames <= 0 || info.channels <= 0 || info.samplerate <= 0) {
        throw fail("holds no sound");
    }
    // Divides the limit rather than multiplying the frames, which could overflow. Stereo may have
    // up to 33554432 frames.
    if (info.frames > kLongestClipSamples / info.channels) {
        throw fail("is too long to hold in memory");
    }
    // Read in blocks, never trusting the header's length for the allocation: a file that claims more
    // frames than it holds is caught by the count, not by a huge buffer.
    std::vector<float> samples;
    std::vector<float> block(static_cast<std::size_t>(kBlockFrames) * static_cast<std::size_t>(info.channels));
    sf_count_t read = 0;
    while (read < info.frames) {
        const sf_count_t got = sf_readf_float(sound.Handle(), block.data(), std::min(kBlockFrames, info.frames - read));
        if (got <= 0) {
            break;
        }
        samples.insert(samples.end(), block.begin(), block.begin() + got * info.channels);
        read += got;
    }
    // The count catches a file that stops early, the error state a decoder that reported a failure
    // along the way.
    if (read != info.frames || sf_error(sound.Handle()) != SF_ERR_NO_ERROR) {
        throw fail("ends before its data does");
    }
    return AudioClip::Create(std::move(name), std::move(samples), info.channels, info.samplerate);
}

} // namespace Engine
