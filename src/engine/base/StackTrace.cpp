#include "engine/base/StackTrace.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <string_view>

#include <cxxabi.h>
#include <execinfo.h>

namespace Engine {
namespace {

template <class T>
using Malloced = std::unique_ptr<T, decltype(&std::free)>;

// A symbol line reads "module(mangled+0x1f) [0x7f...]"; the mangled name is what we can improve on.
std::string FrameText(std::string_view symbol) {
    const auto open = symbol.find('(');
    const auto plus = symbol.find('+', open);
    if (open == std::string_view::npos || plus == std::string_view::npos || plus == open + 1) {
        return std::string(symbol);
    }
    const std::string mangled(symbol.substr(open + 1, plus - open - 1));
    int status = 0;
    const Malloced<char> demangled(abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status), &std::free);
    return status == 0 ? std::string(demangled.get()) : mangled;
}

} // namespace

std::string StackTrace::Current(int skipFrames) {
    std::array<void*, 64> frames{};
    const int count = backtrace(frames.data(), static_cast<int>(frames.size()));
    const Malloced<char*> symbols(backtrace_symbols(frames.data(), count), &std::free);
    std::string text;
    if (!symbols) {
        return text;
    }
    // The caller's frame is the one we return to. Counting from the top instead would also count
    // frames a sanitizer's interceptor of backtrace adds.
    const auto first = std::find(frames.begin(), frames.begin() + count, __builtin_return_address(0));
    const int callerFrame = first == frames.begin() + count ? 1 : static_cast<int>(first - frames.begin());
    for (int i = callerFrame + std::max(skipFrames, 0); i < count; ++i) {
        if (!text.empty()) {
            text += '\n';
        }
        text += "   at ";
        text += FrameText(symbols.get()[i]);
    }
    return text;
}

} // namespace Engine
