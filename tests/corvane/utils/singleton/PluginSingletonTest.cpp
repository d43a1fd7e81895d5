/*
 * Checks that a library loaded at run time and the program that loads it share one instance of
 * each singleton type. The library's bytes go through AppDomain, a probe object is created from
 * its type, and the pointers the probe returns are compared with the host's own. The loaded
 * assemblies are static state, so the fixture resets them around each test.
 */
#include "corvane/utils/singleton/plugins/SharedSingletons.h"
#include "engine/hotupdate/AppDomain.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/GameObject.h"
#include "support/StaticsFixture.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace Testing {

ENGINE_DEFINE_COMPONENT(SharedMono, "Testing", Engine::MonoBehaviour)

} // namespace Testing

namespace {

using Engine::HotUpdate::AppDomain;

class PluginSingletonTest : public Testing::StaticsFixture {
protected:
    void SetUp() override {
        StaticsFixture::SetUp();
        AppDomain::ResetForTests();
    }
    void TearDown() override {
        AppDomain::ResetForTests();
        StaticsFixture::TearDown();
    }

    // Answers null when the library has no type of that name, so callers assert on the result
    // before using it.
    static std::shared_ptr<Testing::ISingletonProbe> LoadProbe() {
        std::ifstream file(CORVANE_SINGLETON_PLUGIN_FOLDER "/Singletons.so", std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        const auto assembly = AppDomain::Load(bytes, "Singletons.dll");
        const Engine::Type* type = assembly->GetType("Singletons.Probe");
        return type ? type->CreateAs<Testing::ISingletonProbe>() : nullptr;
    }
};

// Game logic built with hidden visibility asks for the same singletons the host made.
TEST_F(PluginSingletonTest, ALoadedLibrarySeesTheHostsPlainSingleton) {
    const auto probe = LoadProbe();
    ASSERT_NE(probe, nullptr);
    const std::shared_ptr<Testing::SharedPlain> host = Testing::SharedPlain::Instance();
    EXPECT_EQ(probe->Plain(), host);

    // The local pointer keeps the old object alive after the release, so its address cannot be
    // reused and the inequality below proves that a new instance was made.
    host->Release();
    // The library asks first here, so it is the side that creates the new instance.
    const std::shared_ptr<Testing::SharedPlain> fromLibrary = probe->Plain();
    EXPECT_NE(fromLibrary, host);
    EXPECT_EQ(Testing::SharedPlain::Instance(), fromLibrary) << "the host sees what the library made";
}

// The stored component is the instance even while its object is inactive, where a search of the
// scene would not find it.
TEST_F(PluginSingletonTest, ALoadedLibrarySeesTheHostsSceneSingleton) {
    const auto probe = LoadProbe();
    ASSERT_NE(probe, nullptr);
    Testing::SharedMono* host = Testing::SharedMono::Instance();
    ASSERT_NE(host, nullptr);
    host->GetGameObject()->SetActive(false);
    EXPECT_EQ(probe->Mono(), host);
}

} // namespace
