#include "engine/io/File.h"

#include "engine/base/Exception.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine {
namespace {

// An open file descriptor, closed when it goes.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_Fd(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (m_Fd >= 0) {
            ::close(m_Fd);
        }
    }
    bool IsOpen() const noexcept { return m_Fd >= 0; }
    int Get() const noexcept { return m_Fd; }

private:
    int m_Fd;
};

std::string ReasonOf(int error) {
    if (error == ELOOP) {
        return "it is a loop of symbolic links";
    }
    return std::error_code(error, std::generic_category()).message();
}

std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "a directory";
    }
    if (S_ISFIFO(mode)) {
        return "a FIFO";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "a device";
    }
    return "no file";
}

} // namespace

bool File::Exists(const std::string& path) {
    std::error_code error;
    // The error_code overload makes a failed lookup, such as a missing file, answer false instead
    // of throwing.
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

std::vector<std::uint8_t> File::ReadAllBytes(const std::string& path) {
    const std::string text = ReadAllText(path);
    return {text.begin(), text.end()};
}

std::string File::ReadAllText(const std::string& path) {
    std::string text;
    if (const std::optional<std::string> reason = TryReadAllText(path, text)) {
        throw IOException(path + ": the file cannot be read: " + *reason + ".");
    }
    return text;
}

std::optional<std::string> File::TryReadAllText(const std::string& path, std::string& text) {
    // Non-blocking, so that opening a FIFO does not wait for a writer; the kind is checked on
    // what was opened, so a file swapped after a check cannot slip through.
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file.IsOpen()) {
        return ReasonOf(errno);
    }
    struct stat status {};
    if (::fstat(file.Get(), &status) != 0) {
        return ReasonOf(errno);
    }
    if (!S_ISREG(status.st_mode)) {
        return "it is " + KindOf(status.st_mode) + ", not a regular file";
    }
    std::string content;
    char buffer[65536];
    while (true) {
        const ssize_t count = ::read(file.Get(), buffer, sizeof buffer);
        if (count == 0) {
            break;
        }
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return ReasonOf(errno);
        }
        content.append(buffer, static_cast<std::size_t>(count));
    }
    text = std::move(content);
    return std::nullopt;
}

void File::WriteAllBytes(const std::string& path, std::span<const std::uint8_t> bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        throw IOException("Could not open file '" + path + "' for writing.");
    }
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered, so it must come before the check; left to the
    // destructor, a failed flush would go unnoticed.
    out.close();
    if (!out) {
        throw IOException("Could not write file '" + path + "'.");
    }
}

} // namespace Engine
