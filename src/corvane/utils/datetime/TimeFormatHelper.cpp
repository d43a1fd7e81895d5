#include "corvane/utils/datetime/TimeFormatHelper.h"

#include "corvane/utils/text/CompositeFormat.h"
#include "corvane/utils/text/FormatArgument.h"

#include <array>

namespace Corvane::Utils {
namespace {

// The magnitude as an unsigned number, so that the most negative duration has one too.
std::uint64_t Magnitude(std::int64_t value) {
    const auto bits = static_cast<std::uint64_t>(value);
    return value < 0 ? ~bits + 1 : bits;
}

template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
    const std::array<FormatArgument, sizeof...(Args)> arguments{FormatArgument(args)...};
    return CompositeFormat::Format(format, arguments);
}

} // namespace

std::string TimeFormatHelper::FormatDuration(std::int64_t durationMs, TimeUnit minimalUnit) {
    const std::uint64_t d = Magnitude(durationMs);
    // Kept at 64 bits: a 32-bit count of minutes would wrap for durations of some four thousand years.
    const std::uint64_t minutes = d / 60'000;
    const std::uint64_t hours = minutes / 60;
    if (minimalUnit <= TimeUnit::Days && minutes >= 1'440) {
        return Format("{0}d {1}h", minutes / 1'440, hours % 24);
    }
    if (minimalUnit <= TimeUnit::Hours && minutes >= 60) {
        return Format("{0}h {1}m", hours, minutes % 60);
    }
    if (minimalUnit <= TimeUnit::Minutes && minutes >= 1) {
        return Format("{0:D2}m{1:D2}s", minutes % 60, d / 1'000 % 60);
    }
    return Format("{0}s", d / 1'000);
}

std::string TimeFormatHelper::ToHHMMSS(std::int64_t totalMs) {
    const std::uint64_t d = Magnitude(totalMs);
    return Format("{0:D2}:{1:D2}:{2:D2}", d / 3'600'000, d / 60'000 % 60, d / 1'000 % 60);
}

} // namespace Corvane::Utils
