#pragma once

#include <string>

namespace Engine {

// The calling thread's call stack as text, for diagnostics: one "   at <function>" line per frame,
// innermost first. Functions the dynamic linker cannot name show as their module and address.
class StackTrace {
public:
    // `skipFrames` leaves out that many of the innermost frames below the caller's own.
    static std::string Current(int skipFrames = 0);
};

} // namespace Engine
