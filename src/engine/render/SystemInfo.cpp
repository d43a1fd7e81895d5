/*
 * Answers which render texture formats are supported, from one process-wide optional set that the
 * setter replaces and the reset empties.
 */
#include "engine/render/SystemInfo.h"

#include <optional>

namespace Engine {

namespace {

// Empty: no choice made, so everything is supported.
std::optional<std::set<RenderTextureFormat>>& SupportedFormats() {
    static std::optional<std::set<RenderTextureFormat>> formats;
    return formats;
}

} // namespace

bool SystemInfo::SupportsRenderTextureFormat(RenderTextureFormat format) {
    const auto& formats = SupportedFormats();
    // A chosen but empty set supports nothing, unlike no choice at all.
    return !formats || formats->contains(format);
}

void SystemInfo::SetSupportedRenderTextureFormatsForTests(std::set<RenderTextureFormat> formats) {
    SupportedFormats() = std::move(formats);
}

void SystemInfo::ResetForTests() {
    SupportedFormats().reset();
}

} // namespace Engine
