/*
 * Writes the console lines for failed conversions. The header's templates call in from their catch
 * blocks and themselves decide afterwards between a default value and raising the error again.
 */
#include "corvane/utils/json/JsonUtil.h"

#include "corvane/utils/Utility.h"
#include "engine/base/Console.h"
#include "engine/base/Exception.h"

namespace Corvane::Utils {
namespace {

// The reader's messages end by quoting the text it stopped at: "...; last read: '"abc'; expected '}'".
std::string_view WithoutQuotedText(std::string_view message) {
    // When the marker is absent, find answers npos and substr keeps the whole message.
    return message.substr(0, message.find("; last read: "));
}

void WriteToObjectFail(std::string_view message, std::string_view content) {
    Engine::Console::LogError(
        *Utility::Text::Format("JsonUtil ToObject Fail, error:{0}, content:[{1}]", message, content));
}

} // namespace

void JsonUtil::LogToObjectFail(const std::exception& error, std::string_view content, const Redactor& redactor) {
    const std::string_view message = error.what();
    // An empty std::function tests false, so without a redactor both texts are logged unchanged.
    if (redactor) {
        WriteToObjectFail(redactor(WithoutQuotedText(message)), redactor(content));
    } else {
        WriteToObjectFail(message, content);
    }
}

void JsonUtil::LogToStringError(const std::exception_ptr& error) {
    Engine::Console::LogError(
        *Utility::Text::Format("JsonUtil ToString Error = {0}", Engine::DescribeException(error)));
}

} // namespace Corvane::Utils
