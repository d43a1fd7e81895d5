/*
 * Times three messages, each made once by the framework's formatter and once by snprintf. Run
 * first checks that both makers give the same text, then times only the first of them, so each
 * pair is registered twice with the order swapped.
 */
#include "corvane/utils/Utility.h"

#include <cstdio>
#include <string>

#include <benchmark/benchmark.h>

// Utility::Text::Format beside snprintf on the same messages. Both produce a std::string, so the
// baseline pays for its result text too.
namespace {

using Corvane::Utils::Utility;

const std::string kTypeName = "Corvane.IResourceModule";
const std::string kGroupName = "Music";
constexpr int kAgentCount = 4;
constexpr float kVolume = 0.75f;

// Messages must stay under 256 characters, because snprintf returns the length of the whole text
// even when the buffer cut it short.
std::string Snprintf(const char* format, auto... args) {
    char buffer[256];
    const int length = std::snprintf(buffer, sizeof(buffer), format, args...);
    return std::string(buffer, static_cast<std::size_t>(length));
}

Engine::NullableString FormatOneText() {
    return Utility::Text::Format("Can not find Game Framework module type '{0}'.", kTypeName);
}
std::string SnprintfOneText() {
    return Snprintf("Can not find Game Framework module type '%s'.", kTypeName.c_str());
}

Engine::NullableString FormatThree() {
    return Utility::Text::Format("Audio group '{0}' has {1} agents at volume {2}.", kGroupName, kAgentCount, kVolume);
}
// %g drops trailing zeros, so 0.75 prints as "0.75", as the plain {2} placeholder does.
std::string SnprintfThree() {
    return Snprintf("Audio group '%s' has %d agents at volume %g.", kGroupName.c_str(), kAgentCount,
                    static_cast<double>(kVolume));
}

// {1,3} right-aligns in three columns, so 4 becomes two spaces and a 4, like %3d; F2 keeps two
// decimals, like %.2f.
Engine::NullableString FormatFixed() {
    return Utility::Text::Format("Audio group '{0}' has {1,3} agents at volume {2:F2}.", kGroupName, kAgentCount,
                                 kVolume);
}
std::string SnprintfFixed() {
    return Snprintf("Audio group '%s' has %3d agents at volume %.2f.", kGroupName.c_str(), kAgentCount,
                    static_cast<double>(kVolume));
}

// The two overloads let Run compare makers of either return type. This one needs a non-null text.
std::string Text(const Engine::NullableString& text) {
    return *text;
}
std::string Text(const std::string& text) {
    return text;
}

// The makers are template arguments, so the timed call names a function fixed at compile time.
template <auto Make, auto Reference>
void Run(benchmark::State& state) {
    if (Text(Make()) != Text(Reference())) {
        state.SkipWithError("the two texts differ");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(Make());
    }
}

void BM_Format_OneText(benchmark::State& state) {
    Run<FormatOneText, SnprintfOneText>(state);
}
void BM_Snprintf_OneText(benchmark::State& state) {
    Run<SnprintfOneText, FormatOneText>(state);
}
void BM_Format_TextIntFloat(benchmark::State& state) {
    Run<FormatThree, SnprintfThree>(state);
}
void BM_Snprintf_TextIntFloat(benchmark::State& state) {
    Run<SnprintfThree, FormatThree>(state);
}
void BM_Format_AlignedFixed(benchmark::State& state) {
    Run<FormatFixed, SnprintfFixed>(state);
}
void BM_Snprintf_AlignedFixed(benchmark::State& state) {
    Run<SnprintfFixed, FormatFixed>(state);
}

BENCHMARK(BM_Format_OneText);
BENCHMARK(BM_Snprintf_OneText);
BENCHMARK(BM_Format_TextIntFloat);
BENCHMARK(BM_Snprintf_TextIntFloat);
BENCHMARK(BM_Format_AlignedFixed);
BENCHMARK(BM_Snprintf_AlignedFixed);

} // namespace

BENCHMARK_MAIN();
