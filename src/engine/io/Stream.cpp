/*
 * Supplies the range check that a stream runs on a caller's buffer before copying.
 */
#include "engine/io/Stream.h"

namespace Engine {

void Stream::ValidateBufferArguments(std::size_t bufferSize, int offset, int count) {
    if (offset < 0) {
        throw ArgumentOutOfRangeException("Non-negative number required. (Parameter 'offset')");
    }
    if (count < 0) {
        throw ArgumentOutOfRangeException("Non-negative number required. (Parameter 'count')");
    }
    // Both values are non-negative here, and the 64-bit sum cannot wrap as an int sum could. In 8
    // bytes, offset 4 with count 4 passes and count 5 throws.
    if (static_cast<std::uint64_t>(offset) + static_cast<std::uint64_t>(count) > bufferSize) {
        throw ArgumentOutOfRangeException("Offset and length were out of bounds for the array or count is greater "
                                          "than the number of elements from index to the end of the source "
                                          "collection.");
    }
}

} // namespace Engine
