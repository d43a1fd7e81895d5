#pragma once

#include "corvane/utils/text/CompositeFormat.h"
#include "corvane/utils/text/FormatArgument.h"
#include "engine/base/Boxed.h"
#include "engine/base/NullableString.h"

#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace Corvane::Utils {

class Utility {
public:
    // Builds the framework's messages from a composite format and one to sixteen arguments.
    class Text {
    public:
        // Takes over all formatting once installed. It sees each call's arguments in order, boxed with
        // their own types (text as std::string, a null text as null).
        class ITextHelper {
        public:
            virtual ~ITextHelper() = default;
            virtual Engine::NullableString Format(const Engine::NullableString& format,
                                                  std::span<const Engine::Boxed> args) = 0;
        };

        // Null removes the helper. Not to be swapped while another thread formats.
        static void SetTextHelper(std::shared_ptr<ITextHelper> textHelper);

        // A null format raises GameFrameworkException "Format is invalid.", before any helper is asked.
        // With a helper its answer comes back unchanged, null included; without one the composite
        // formatting of CompositeFormat applies, and its errors are FormatException.
        template <class... Args>
        requires(sizeof...(Args) >= 1 && sizeof...(Args) <= 16) static Engine::NullableString
            Format(const Engine::NullableString& format, const Args&... args) {
            if (format.IsNull()) {
                ThrowFormatIsInvalid();
            }
            return FormatText(format, *format, args...);
        }

        // The same for a C text, so that a literal format is not copied first.
        template <class... Args>
        requires(sizeof...(Args) >= 1 && sizeof...(Args) <= 16) static Engine::NullableString
            Format(const char* format, const Args&... args) {
            if (format == nullptr) {
                ThrowFormatIsInvalid();
            }
            return FormatText(format, format, args...);
        }

        static void ResetForTests();

    private:
        // `format` is what a helper is given, `text` the same characters for the composite formatting.
        template <class Format, class... Args>
        static Engine::NullableString FormatText(const Format& format, std::string_view text, const Args&... args) {
            if (const std::shared_ptr<ITextHelper> helper = TextHelper()) {
                const std::array<Engine::Boxed, sizeof...(Args)> boxed{Box(args)...};
                return helper->Format(format, boxed);
            }
            const std::array<FormatArgument, sizeof...(Args)> arguments{FormatArgument(args)...};
            return CompositeFormat::Format(text, arguments);
        }

        static std::shared_ptr<ITextHelper> TextHelper();
        [[noreturn]] static void ThrowFormatIsInvalid();

        // Texts are boxed as std::string, so a helper need not know the many C++ spellings of a text.
        template <class T>
        static Engine::Boxed Box(const T& value) {
            if constexpr (std::is_same_v<T, Engine::NullableString>) {
                return value.IsNull() ? Engine::Boxed() : Engine::Boxed(value.Value());
            } else if constexpr (std::is_convertible_v<const T&, std::string_view> &&
                                 !std::is_convertible_v<const T&, const char*>) {
                return Engine::Boxed(std::string(std::string_view(value)));
            } else {
                return Engine::Boxed(value);
            }
        }
    };
};

} // namespace Corvane::Utils
