#include "engine/base/StandardOutput.h"

#include <cstdio>
#include <memory>
#include <mutex>

namespace Engine {
namespace {

struct OutputState {
    std::mutex mutex;
    StandardOutput::Writer writer;
};

OutputState& State() {
    static OutputState state;
    return state;
}

} // namespace

void StandardOutput::WriteLine(std::string_view line) {
    std::lock_guard lock(State().mutex);
    // The writer runs with the lock held, so it must not call WriteLine or SetWriter itself.
    if (State().writer) {
        State().writer(line);
        return;
    }
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

StandardOutput::Writer StandardOutput::SetWriter(Writer writer) {
    std::lock_guard lock(State().mutex);
    std::swap(State().writer, writer);
    return writer;
}

struct StandardOutputCapture::Shared {
    mutable std::mutex mutex;
    std::vector<std::string> lines;
};

StandardOutputCapture::StandardOutputCapture() : m_Shared(std::make_shared<Shared>()) {
    // Sharing ownership of the lines keeps them valid for a writer that outlives the capture.
    m_Previous = StandardOutput::SetWriter([shared = m_Shared](std::string_view line) {
        std::lock_guard lock(shared->mutex);
        shared->lines.emplace_back(line);
    });
}

StandardOutputCapture::~StandardOutputCapture() {
    StandardOutput::SetWriter(std::move(m_Previous));
}

std::vector<std::string> StandardOutputCapture::Lines() const {
    std::lock_guard lock(m_Shared->mutex);
    return m_Shared->lines;
}

} // namespace Engine
