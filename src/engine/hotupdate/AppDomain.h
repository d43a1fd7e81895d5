#pragma once

#include "engine/base/Assembly.h"
#include "engine/base/Exception.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace Engine::HotUpdate {

ENGINE_DECLARE_EXCEPTION(BadImageFormatException, Exception, "System.BadImageFormatException",
                         "The format of the file is invalid.");

// The hot-update assemblies of the run. Each is a shared library loaded from its bytes that stays
// loaded for the run, since its types may be in use anywhere. Main thread only.
class AppDomain {
public:
    // Loads the library held in bytes and answers its assembly, named by its entry point; name only labels
    // errors. Loading the same bytes twice gives two independent assemblies, as loading an assembly twice would.
    // Bytes that are no loadable library of this runtime's ABI raise BadImageFormatException naming the
    // assembly (name, else the entry's, else "<unnamed>") and the cause. A refused library is unloaded and
    // its file closed, unless the dynamic loader will not let it go; then its file stays open like a loaded
    // one's. IOException when no file can be made for the bytes.
    static std::shared_ptr<const Assembly> Load(std::span<const std::uint8_t> bytes, std::string_view name = {});
    // The loaded assemblies in load order.
    static const std::vector<std::shared_ptr<const Assembly>>& GetAssemblies();
    // Forgets the assemblies without unloading them: their types stay valid for whoever still holds them.
    static void ResetForTests();
};

} // namespace Engine::HotUpdate
