#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// The process's standard output, one line at a time. Tests swap the writer to read what was written.
class StandardOutput {
public:
    using Writer = std::function<void(std::string_view line)>;

    static void WriteLine(std::string_view line);
    // Installs a writer (null restores the process's stdout) and answers the previous one.
    static Writer SetWriter(Writer writer);
};

// Records standard-output lines for tests while it lives.
class StandardOutputCapture final {
public:
    StandardOutputCapture();
    ~StandardOutputCapture();
    StandardOutputCapture(const StandardOutputCapture&) = delete;
    StandardOutputCapture& operator=(const StandardOutputCapture&) = delete;

    std::vector<std::string> Lines() const;

private:
    struct Shared;
    std::shared_ptr<Shared> m_Shared;
    StandardOutput::Writer m_Previous;
};

} // namespace Engine
