// Writes the sample's sounds into a content folder: a two-second music loop (Ogg Vorbis) and a short
// click (WAV), made here from sines so that nothing is downloaded. Usage: corvane-sample-sounds FOLDER

#include "engine/audio/AudioFileWriter.h"
#include "engine/base/Exception.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <numbers>
#include <vector>

namespace {

constexpr int kRate = 48000;

// A sine of hertz for seconds, with a short rise and fall so that neither end clicks.
void AddNote(std::vector<float>& samples, double hertz, double seconds, float amplitude) {
    const auto frames = static_cast<long>(seconds * kRate);
    const long edge = kRate / 200;
    for (long i = 0; i < frames; ++i) {
        const double envelope = std::min({1.0, static_cast<double>(i) / edge, static_cast<double>(frames - i) / edge});
        samples.push_back(amplitude *
                          static_cast<float>(envelope * std::sin(2 * std::numbers::pi * hertz * i / kRate)));
    }
}

void Write(const std::filesystem::path& path, const std::vector<float>& mono) {
    std::vector<float> stereo;
    stereo.reserve(mono.size() * 2);
    for (const float sample : mono) {
        stereo.push_back(sample);
        stereo.push_back(sample);
    }
    Engine::AudioFileWriter writer(path, 2, kRate);
    writer.Write(stereo);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: corvane-sample-sounds FOLDER\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    try {
        std::filesystem::create_directories(folder);
        // A minor arpeggio, eight notes of a quarter second: A3 C4 E4 A4 E4 C4 A3 E3.
        std::vector<float> music;
        for (const double hertz : {220.0, 261.63, 329.63, 440.0, 329.63, 261.63, 220.0, 164.81}) {
            AddNote(music, hertz, 0.25, 0.3f);
        }
        Write(folder / "MusicLoop.ogg", music);
        std::vector<float> click;
        AddNote(click, 2000, 0.03, 0.5f);
        Write(folder / "Click.wav", click);
    } catch (const Engine::Exception& error) {
        std::cerr << "corvane-sample-sounds: " << error.Message() << "\n";
        return 1;
    }
    return 0;
}
