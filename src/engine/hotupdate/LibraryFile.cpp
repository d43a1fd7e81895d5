/*
 * Puts a library's bytes into a file without a lasting name and gives out a path that goes through
 * its descriptor. Create tries an in-memory file first and falls back to a temporary one on disk.
 * The object owns the descriptor, so a path works only while that object, or the one it was moved
 * into, lives.
 */
#include "engine/hotupdate/LibraryFile.h"

#include "engine/base/Exception.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace Engine::HotUpdate {
namespace {

// The kernel refuses in-memory file names longer than this, and the name is only a label.
constexpr std::size_t kMaxMemoryFileName = 200;

std::string SystemError(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

std::string TemporaryFolder() {
    const char* folder = std::getenv("TMPDIR");
    return folder && *folder ? folder : "/tmp";
}

} // namespace

LibraryFile LibraryFile::Create(std::span<const std::uint8_t> bytes, const std::string& name) {
    const int descriptor = memfd_create(name.substr(0, kMaxMemoryFileName).c_str(), MFD_CLOEXEC);
    if (descriptor < 0) {
        return Temporary(bytes);
    }
    // Taking ownership before writing means the descriptor is closed even if WriteAll throws.
    LibraryFile file(descriptor);
    file.WriteAll(bytes);
    return file;
}

LibraryFile LibraryFile::Temporary(std::span<const std::uint8_t> bytes) {
    const std::string folder = TemporaryFolder();
    std::string path = folder + "/corvane-library-XXXXXX";
    // The chosen name is written over the X's in path, and unlink below needs it.
    const int descriptor = mkostemp(path.data(), O_CLOEXEC);
    if (descriptor < 0) {
        throw IOException(SystemError("Could not create a temporary file in " + folder));
    }
    LibraryFile file(descriptor);
    // The open descriptor keeps the contents reachable after the name is gone.
    unlink(path.c_str());
    file.WriteAll(bytes);
    return file;
}

// The source is left with -1, which Close skips, so the descriptor is closed once.
LibraryFile::LibraryFile(LibraryFile&& other) noexcept : m_Descriptor(std::exchange(other.m_Descriptor, -1)) {}

LibraryFile& LibraryFile::operator=(LibraryFile&& other) noexcept {
    if (this != &other) {
        Close();
        m_Descriptor = std::exchange(other.m_Descriptor, -1);
    }
    return *this;
}

LibraryFile::~LibraryFile() {
    Close();
}

std::string LibraryFile::Path() const {
    return "/proc/self/fd/" + std::to_string(m_Descriptor);
}

void LibraryFile::WriteAll(std::span<const std::uint8_t> bytes) const {
    while (!bytes.empty()) {
        const ssize_t written = write(m_Descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            throw IOException(SystemError("Could not write a library file"));
        }
        // A write may take fewer bytes than asked: if 4 of 10 go out, the next round sends the
        // other 6.
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
}

void LibraryFile::Close() noexcept {
    if (m_Descriptor >= 0) {
        close(m_Descriptor);
        m_Descriptor = -1;
    }
}

} // namespace Engine::HotUpdate
