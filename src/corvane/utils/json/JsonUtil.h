#pragma once

#include "corvane/utils/json/IJsonConvert.h"
#include "corvane/utils/json/JsonMapping.h"
#include "corvane/utils/json/PackageJsonUtil.h"
#include "engine/base/NullableString.h"

#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace Corvane::Utils {

// The framework's one way between records and JSON text, over one fixed converter. Conversion errors
// do not escape unless asked for: they are written to the console as errors and answered with a
// default value or an empty text.
class JsonUtil {
public:
    // Rewrites a text before it is logged, to keep a secret it may carry out of the console.
    using Redactor = std::function<std::string(std::string_view text)>;

    // Null or empty content answers T's default, with nothing logged. Content the converter refuses
    // is logged as "JsonUtil ToObject Fail, error:{0}, content:[{1}]" with the error's message and the
    // content, then answered with T's default, or with the same error raised again when `throwable`.
    // A redactor rewrites the message and the content in that line; the reader's quote of the text it
    // stopped at is then left out of the message, as no redactor can recognise a secret in a fragment.
    template <class T>
    static T ToObject(const Engine::NullableString& content, bool throwable = false,
                      const Redactor& redactor = nullptr) {
        if (content.IsNullOrEmpty()) {
            return T{};
        }
        try {
            return m_JsonConvert.template ToObject<T>(content.Value());
        } catch (const std::exception& error) {
            LogToObjectFail(error, content.Value(), redactor);
            if (throwable) {
                throw;
            }
            return T{};
        }
    }

    // A null object (JsonMapping::IsNull) answers "", with nothing logged. An object the converter
    // cannot write is logged as "JsonUtil ToString Error = {0}" with the error's full text and answered
    // with ""; that error is never raised.
    template <class T>
    static std::string ToString(const T& obj) {
        if (JsonMapping::IsNull(obj)) {
            return {};
        }
        try {
            return m_JsonConvert.ToString(obj);
        } catch (const std::exception&) {
            LogToStringError(std::current_exception());
            return {};
        }
    }

private:
    static constexpr const IJsonConvert auto& m_JsonConvert = PackageJsonUtil::s_Instance;

    static void LogToObjectFail(const std::exception& error, std::string_view content, const Redactor& redactor);
    static void LogToStringError(const std::exception_ptr& error);
};

} // namespace Corvane::Utils
