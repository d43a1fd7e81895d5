#include "engine/hotupdate/AppDomain.h"

#include "engine/hotupdate/AssemblyEntry.h"
#include "engine/hotupdate/LibraryFile.h"

#include <cstring>
#include <optional>
#include <string>

#include <dlfcn.h>
#include <link.h>

namespace Engine::HotUpdate {
namespace {

std::vector<std::shared_ptr<const Assembly>>& Assemblies() {
    static std::vector<std::shared_ptr<const Assembly>> assemblies;
    return assemblies;
}

// The files of the libraries that stay loaded. The dynamic loader knows a library by the path it was
// opened from; were its descriptor closed, the next library would get the same number, hence the same
// path, and the loader would answer the resident library instead of opening the new one.
std::vector<LibraryFile>& ResidentFiles() {
    static std::vector<LibraryFile> files;
    return files;
}

BadImageFormatException LoadError(const std::string& label, const std::string& cause) {
    return BadImageFormatException("Could not load assembly '" + label + "': " + cause);
}

// The dynamic loader maps only a library's loadable segments, so a file cut off after them would still
// load. The section header table comes last, so a file that ends before it is known to be cut short.
// Bytes that are no library of this machine's class are left for the loader to describe.
std::optional<std::string> CutShort(std::span<const std::uint8_t> bytes) {
    constexpr unsigned char kNativeClass = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;
    ElfW(Ehdr) header;
    if (bytes.size() < sizeof header) {
        return std::nullopt;
    }
    std::memcpy(&header, bytes.data(), sizeof header);
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != kNativeClass) {
        return std::nullopt;
    }
    const std::uint64_t headersEnd =
        static_cast<std::uint64_t>(header.e_shoff) + std::uint64_t{header.e_shnum} * header.e_shentsize;
    if (headersEnd <= bytes.size()) {
        return std::nullopt;
    }
    return "the file is cut short: it holds " + std::to_string(bytes.size()) + " bytes, its headers reach byte " +
           std::to_string(headersEnd);
}

// The loader's message without the path it starts with, which only names a descriptor.
std::string LoaderMessage(const std::string& path) {
    const char* message = dlerror();
    std::string text = message ? message : "the dynamic loader gave no reason";
    const std::string prefix = path + ": ";
    return text.starts_with(prefix) ? text.substr(prefix.size()) : text;
}

// A library opened from its file. Unless Keep makes it resident, destruction closes it and closes
// the file too, provided the loader really let the library go.
class OpenedLibrary {
public:
    OpenedLibrary(LibraryFile file, const std::string& label)
        : m_File(std::move(file)), m_Handle(dlopen(m_File.Path().c_str(), RTLD_NOW | RTLD_LOCAL)) {
        if (!m_Handle) {
            throw LoadError(label, LoaderMessage(m_File.Path()));
        }
    }
    OpenedLibrary(const OpenedLibrary&) = delete;
    OpenedLibrary& operator=(const OpenedLibrary&) = delete;

    ~OpenedLibrary() {
        if (m_Handle) {
            dlclose(m_Handle);
            KeepFileIfStillLoaded();
        }
    }

    AssemblyEntryFunction Entry() const {
        return reinterpret_cast<AssemblyEntryFunction>(dlsym(m_Handle, kAssemblyEntryName));
    }

    void Keep() {
        ResidentFiles().push_back(std::move(m_File));
        m_Handle = nullptr;
    }

private:
    // A library can outlive dlclose (one with unique symbols is never unloaded); its path must then stay
    // taken, for the reason ResidentFiles gives.
    void KeepFileIfStillLoaded() {
        if (void* stillLoaded = dlopen(m_File.Path().c_str(), RTLD_NOW | RTLD_NOLOAD)) {
            dlclose(stillLoaded);
            ResidentFiles().push_back(std::move(m_File));
        }
    }

    LibraryFile m_File;
    void* m_Handle;
};

const AssemblyEntry& ReadEntry(const OpenedLibrary& library, const std::string& label) {
    const AssemblyEntryFunction entry = library.Entry();
    if (!entry) {
        throw LoadError(label, std::string("the library has no entry point ") + kAssemblyEntryName);
    }
    const AssemblyEntry* table = entry();
    if (!table) {
        throw LoadError(label, "its entry point answered no type table");
    }
    if (table->abiVersion != kAbiVersion) {
        throw LoadError(label, "it was built for ABI version " + std::to_string(table->abiVersion) +
                                   ", this runtime has version " + std::to_string(kAbiVersion));
    }
    if (!table->assemblyName || !*table->assemblyName) {
        throw LoadError(label, "its entry point names no assembly");
    }
    return *table;
}

std::shared_ptr<Assembly> MakeAssembly(const AssemblyEntry& entry, const std::string& label) {
    auto assembly = std::make_shared<Assembly>(entry.assemblyName);
    for (std::size_t i = 0; i < entry.typeCount; ++i) {
        const Type* type = entry.types[i];
        if (!type) {
            throw LoadError(label, "its type table has no type at position " + std::to_string(i));
        }
        if (!assembly->Add(*type)) {
            throw LoadError(label, "its type table lists '" + type->FullName() + "' twice");
        }
    }
    return assembly;
}

} // namespace

std::shared_ptr<const Assembly> AppDomain::Load(std::span<const std::uint8_t> bytes, std::string_view name) {
    std::string label = name.empty() ? "<unnamed>" : std::string(name);
    if (bytes.empty()) {
        throw LoadError(label, "the bytes are empty");
    }
    if (const auto cause = CutShort(bytes)) {
        throw LoadError(label, *cause);
    }
    OpenedLibrary library(LibraryFile::Create(bytes, label), label);
    const AssemblyEntry& entry = ReadEntry(library, label);
    if (name.empty()) {
        label = entry.assemblyName;
    }
    std::shared_ptr<const Assembly> assembly = MakeAssembly(entry, label);
    library.Keep();
    Assemblies().push_back(assembly);
    return assembly;
}

const std::vector<std::shared_ptr<const Assembly>>& AppDomain::GetAssemblies() {
    return Assemblies();
}

void AppDomain::ResetForTests() {
    Assemblies().clear();
}

} // namespace Engine::HotUpdate
