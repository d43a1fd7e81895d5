/*
 * Checks the way from the bytes of a sound file to a clip, and the errors met on it. The tests
 * write real files into a temporary folder, decode their bytes and compare the shape, the samples
 * or the failure text. One test goes through the asset store instead, where a load ends in a later
 * frame and a failure is a status rather than an exception. The last two cover the writer's choice
 * of formats and the checks made when a clip is created directly.
 */
#include "engine/audio/AudioClipDecoder.h"

#include "engine/assets/AssetStore.h"
#include "engine/assets/ContentFolderProvider.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioTesting.h"
#include "engine/base/Exception.h"
#include "engine/loop/PlayerLoop.h"
#include "support/StaticsFixture.h"
#include "support/TemporaryFolder.h"

#include <cmath>
#include <cstdint>
#include <span>
#include <string>

#include <gtest/gtest.h>

namespace {

using Engine::AudioClip;
using Engine::AudioClipDecoder;

// A view, not a copy: the string has to outlive every use of the span.
std::span<const std::uint8_t> AsBytes(const std::string& bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

// Answers the message of an engine exception, or a marker that matches no expected text if
// decoding succeeds. Other exception types pass through and fail the test.
std::string FailureOf(const std::string& bytes) {
    try {
        AudioClipDecoder::Decode(AsBytes(bytes), "clip", "Assets/clip");
    } catch (const Engine::Exception& error) {
        return error.Message();
    }
    return "<no failure>";
}

class AudioClipDecoderTest : public Testing::StaticsFixture {
protected:
    // A member, so each test works in a folder of its own.
    Testing::TemporaryFolder folder;
};

TEST_F(AudioClipDecoderTest, DecodesEachFormatToTheSamplesWritten) {
    constexpr int kRate = 22050;
    constexpr long kFrames = 4410;
    // Stereo: a sine on the left, its negation on the right.
    std::vector<float> samples;
    // Samples are interleaved, left then right, so 4410 frames become 8820 values. Opposite signs
    // would expose swapped or mixed channels.
    for (const float s : Testing::Sine(kFrames, 441, kRate)) {
        samples.push_back(s);
        samples.push_back(-s);
    }
    struct Case {
        const char* file;
        float tolerance;
    };
    // 16-bit formats hold a sample within half a step; Vorbis is lossy.
    for (const Case c : {Case{"a.wav", 1.0f / 32768}, Case{"a.flac", 1.0f / 32768}, Case{"a.ogg", 0.05f}}) {
        const std::string bytes = Testing::SoundFileBytes(folder.Path() / c.file, samples, 2, kRate);
        const auto clip = AudioClipDecoder::Decode(AsBytes(bytes), "a", c.file);
        ASSERT_NE(clip, nullptr) << c.file;
        EXPECT_EQ(clip->channels(), 2) << c.file;
        EXPECT_EQ(clip->frequency(), kRate) << c.file;
        // The clip counts frames, not single values: 4410 and not 8820. At 22050 frames a second
        // that is 0.2 s.
        EXPECT_EQ(clip->samples(), kFrames) << c.file;
        EXPECT_FLOAT_EQ(clip->length(), 0.2f) << c.file;
        float worst = 0;
        for (std::size_t i = 0; i < samples.size(); ++i) {
            // Keeps the largest error over all samples, so one check per file covers them all.
            worst = std::max(worst, std::fabs(clip->Samples()[i] - samples[i]));
        }
        EXPECT_LE(worst, c.tolerance) << c.file;
    }
}

TEST_F(AudioClipDecoderTest, BrokenFilesFailWithTheirName) {
    const std::vector<float> samples = Testing::Sine(48000, 440, 48000);
    const std::string wav = Testing::SoundFileBytes(folder.Path() / "b.wav", samples, 1, 48000);
    const std::string flac = Testing::SoundFileBytes(folder.Path() / "b.flac", samples, 1, 48000);
    // A well-formed file with no samples. It can be opened, so it needs a refusal of its own.
    const std::string silent = Testing::SoundFileBytes(folder.Path() / "silent.wav", {}, 1, 48000);
    struct Case {
        const char* what;
        std::string bytes;
        std::string failure;
    };
    // Damage is told apart by where it shows: bytes that cannot be opened as sound, data shorter
    // than the file promises, and a valid file without frames.
    const Case cases[] = {
        {"empty", "", "The sound file 'Assets/clip' cannot be decoded: "},
        {"not a sound", "hello, world, this is text", "The sound file 'Assets/clip' cannot be decoded: "},
        {"wav cut short", wav.substr(0, wav.size() / 2), "The sound file 'Assets/clip' ends before its data does."},
        {"wav header only", wav.substr(0, 44), "The sound file 'Assets/clip' ends before its data does."},
        {"flac cut short", flac.substr(0, flac.size() / 2), "The sound file 'Assets/clip' ends before its data does."},
        {"no frames", silent, "The sound file 'Assets/clip' holds no sound."},
    };
    for (const Case& c : cases) {
        // Only the start is compared, because the first kind of message goes on after the colon
        // with a reason that is not pinned down here.
        EXPECT_TRUE(FailureOf(c.bytes).starts_with(c.failure)) << c.what << ": " << FailureOf(c.bytes);
    }
}

TEST_F(AudioClipDecoderTest, TheContentFolderServesSoundFilesAsClips) {
    const std::string wav =
        Testing::SoundFileBytes(folder.Path() / "Assets/Audio/Click.wav", Testing::Sine(480, 1000, 48000), 1, 48000);
    // Keeps the header and a little of the data, so the file opens and then runs out.
    folder.Write("Assets/Audio/Broken.wav", wav.substr(0, 100));
    Engine::AssetStore::AddResourceLocator(Engine::ContentFolderProvider::Create(folder.Path()));

    const auto click = Engine::AssetStore::LoadAssetAsync<AudioClip>("Assets/Audio/Click.wav");
    const auto broken = Engine::AssetStore::LoadAssetAsync<AudioClip>("Assets/Audio/Broken.wav");
    // Both loads are only requested above; this frame completes them.
    Engine::PlayerLoop::RunFrame(0.125f);

    ASSERT_NE(click.Result(), nullptr);
    EXPECT_EQ(click.Result()->Name(), "Click");
    EXPECT_EQ(click.Result()->samples(), 480);
    // The broken file does not throw at the caller: the result is null, and the handle carries the
    // status and a message with the asset's path.
    EXPECT_EQ(broken.Result(), nullptr);
    EXPECT_EQ(broken.Status(), Engine::OperationStatus::Failed);
    EXPECT_EQ(broken.Error(), "The sound file 'Assets/Audio/Broken.wav' ends before its data does.");
}

TEST_F(AudioClipDecoderTest, SoundFilesAreWrittenOnlyInTheFormatsTheyAreRead) {
    try {
        // The extension decides the format, so the constructor already refuses and there is no
        // writer to clean up.
        Engine::AudioFileWriter writer(folder.Path() / "mix.mp3", 2, 48000);
        FAIL() << "an mp3 was opened";
    } catch (const Engine::ArgumentException& error) {
        EXPECT_EQ(error.Message(), "A sound file is written as .wav, .flac or .ogg, not '" +
                                       (folder.Path() / "mix.mp3").string() + "'.");
    }
}

TEST_F(AudioClipDecoderTest, ClipsRefuseBadShapesAndSilenceNonFiniteSamples) {
    // Three values do not fill whole frames of two channels. The next two lines refuse a channel
    // count and a rate of 0.
    EXPECT_THROW(AudioClip::Create("c", {1, 2, 3}, 2, 48000), Engine::ArgumentException);
    EXPECT_THROW(AudioClip::Create("c", {1}, 0, 48000), Engine::ArgumentException);
    EXPECT_THROW(AudioClip::Create("c", {1}, 1, 0), Engine::ArgumentException);
    // Bad sample values do not refuse the clip: NaN and infinity become 0 and the finite value is
    // kept. A NaN let through would spoil every sum it is mixed into.
    const auto clip = AudioClip::Create("c", {NAN, INFINITY, 0.5f}, 1, 48000);
    EXPECT_EQ(std::vector<float>(clip->Samples().begin(), clip->Samples().end()), (std::vector<float>{0, 0, 0.5f}));
}

} // namespace
