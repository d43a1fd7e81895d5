#pragma once

#include <filesystem>
#include <memory>
#include <span>

namespace Engine {

// Writes interleaved float frames to a sound file as they come, in the format its ending names:
// ".wav" 16-bit PCM WAV, ".flac" 16-bit FLAC, ".ogg" Ogg Vorbis. Samples beyond ±1 are clipped. The
// file is complete once the writer is closed or destroyed.
class AudioFileWriter {
public:
    // ArgumentException for another ending; IOException when the file cannot be created.
    AudioFileWriter(const std::filesystem::path& path, int channels, int frequency);
    ~AudioFileWriter();
    AudioFileWriter(const AudioFileWriter&) = delete;
    AudioFileWriter& operator=(const AudioFileWriter&) = delete;

    // IOException when the frames cannot all be written (a full disk, say).
    void Write(std::span<const float> interleaved);
    void Close();
    long FramesWritten() const noexcept { return m_Frames; }

private:
    struct File;
    std::unique_ptr<File> m_File;
    std::filesystem::path m_Path;
    int m_Channels;
    long m_Frames = 0;
};

} // namespace Engine
