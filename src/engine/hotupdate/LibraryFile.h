#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace Engine::HotUpdate {

// The file a library is opened from, holding its bytes: an anonymous in-memory file, or where those are
// refused, a temporary file unlinked as soon as it is made. Either way nothing is left on disk and the
// library is reached through the descriptor's /proc/self/fd path; the descriptor stays open while the
// object lives.
class LibraryFile {
public:
    // An in-memory file named after the assembly (the name shows in the process's memory map), or a
    // temporary file when in-memory files are refused. Raises IOException when neither can be made.
    static LibraryFile Create(std::span<const std::uint8_t> bytes, const std::string& name);
    // A temporary file in $TMPDIR, or /tmp when that is unset.
    static LibraryFile Temporary(std::span<const std::uint8_t> bytes);

    LibraryFile(LibraryFile&& other) noexcept;
    LibraryFile& operator=(LibraryFile&& other) noexcept;
    ~LibraryFile();

    int Descriptor() const noexcept { return m_Descriptor; }
    std::string Path() const;

private:
    explicit LibraryFile(int descriptor) : m_Descriptor(descriptor) {}

    void WriteAll(std::span<const std::uint8_t> bytes) const;
    void Close() noexcept;

    int m_Descriptor;
};

} // namespace Engine::HotUpdate
