#pragma once

#include "corvane/modules/log/GameFrameworkLog.h"

#include <cstdint>
#include <string_view>

namespace Corvane {

// Writes each message to the engine console inside a coloured level tag; Fatal becomes a raised
// exception instead. Lines are built in locals, so it may be called from several threads at once.
class DefaultLogHelper : public GameFrameworkLog::ILogHelper {
public:
    enum class ELogLevel : std::int32_t { Info = 0, Debug = 1, Assert = 2, Warning = 3, Error = 4, Exception = 5 };

    // The lowest line level that is written.
    static constexpr ELogLevel FILTER_LEVEL = ELogLevel::Info;

    // A null message reads as an empty text at every level. A level outside the five raises
    // GameFrameworkException carrying the message's text.
    void Log(GameFrameworkLogLevel level, const Engine::Boxed& message) override;

private:
    static void LogImp(ELogLevel level, std::string_view text);
};

} // namespace Corvane
