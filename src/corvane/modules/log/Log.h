#pragma once

#include "corvane/modules/log/GameFrameworkLog.h"
#include "engine/base/NullableString.h"

#include <utility>

namespace Corvane {

// The build-switched facade over GameFrameworkLog. Call it through the CORVANE_LOG_* macros below:
// only those calls follow the build switches. A level is on in a translation unit when ENABLE_LOG,
// its own ENABLE_<LEVEL>_LOG, or ENABLE_<LOWER OR SAME LEVEL>_AND_ABOVE_LOG is defined before this
// header is first included (normally on the compiler's command line); Assert only by ENABLE_LOG.
// A call of a level that is off compiles to nothing and its arguments are not evaluated.
//
// The switches act only through the macros, in the translation unit that includes this header;
// nothing with linkage depends on them, so units built with different switches link together.
class Log {
public:
    // Each level forwards unchanged to the GameFrameworkLog operation of the same level and shape.
    template <class... Args>
    static auto Debug(Args&&... args) -> decltype(GameFrameworkLog::Debug(std::forward<Args>(args)...)) {
        GameFrameworkLog::Debug(std::forward<Args>(args)...);
    }
    template <class... Args>
    static auto Info(Args&&... args) -> decltype(GameFrameworkLog::Info(std::forward<Args>(args)...)) {
        GameFrameworkLog::Info(std::forward<Args>(args)...);
    }
    template <class... Args>
    static auto Warning(Args&&... args) -> decltype(GameFrameworkLog::Warning(std::forward<Args>(args)...)) {
        GameFrameworkLog::Warning(std::forward<Args>(args)...);
    }
    template <class... Args>
    static auto Error(Args&&... args) -> decltype(GameFrameworkLog::Error(std::forward<Args>(args)...)) {
        GameFrameworkLog::Error(std::forward<Args>(args)...);
    }
    template <class... Args>
    static auto Fatal(Args&&... args) -> decltype(GameFrameworkLog::Fatal(std::forward<Args>(args)...)) {
        GameFrameworkLog::Fatal(std::forward<Args>(args)...);
    }

    // A false condition logs "Assert Failed" followed directly by `retStr`, a line feed and the call
    // stack, at the Error level.
    static void Assert(bool condition);
    static void Assert(bool condition, const Engine::NullableString& retStr);
};

} // namespace Corvane

// A call that is switched off still goes past the compiler, so turning a switch on cannot reveal
// broken calls, but only as an unevaluated operand: no code, no argument evaluated.
#define CORVANE_LOG_REMOVED(call) static_cast<void>(sizeof((call), 0))

#if defined(ENABLE_LOG) || defined(ENABLE_DEBUG_LOG) || defined(ENABLE_DEBUG_AND_ABOVE_LOG)
#define CORVANE_LOG_DEBUG(...) ::Corvane::Log::Debug(__VA_ARGS__)
#else
#define CORVANE_LOG_DEBUG(...) CORVANE_LOG_REMOVED(::Corvane::Log::Debug(__VA_ARGS__))
#endif

#if defined(ENABLE_LOG) || defined(ENABLE_INFO_LOG) || defined(ENABLE_DEBUG_AND_ABOVE_LOG) ||                          \
    defined(ENABLE_INFO_AND_ABOVE_LOG)
#define CORVANE_LOG_INFO(...) ::Corvane::Log::Info(__VA_ARGS__)
#else
#define CORVANE_LOG_INFO(...) CORVANE_LOG_REMOVED(::Corvane::Log::Info(__VA_ARGS__))
#endif

#if defined(ENABLE_LOG) || defined(ENABLE_WARNING_LOG) || defined(ENABLE_DEBUG_AND_ABOVE_LOG) ||                       \
    defined(ENABLE_INFO_AND_ABOVE_LOG) || defined(ENABLE_WARNING_AND_ABOVE_LOG)
#define CORVANE_LOG_WARNING(...) ::Corvane::Log::Warning(__VA_ARGS__)
#else
#define CORVANE_LOG_WARNING(...) CORVANE_LOG_REMOVED(::Corvane::Log::Warning(__VA_ARGS__))
#endif

#if defined(ENABLE_LOG) || defined(ENABLE_ERROR_LOG) || defined(ENABLE_DEBUG_AND_ABOVE_LOG) ||                         \
    defined(ENABLE_INFO_AND_ABOVE_LOG) || defined(ENABLE_WARNING_AND_ABOVE_LOG) || defined(ENABLE_ERROR_AND_ABOVE_LOG)
#define CORVANE_LOG_ERROR(...) ::Corvane::Log::Error(__VA_ARGS__)
#else
#define CORVANE_LOG_ERROR(...) CORVANE_LOG_REMOVED(::Corvane::Log::Error(__VA_ARGS__))
#endif

#if defined(ENABLE_LOG) || defined(ENABLE_FATAL_LOG) || defined(ENABLE_DEBUG_AND_ABOVE_LOG) ||                         \
    defined(ENABLE_INFO_AND_ABOVE_LOG) || defined(ENABLE_WARNING_AND_ABOVE_LOG) ||                                     \
    defined(ENABLE_ERROR_AND_ABOVE_LOG) || defined(ENABLE_FATAL_AND_ABOVE_LOG)
#define CORVANE_LOG_FATAL(...) ::Corvane::Log::Fatal(__VA_ARGS__)
#else
#define CORVANE_LOG_FATAL(...) CORVANE_LOG_REMOVED(::Corvane::Log::Fatal(__VA_ARGS__))
#endif

#if defined(ENABLE_LOG)
#define CORVANE_LOG_ASSERT(...) ::Corvane::Log::Assert(__VA_ARGS__)
#else
#define CORVANE_LOG_ASSERT(...) CORVANE_LOG_REMOVED(::Corvane::Log::Assert(__VA_ARGS__))
#endif
