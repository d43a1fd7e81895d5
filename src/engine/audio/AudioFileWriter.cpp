/*
 * Wraps a libsndfile handle opened for writing: the constructor picks the format and opens the
 * file, Write appends whole frames and Close finishes it. A null handle marks the writer as
 * closed.
 */
#include "engine/audio/AudioFileWriter.h"

#include "engine/base/Exception.h"

#include <sndfile.h>

namespace Engine {

struct AudioFileWriter::File {
    SNDFILE* handle = nullptr;
};

namespace {

int FormatOf(const std::filesystem::path& path) {
    // Compared exactly, so ".WAV" is refused.
    const std::string ending = path.extension().string();
    if (ending == ".wav") {
        return SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    }
    if (ending == ".flac") {
        return SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
    }
    if (ending == ".ogg") {
        return SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    }
    throw ArgumentException("A sound file is written as .wav, .flac or .ogg, not '" + path.generic_string() + "'.");
}

} // namespace

AudioFileWriter::AudioFileWriter(const std::filesystem::path& path, int channels, int frequency)
    : m_File(std::make_unique<File>()), m_Path(path), m_Channels(channels) {
    SF_INFO info{};
    info.channels = channels;
    info.samplerate = frequency;
    // Throws for an unknown ending before sf_open can create a file.
    info.format = FormatOf(path);
    m_File->handle = sf_open(path.c_str(), SFM_WRITE, &info);
    if (m_File->handle == nullptr) {
        throw IOException("The sound file '" + path.generic_string() + "' cannot be written: " + sf_strerror(nullptr));
    }
    // Without clipping, libsndfile lets samples beyond full scale wrap around when it converts
    // them to 16-bit integers.
    sf_command(m_File->handle, SFC_SET_CLIPPING, nullptr, SF_TRUE);
}

AudioFileWriter::~AudioFileWriter() {
    Close();
}

void AudioFileWriter::Write(std::span<const float> interleaved) {
    if (m_File->handle == nullptr) {
        throw IOException("The sound file '" + m_Path.generic_string() + "' is closed.");
    }
    // 1600 stereo samples are 800 frames. If fewer are taken the call throws, and m_Frames does
    // not count them.
    const auto frames = static_cast<sf_count_t>(interleaved.size() / static_cast<std::size_t>(m_Channels));
    if (sf_writef_float(m_File->handle, interleaved.data(), frames) != frames) {
        throw IOException("The sound file '" + m_Path.generic_string() +
                          "' cannot be written: " + sf_strerror(m_File->handle));
    }
    m_Frames += static_cast<long>(frames);
}

// Clearing the handle makes a second call do nothing, so the destructor may follow an explicit
// Close.
void AudioFileWriter::Close() {
    if (m_File->handle != nullptr) {
        sf_close(m_File->handle);
        m_File->handle = nullptr;
    }
}

} // namespace Engine
