#pragma once

#include "corvane/modules/log/GameFrameworkLogLevel.h"
#include "corvane/utils/Utility.h"
#include "engine/base/Boxed.h"
#include "engine/base/NullableString.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace Corvane {

// The game logic's log. Every line goes to one exchangeable sink; without a sink every call returns
// at once, before any formatting.
class GameFrameworkLog {
public:
    class ILogHelper {
    public:
        virtual ~ILogHelper() = default;
        // `message` is the caller's object as given, or the text a format form built (texts as std::string).
        virtual void Log(GameFrameworkLogLevel level, const Engine::Boxed& message) = 0;
    };

    // Null switches logging off. Not to be swapped while another thread logs.
    static void SetLogHelper(std::shared_ptr<ILogHelper> logHelper);

    // Per level: a message of any type, or a composite format with one to sixteen arguments, formatted
    // by Utility::Text::Format (a null format raises "Format is invalid." while a sink is installed).
    template <class Message>
    static void Debug(const Message& message) {
        Write(GameFrameworkLogLevel::Debug, message);
    }
    template <class... Args>
    requires(sizeof...(Args) >= 1 && sizeof...(Args) <= 16) static void Debug(const Engine::NullableString& format,
                                                                              const Args&... args) {
        WriteFormat(GameFrameworkLogLevel::Debug, format, args...);
    }

    template <class Message>
    static void Info(const Message& message) {
        Write(GameFrameworkLogLevel::Info, message);
    }
    template <class... Args>
    requires(sizeof...(Args) >= 1 && sizeof...(Args) <= 16) static void Info(const Engine::NullableString& format,
                                                                             const Args&... args) {
        WriteFormat(GameFrameworkLogLevel::Info, format, args...);
    }

    template <class Message>
    static void Warning(const Message& message) {
        Write(GameFrameworkLogLevel::Warning, message);
    }
    template <class... Args>
    requires(sizeof...(Args) >= 1 && sizeof...(Args) <= 16) static void Warning(const Engine::NullableString& format,
                                                                                const Args&... args) {
        WriteFormat(GameFrameworkLogLevel::Warning, format, args...);
    }

    template <class Message>
    static void Error(const Message& message) {
        Write(GameFrameworkLogLevel::Error, message);
    }
    template <class... Args>
    requires(sizeof...(Args) >= 1 && sizeof...(Args) <= 16) static void Error(const Engine::NullableString& format,
                                                                              const Args&... args) {
        WriteFormat(GameFrameworkLogLevel::Error, format, args...);
    }

    template <class Message>
    static void Fatal(const Message& message) {
        Write(GameFrameworkLogLevel::Fatal, message);
    }
    template <class... Args>
    requires(sizeof...(Args) >= 1 && sizeof...(Args) <= 16) static void Fatal(const Engine::NullableString& format,
                                                                              const Args&... args) {
        WriteFormat(GameFrameworkLogLevel::Fatal, format, args...);
    }

    // Test hook: a fresh default sink, as on first use.
    static void ResetForTests();

private:
    static std::shared_ptr<ILogHelper> LogHelper();

    template <class Message>
    static void Write(GameFrameworkLogLevel level, const Message& message) {
        if (const std::shared_ptr<ILogHelper> helper = LogHelper()) {
            helper->Log(level, BoxMessage(message));
        }
    }

    template <class... Args>
    static void WriteFormat(GameFrameworkLogLevel level, const Engine::NullableString& format, const Args&... args) {
        if (const std::shared_ptr<ILogHelper> helper = LogHelper()) {
            helper->Log(level, BoxMessage(Utils::Utility::Text::Format(format, args...)));
        }
    }

    // Every spelling of a text reaches the sink as std::string, so a sink need not know them all,
    // and a view never outlives the caller's characters.
    template <class Message>
    static Engine::Boxed BoxMessage(const Message& message) {
        if constexpr (std::is_same_v<Message, Engine::Boxed>) {
            return message;
        } else if constexpr (std::is_same_v<Message, Engine::NullableString>) {
            return message.IsNull() ? Engine::Boxed() : Engine::Boxed(message.Value());
        } else if constexpr (std::is_convertible_v<const Message&, const char*>) {
            return Engine::Boxed(static_cast<const char*>(message));
        } else if constexpr (std::is_convertible_v<const Message&, std::string_view>) {
            return Engine::Boxed(std::string(std::string_view(message)));
        } else {
            return Engine::Boxed(message);
        }
    }
};

} // namespace Corvane
