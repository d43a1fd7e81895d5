#pragma once

#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogType { Log, Warning, Error };

// Receives every console line. Sinks are called one line at a time, never concurrently.
class IConsoleSink {
public:
    virtual ~IConsoleSink() = default;
    virtual void Write(LogType type, std::string_view text) = 0;
};

// The engine console. Lines keep their rich-text tags; a sink decides how to show them.
// Safe to call from any thread.
class Console {
public:
    static void Log(std::string_view text) { Write(LogType::Log, text); }
    static void LogWarning(std::string_view text) { Write(LogType::Warning, text); }
    static void LogError(std::string_view text) { Write(LogType::Error, text); }
    // An error line "Type: message" for an exception that reached the engine.
    static void LogException(const std::exception_ptr& error);
    static void Write(LogType type, std::string_view text);

    // Replaces the sink (null drops every line) and answers the previous one.
    static std::shared_ptr<IConsoleSink> SetSink(std::shared_ptr<IConsoleSink> sink);
    static std::shared_ptr<IConsoleSink> Sink();
};

// Writes lines to a terminal stream, with the colour tags shown as ANSI colours, or stripped when
// colours are off. Warnings and errors get a coloured prefix.
class TerminalConsoleSink final : public IConsoleSink {
public:
    explicit TerminalConsoleSink(bool colours);
    void Write(LogType type, std::string_view text) override;

private:
    bool m_Colours;
};

struct ConsoleLine {
    LogType type;
    std::string text;
    friend bool operator==(const ConsoleLine&, const ConsoleLine&) = default;
};

// Records lines for tests; installs itself on construction and puts the previous sink back when destroyed.
class ConsoleCapture final {
public:
    ConsoleCapture();
    ~ConsoleCapture();
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;

    std::vector<ConsoleLine> Lines() const;
    std::vector<std::string> Texts() const;
    std::vector<std::string> Texts(LogType type) const;
    bool Contains(std::string_view text) const;
    void Clear();

private:
    class Recorder;
    std::shared_ptr<Recorder> m_Recorder;
    std::shared_ptr<IConsoleSink> m_Previous;
};

} // namespace Engine
