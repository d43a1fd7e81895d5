#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace Engine {

// Root of every exception the engine and the framework raise. The inner exception is kept as an
// exception_ptr so that any cause, ours or the standard library's, can be carried and rethrown.
class Exception : public std::exception {
public:
    explicit Exception(std::string message, std::exception_ptr inner = {});

    const char* what() const noexcept override { return m_Message.c_str(); }
    const std::string& Message() const noexcept { return m_Message; }
    const std::exception_ptr& InnerException() const noexcept { return m_Inner; }

    // The dotted name the console prints in front of the message ("System.Exception: ...").
    virtual std::string_view TypeName() const noexcept { return "System.Exception"; }

private:
    std::string m_Message;
    std::exception_ptr m_Inner;
};

#define ENGINE_DECLARE_EXCEPTION(Name, Base, DottedName, DefaultMessage)                                               \
    class Name : public Base {                                                                                         \
    public:                                                                                                            \
        explicit Name(std::string message = DefaultMessage, std::exception_ptr inner = {})                             \
            : Base(std::move(message), std::move(inner)) {}                                                            \
        std::string_view TypeName() const noexcept override { return DottedName; }                                     \
    }

ENGINE_DECLARE_EXCEPTION(NullReferenceException, Exception, "System.NullReferenceException",
                         "Object reference not set to an instance of an object.");
ENGINE_DECLARE_EXCEPTION(ArgumentException, Exception, "System.ArgumentException",
                         "Value does not fall within the expected range.");
ENGINE_DECLARE_EXCEPTION(ArgumentNullException, ArgumentException, "System.ArgumentNullException",
                         "Value cannot be null.");
ENGINE_DECLARE_EXCEPTION(ArgumentOutOfRangeException, ArgumentException, "System.ArgumentOutOfRangeException",
                         "Specified argument was out of the range of valid values.");
ENGINE_DECLARE_EXCEPTION(InvalidOperationException, Exception, "System.InvalidOperationException",
                         "Operation is not valid due to the current state of the object.");
ENGINE_DECLARE_EXCEPTION(InvalidCastException, Exception, "System.InvalidCastException",
                         "Specified cast is not valid.");
ENGINE_DECLARE_EXCEPTION(FormatException, Exception, "System.FormatException",
                         "Input string was not in a correct format.");
ENGINE_DECLARE_EXCEPTION(OperationCanceledException, Exception, "System.OperationCanceledException",
                         "The operation was canceled.");
ENGINE_DECLARE_EXCEPTION(NotSupportedException, Exception, "System.NotSupportedException",
                         "Specified method is not supported.");
ENGINE_DECLARE_EXCEPTION(KeyNotFoundException, Exception, "System.Collections.Generic.KeyNotFoundException",
                         "The given key was not present in the dictionary.");
ENGINE_DECLARE_EXCEPTION(IOException, Exception, "System.IO.IOException", "I/O error occurred.");

// Throws NullReferenceException, what reaching through a null reference raises, when the pointer is null
// (raw, shared or ObjRef). A message given is only made into a string when it is thrown.
template <class P>
void ThrowIfNull(const P& pointer, const char* message = nullptr) {
    if (!pointer) {
        throw message == nullptr ? NullReferenceException() : NullReferenceException(message);
    }
}

// "Type: message" for an engine exception, the what() text for any other, "Unknown exception" otherwise.
std::string DescribeException(const std::exception_ptr& error);

} // namespace Engine
