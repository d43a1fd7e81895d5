/*
 * Passes console lines from any thread to one replaceable sink, which prints or records them.
 * Write takes its own reference to the current sink, then calls it under a separate write lock, so
 * lines reach sinks one at a time. ConsoleCapture uses the same swap to put a recorder in place
 * and later restore the earlier sink.
 */
#include "engine/base/Console.h"

#include "engine/base/Exception.h"
#include "engine/base/RichText.h"

#include <cstdio>

namespace Engine {
namespace {

struct ConsoleState {
    std::mutex writeMutex;
    std::mutex sinkMutex;
    std::shared_ptr<IConsoleSink> sink = std::make_shared<TerminalConsoleSink>(false);
};

// A local static is built on first use, so logging works even during the start-up of other static
// objects.
ConsoleState& State() {
    static ConsoleState state;
    return state;
}

} // namespace

void Console::Write(LogType type, std::string_view text) {
    // This reference keeps the sink alive if another thread replaces it meanwhile; the old sink
    // may then still receive this line.
    const auto sink = Sink();
    if (!sink) {
        return;
    }
    // The mutex is not recursive, so a sink must not log to the console from within its Write.
    std::lock_guard lock(State().writeMutex);
    sink->Write(type, text);
}

void Console::LogException(const std::exception_ptr& error) {
    LogError(DescribeException(error));
}

std::shared_ptr<IConsoleSink> Console::SetSink(std::shared_ptr<IConsoleSink> sink) {
    std::lock_guard lock(State().sinkMutex);
    // After the swap the parameter holds the old sink, so it is handed back and not destroyed
    // under the lock.
    std::swap(State().sink, sink);
    return sink;
}

std::shared_ptr<IConsoleSink> Console::Sink() {
    std::lock_guard lock(State().sinkMutex);
    return State().sink;
}

TerminalConsoleSink::TerminalConsoleSink(bool colours) : m_Colours(colours) {}

void TerminalConsoleSink::Write(LogType type, std::string_view text) {
    std::string line;
    switch (type) {
    case LogType::Log:
        break;
    case LogType::Warning:
        line = m_Colours ? "\x1b[33m[warning]\x1b[0m " : "[warning] ";
        break;
    case LogType::Error:
        line = m_Colours ? "\x1b[31m[error]\x1b[0m " : "[error] ";
        break;
    }
    line += m_Colours ? RichText::ToAnsi(text) : RichText::Strip(text);
    line += '\n';
    // Plain lines go to stdout, warnings and errors to stderr, so the two can be redirected apart.
    std::FILE* stream = type == LogType::Log ? stdout : stderr;
    std::fwrite(line.data(), 1, line.size(), stream);
    std::fflush(stream);
}

class ConsoleCapture::Recorder final : public IConsoleSink {
public:
    void Write(LogType type, std::string_view text) override {
        // The console's write lock does not cover readers such as Lines, hence a lock of its own.
        std::lock_guard lock(mutex);
        lines.push_back({type, std::string(text)});
    }
    mutable std::mutex mutex;
    std::vector<ConsoleLine> lines;
};

ConsoleCapture::ConsoleCapture() : m_Recorder(std::make_shared<Recorder>()) {
    m_Previous = Console::SetSink(m_Recorder);
}

ConsoleCapture::~ConsoleCapture() {
    // Captures that overlap must end in reverse order, or an earlier one's recorder is put back.
    Console::SetSink(m_Previous);
}

std::vector<ConsoleLine> ConsoleCapture::Lines() const {
    std::lock_guard lock(m_Recorder->mutex);
    return m_Recorder->lines;
}

std::vector<std::string> ConsoleCapture::Texts() const {
    std::vector<std::string> texts;
    // Lines returns a copy, so moving the texts out leaves the recording intact.
    for (auto& line : Lines()) {
        texts.push_back(std::move(line.text));
    }
    return texts;
}

std::vector<std::string> ConsoleCapture::Texts(LogType type) const {
    std::vector<std::string> texts;
    for (auto& line : Lines()) {
        if (line.type == type) {
            texts.push_back(std::move(line.text));
        }
    }
    return texts;
}

bool ConsoleCapture::Contains(std::string_view text) const {
    for (const auto& line : Lines()) {
        if (line.text.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

void ConsoleCapture::Clear() {
    std::lock_guard lock(m_Recorder->mutex);
    m_Recorder->lines.clear();
}

} // namespace Engine
