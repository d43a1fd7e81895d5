/*
 * Checks that each load result listed turns into the name of its enum member, spelled exactly as
 * in the code.
 */
#include "engine/hotupdate/LoadImageErrorCode.h"

#include <utility>

#include <gtest/gtest.h>

namespace {

using Engine::HotUpdate::LoadImageErrorCode;

TEST(LoadImageErrorCodeTest, TextIsTheMemberName) {
    // The last row is a value without a member: it must come out as its number, so an unknown code
    // can still be read in a message.
    const std::pair<LoadImageErrorCode, const char*> cases[] = {
        {LoadImageErrorCode::OK, "OK"},
        {LoadImageErrorCode::BAD_IMAGE_FORMAT, "BAD_IMAGE_FORMAT"},
        {LoadImageErrorCode::TRUNCATED_IMAGE, "TRUNCATED_IMAGE"},
        {LoadImageErrorCode::UNSUPPORTED_ABI_VERSION, "UNSUPPORTED_ABI_VERSION"},
        {LoadImageErrorCode::UNSUPPORTED_MODE, "UNSUPPORTED_MODE"},
        {LoadImageErrorCode::ASSEMBLY_ALREADY_LOADED, "ASSEMBLY_ALREADY_LOADED"},
        {static_cast<LoadImageErrorCode>(99), "99"},
    };
    for (const auto& [code, name] : cases) {
        EXPECT_EQ(Engine::ToText(code), name);
    }
}

} // namespace
