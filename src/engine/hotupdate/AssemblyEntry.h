#pragma once

#include "engine/base/Type.h"

#include <cstddef>
#include <cstdint>
#include <iterator>

namespace Engine::HotUpdate {

// Raised whenever Type, AssemblyEntry or the metadata image header change shape, so that a library or an
// image made for another layout is refused before any of its records is read.
inline constexpr std::uint32_t kAbiVersion = 1;

// The one symbol a hot-update library exports.
inline constexpr const char* kAssemblyEntryName = "CorvaneAssemblyEntry";

// What a library's entry point hands over. abiVersion stays the first member in every version, so a host
// can read it whatever shape the rest has.
struct AssemblyEntry {
    std::uint32_t abiVersion;
    const char* assemblyName;
    const Type* const* types;
    std::size_t typeCount;
};

using AssemblyEntryFunction = const AssemblyEntry* (*)();

} // namespace Engine::HotUpdate

// In one source file of a hot-update library: its entry point, handing over the assembly's name and its
// explicit type table (&Class::StaticType(), ...). The library is built with hidden visibility, so this is
// the only symbol the host can see.
#define ENGINE_ASSEMBLY_ENTRY(AssemblyName, ...)                                                                       \
    extern "C" __attribute__((visibility("default"))) const ::Engine::HotUpdate::AssemblyEntry*                        \
    CorvaneAssemblyEntry() {                                                                                           \
        static const ::Engine::Type* const types[] = {__VA_ARGS__};                                                    \
        static const ::Engine::HotUpdate::AssemblyEntry entry{::Engine::HotUpdate::kAbiVersion, AssemblyName, types,   \
                                                              std::size(types)};                                       \
        return &entry;                                                                                                 \
    }
