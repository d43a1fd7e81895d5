#include "engine/base/Exception.h"

namespace Engine {

Exception::Exception(std::string message, std::exception_ptr inner)
    : m_Message(std::move(message)), m_Inner(std::move(inner)) {}

std::string DescribeException(const std::exception_ptr& error) {
    try {
        // Rethrowing exposes the type; error must not be null. Exception derives from
        // std::exception, so its handler comes first.
        std::rethrow_exception(error);
    } catch (const Exception& e) {
        std::string text(e.TypeName());
        text += ": ";
        text += e.Message();
        return text;
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "Unknown exception";
    }
}

} // namespace Engine
