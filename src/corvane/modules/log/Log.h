#pragma once

#include "corvane/modules/log/GameFrameworkLog.h"
#include "engine/base/NullableString.h"

#include <utility>

// Which levels are on in this translation unit. A level is on when ENABLE_LOG, its own
// ENABLE_<LEVEL>_LOG, or ENABLE_<LOWER OR SAME LEVEL>_AND_ABOVE_LOG is defined before this header
// is first included (normally on the compiler's command line); Assert only with ENABLE_LOG.
#if defined(ENABLE_LOG) || defined(ENABLE_DEBUG_LOG) || defined(ENABLE_DEBUG_AND_ABOVE_LOG)
#define CORVANE_LOG_DEBUG_ON true
#else
#define CORVANE_LOG_DEBUG_ON false
#endif

#if defined(ENABLE_LOG) || defined(ENABLE_INFO_LOG) || defined(ENABLE_DEBUG_AND_ABOVE_LOG) ||                          \
    defined(ENABLE_INFO_AND_ABOVE_LOG)
#define CORVANE_LOG_INFO_ON true
#else
#define CORVANE_LOG_INFO_ON false
#endif

#if defined(ENABLE_LOG) || defined(ENABLE_WARNING_LOG) || defined(ENABLE_DEBUG_AND_ABOVE_LOG) ||                       \
    defined(ENABLE_INFO_AND_ABOVE_LOG) || defined(ENABLE_WARNING_AND_ABOVE_LOG)
#define CORVANE_LOG_WARNING_ON true
#else
#define CORVANE_LOG_WARNING_ON false
#endif

#if defined(ENABLE_LOG) || defined(ENABLE_ERROR_LOG) || defined(ENABLE_DEBUG_AND_ABOVE_LOG) ||                         \
    defined(ENABLE_INFO_AND_ABOVE_LOG) || defined(ENABLE_WARNING_AND_ABOVE_LOG) || defined(ENABLE_ERROR_AND_ABOVE_LOG)
#define CORVANE_LOG_ERROR_ON true
#else
#define CORVANE_LOG_ERROR_ON false
#endif

#if defined(ENABLE_LOG) || defined(ENABLE_FATAL_LOG) || defined(ENABLE_DEBUG_AND_ABOVE_LOG) ||                         \
    defined(ENABLE_INFO_AND_ABOVE_LOG) || defined(ENABLE_WARNING_AND_ABOVE_LOG) ||                                     \
    defined(ENABLE_ERROR_AND_ABOVE_LOG) || defined(ENABLE_FATAL_AND_ABOVE_LOG)
#define CORVANE_LOG_FATAL_ON true
#else
#define CORVANE_LOG_FATAL_ON false
#endif

#if defined(ENABLE_LOG)
#define CORVANE_LOG_ASSERT_ON true
#else
#define CORVANE_LOG_ASSERT_ON false
#endif

namespace Corvane {
namespace Detail {

// Log.Assert's work for a false condition: "Assert Failed" followed directly by `retStr`, a line
// feed and the call stack, at the Error level.
void LogAssertFailed(const Engine::NullableString& retStr);

} // namespace Detail

// The build-switched facade over GameFrameworkLog, one instantiation per set of switches. A call
// of a level that is off does nothing, whether made directly (Log::Error(...)) or through the
// CORVANE_LOG_* macros below; only the macros also leave the arguments unevaluated.
//
// `Log` names the instantiation of the including unit's switches, so units built with different
// switches use different classes and link together, each with its own.
template <bool DebugOn, bool InfoOn, bool WarningOn, bool ErrorOn, bool FatalOn, bool AssertOn>
class BasicLog {
public:
    // Each level forwards unchanged to the GameFrameworkLog operation of the same level and shape;
    // the return type keeps a call that is off checked as if it were on.
    template <class... Args>
    static auto Debug(Args&&... args) -> decltype(GameFrameworkLog::Debug(std::forward<Args>(args)...)) {
        if constexpr (DebugOn) {
            GameFrameworkLog::Debug(std::forward<Args>(args)...);
        }
    }
    template <class... Args>
    static auto Info(Args&&... args) -> decltype(GameFrameworkLog::Info(std::forward<Args>(args)...)) {
        if constexpr (InfoOn) {
            GameFrameworkLog::Info(std::forward<Args>(args)...);
        }
    }
    template <class... Args>
    static auto Warning(Args&&... args) -> decltype(GameFrameworkLog::Warning(std::forward<Args>(args)...)) {
        if constexpr (WarningOn) {
            GameFrameworkLog::Warning(std::forward<Args>(args)...);
        }
    }
    template <class... Args>
    static auto Error(Args&&... args) -> decltype(GameFrameworkLog::Error(std::forward<Args>(args)...)) {
        if constexpr (ErrorOn) {
            GameFrameworkLog::Error(std::forward<Args>(args)...);
        }
    }
    template <class... Args>
    static auto Fatal(Args&&... args) -> decltype(GameFrameworkLog::Fatal(std::forward<Args>(args)...)) {
        if constexpr (FatalOn) {
            GameFrameworkLog::Fatal(std::forward<Args>(args)...);
        }
    }

