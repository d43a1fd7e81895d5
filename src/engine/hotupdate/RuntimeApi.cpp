/*
 * Keeps the process-wide list of accepted metadata images. A load passes the mode check, the image
 * parser and the duplicate search in that order, and the first refusal returns before the list
 * changes. The list is a function-local static, built on first use.
 */
#include "engine/hotupdate/RuntimeApi.h"

#include "engine/hotupdate/MetadataImage.h"

#include <algorithm>

namespace Engine::HotUpdate {
namespace {

std::vector<MetadataRegistration>& Registrations() {
    static std::vector<MetadataRegistration> registrations;
    return registrations;
}

bool IsKnownMode(HomologousImageMode mode) {
    return mode == HomologousImageMode::Consistent || mode == HomologousImageMode::SuperSet;
}

bool IsRegistered(const std::string& assemblyName) {
    const auto& registrations = Registrations();
    return std::any_of(registrations.begin(), registrations.end(),
                       [&](const MetadataRegistration& r) { return r.assemblyName == assemblyName; });
}

} // namespace

LoadImageErrorCode RuntimeApi::LoadMetadataForAOTAssembly(std::span<const std::uint8_t> bytes,
                                                          HomologousImageMode mode) {
    if (!IsKnownMode(mode)) {
        return LoadImageErrorCode::UNSUPPORTED_MODE;
    }
    MetadataImage image;
    const LoadImageErrorCode code = MetadataImage::Read(bytes, image);
    if (code != LoadImageErrorCode::OK) {
        return code;
    }
    if (IsRegistered(image.assemblyName)) {
        return LoadImageErrorCode::ASSEMBLY_ALREADY_LOADED;
    }
    // The name is moved out of the local image, so this has to stay after the duplicate search
    // that reads it.
    Registrations().push_back({std::move(image.assemblyName), mode});
    return LoadImageErrorCode::OK;
}

// Hands out the live list, not a snapshot: a later load shows through the reference and may
// invalidate iterators into it.
const std::vector<MetadataRegistration>& RuntimeApi::GetMetadataRegistrations() {
    return Registrations();
}

void RuntimeApi::ResetForTests() {
    Registrations().clear();
}

} // namespace Engine::HotUpdate
