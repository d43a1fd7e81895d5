/*
 * Drives the loading of metadata images through RuntimeApi and reads back the list of
 * registrations it keeps. Images come from MetadataImage::Write or from hand-written bytes, go to
 * LoadMetadataForAOTAssembly with a mode, and are judged by the returned code and by what was
 * recorded. The registrations are static state, so the fixture clears them before and after a
 * test, which lets the expected lists be exact.
 */
#include "engine/hotupdate/RuntimeApi.h"

#include "engine/hotupdate/MetadataImage.h"
#include "support/StaticsFixture.h"

#include <vector>

#include <gtest/gtest.h>

namespace {

using Engine::HotUpdate::HomologousImageMode;
using Engine::HotUpdate::LoadImageErrorCode;
using Engine::HotUpdate::MetadataImage;
using Engine::HotUpdate::MetadataRegistration;
using Engine::HotUpdate::RuntimeApi;

class RuntimeApiTest : public Testing::StaticsFixture {
protected:
    void SetUp() override {
        StaticsFixture::SetUp();
        // Runs after the base set-up, and in TearDown before the base tear-down, so the two levels
        // nest.
        RuntimeApi::ResetForTests();
    }
    void TearDown() override {
        RuntimeApi::ResetForTests();
        StaticsFixture::TearDown();
    }
};

TEST_F(RuntimeApiTest, RecordsImagesInOrderWithTheirMode) {
    EXPECT_EQ(
        RuntimeApi::LoadMetadataForAOTAssembly(MetadataImage::Write("mscorlib.dll"), HomologousImageMode::SuperSet),
        LoadImageErrorCode::OK);
    EXPECT_EQ(
        RuntimeApi::LoadMetadataForAOTAssembly(MetadataImage::Write("System.dll"), HomologousImageMode::Consistent),
        LoadImageErrorCode::OK);
    EXPECT_EQ(RuntimeApi::GetMetadataRegistrations(),
              (std::vector<MetadataRegistration>{{"mscorlib.dll", HomologousImageMode::SuperSet},
                                                 {"System.dll", HomologousImageMode::Consistent}}));
}

TEST_F(RuntimeApiTest, RefusedImagesRecordNothing) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        HomologousImageMode mode;
        LoadImageErrorCode code;
    };
    // "nope" fails as a format, while CVMD plus one byte gets past that check and is refused as
    // too short. The last two rows use images from Write, so the refusal comes from the ABI number
    // 99 and from the mode value 2.
    const Case cases[] = {
        {"not an image", {'n', 'o', 'p', 'e'}, HomologousImageMode::SuperSet, LoadImageErrorCode::BAD_IMAGE_FORMAT},
        {"truncated", {'C', 'V', 'M', 'D', 1}, HomologousImageMode::SuperSet, LoadImageErrorCode::TRUNCATED_IMAGE},
        {"another ABI", MetadataImage::Write("Core.dll", 99), HomologousImageMode::SuperSet,
         LoadImageErrorCode::UNSUPPORTED_ABI_VERSION},
        {"unknown mode", MetadataImage::Write("Core.dll"), static_cast<HomologousImageMode>(2),
         LoadImageErrorCode::UNSUPPORTED_MODE},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RuntimeApi::LoadMetadataForAOTAssembly(c.bytes, c.mode), c.code) << c.what;
    }
    EXPECT_TRUE(RuntimeApi::GetMetadataRegistrations().empty());
}

TEST_F(RuntimeApiTest, SecondImageOfAnAssemblyKeepsTheFirst) {
    const auto image = MetadataImage::Write("Core.dll");
    ASSERT_EQ(RuntimeApi::LoadMetadataForAOTAssembly(image, HomologousImageMode::SuperSet), LoadImageErrorCode::OK);
    // The mode differs from the first call, so the list below shows both that no second entry
    // appears and that the recorded mode is not changed.
    EXPECT_EQ(RuntimeApi::LoadMetadataForAOTAssembly(image, HomologousImageMode::Consistent),
              LoadImageErrorCode::ASSEMBLY_ALREADY_LOADED);
    EXPECT_EQ(RuntimeApi::GetMetadataRegistrations(),
              (std::vector<MetadataRegistration>{{"Core.dll", HomologousImageMode::SuperSet}}));
}

} // namespace