    // A false condition logs "Assert Failed" followed directly by `retStr`, a line feed and the call
    // stack, at the Error level.
    static void Assert(bool condition) { Assert(condition, nullptr); }
    static void Assert(bool condition, const Engine::NullableString& retStr) {
        if constexpr (AssertOn) {
            if (!condition) {
                Detail::LogAssertFailed(retStr);
            }
        }
    }
};

using Log = BasicLog<CORVANE_LOG_DEBUG_ON, CORVANE_LOG_INFO_ON, CORVANE_LOG_WARNING_ON, CORVANE_LOG_ERROR_ON,
                     CORVANE_LOG_FATAL_ON, CORVANE_LOG_ASSERT_ON>;

} // namespace Corvane

// A call that is switched off still goes past the compiler, so turning a switch on cannot reveal
// broken calls, but only as an unevaluated operand: no code, no argument evaluated.
#define CORVANE_LOG_REMOVED(call) static_cast<void>(sizeof((call), 0))

#if CORVANE_LOG_DEBUG_ON
#define CORVANE_LOG_DEBUG(...) ::Corvane::Log::Debug(__VA_ARGS__)
#else
#define CORVANE_LOG_DEBUG(...) CORVANE_LOG_REMOVED(::Corvane::Log::Debug(__VA_ARGS__))
#endif

#if CORVANE_LOG_INFO_ON
#define CORVANE_LOG_INFO(...) ::Corvane::Log::Info(__VA_ARGS__)
#else
#define CORVANE_LOG_INFO(...) CORVANE_LOG_REMOVED(::Corvane::Log::Info(__VA_ARGS__))
#endif

#if CORVANE_LOG_WARNING_ON
#define CORVANE_LOG_WARNING(...) ::Corvane::Log::Warning(__VA_ARGS__)
#else
#define CORVANE_LOG_WARNING(...) CORVANE_LOG_REMOVED(::Corvane::Log::Warning(__VA_ARGS__))
#endif

#if CORVANE_LOG_ERROR_ON
#define CORVANE_LOG_ERROR(...) ::Corvane::Log::Error(__VA_ARGS__)
#else
#define CORVANE_LOG_ERROR(...) CORVANE_LOG_REMOVED(::Corvane::Log::Error(__VA_ARGS__))
#endif

#if CORVANE_LOG_FATAL_ON
#define CORVANE_LOG_FATAL(...) ::Corvane::Log::Fatal(__VA_ARGS__)
#else
#define CORVANE_LOG_FATAL(...) CORVANE_LOG_REMOVED(::Corvane::Log::Fatal(__VA_ARGS__))
#endif

#if CORVANE_LOG_ASSERT_ON
#define CORVANE_LOG_ASSERT(...) ::Corvane::Log::Assert(__VA_ARGS__)
#else
#define CORVANE_LOG_ASSERT(...) CORVANE_LOG_REMOVED(::Corvane::Log::Assert(__VA_ARGS__))
#endif
