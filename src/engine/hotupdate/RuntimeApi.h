#pragma once

#include "engine/hotupdate/HomologousImageMode.h"
#include "engine/hotupdate/LoadImageErrorCode.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Engine::HotUpdate {

struct MetadataRegistration {
    std::string assemblyName;
    HomologousImageMode mode;
    friend bool operator==(const MetadataRegistration&, const MetadataRegistration&) = default;
};

// The hot-update runtime's metadata registry. Registration is record-only: it changes nothing about how
// assemblies load, so a refused image costs the caller no more than the code it logs. Main thread only.
class RuntimeApi {
public:
    // Checks the image and records it under its assembly name. Never raises: malformed bytes, an unknown
    // mode or a second image of a recorded assembly each answer their own code and record nothing.
    static LoadImageErrorCode LoadMetadataForAOTAssembly(std::span<const std::uint8_t> bytes, HomologousImageMode mode);
    // What was recorded, in registration order.
    static const std::vector<MetadataRegistration>& GetMetadataRegistrations();
    static void ResetForTests();
};

} // namespace Engine::HotUpdate
