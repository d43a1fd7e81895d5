/*
 * Loads test plugins from bytes and checks the types they offer, the errors for unusable bytes,
 * and what stays behind after a load. A successful load adds an assembly to the AppDomain
 * registry; a refused one raises BadImageFormatException and adds nothing. The registry is shared
 * by the process, so the fixture resets it around each test, while the libraries themselves stay
 * loaded. Several tests therefore load more than one plugin in turn to show that the loader does
 * not mix them up.
 */
#include "engine/hotupdate/AppDomain.h"

#include "engine/base/Console.h"
#include "engine/hotupdate/TestPlugins.h"
#include "engine/hotupdate/plugins/Probe.h"
#include "engine/scene/MonoBehaviour.h"
#include "support/StaticsFixture.h"

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Engine::HotUpdate::AppDomain;
using Engine::HotUpdate::BadImageFormatException;
using Testing::TestPluginBytes;

class AppDomainTest : public Testing::StaticsFixture {
protected:
    void SetUp() override {
        StaticsFixture::SetUp();
        AppDomain::ResetForTests();
    }
    // Undoes SetUp in reverse: the registry is cleared while what the base fixture provides is
    // still in place.
    void TearDown() override {
        AppDomain::ResetForTests();
        StaticsFixture::TearDown();
    }
};

// Turns each way of failing into a text of its own, so that a comparison shows whether the type
// was missing or no probe could be created from it.
std::string Describe(const Engine::Assembly& assembly, const std::string& typeName) {
    const Engine::Type* type = assembly.GetType(typeName);
    if (!type) {
        return "<no type>";
    }
    const auto probe = type->CreateAs<Testing::IProbe>();
    return probe ? probe->Describe() : "<not created>";
}

std::vector<std::string> FullNames(const Engine::Assembly& assembly) {
    std::vector<std::string> names;
    for (const Engine::Type* type : assembly.GetTypes()) {
        names.push_back(type->FullName());
    }
    return names;
}

// The seed is fixed, so every run refuses the same bytes. A changing seed could by chance produce
// a different loader message.
std::vector<std::uint8_t> RandomBytes(std::size_t count) {
    std::mt19937 generator(20240611);
    std::vector<std::uint8_t> bytes(count);
    for (auto& byte : bytes) {
        byte = static_cast<std::uint8_t>(generator());
    }
    return bytes;
}

// Takes the bytes by value, so the caller's copy stays whole and can be cut again at another
// length.
std::vector<std::uint8_t> Truncated(std::vector<std::uint8_t> bytes, std::size_t count) {
    bytes.resize(count);
    return bytes;
}

// The linker writes the section headers last, so the whole file is what a cut copy's headers reach.
std::string CutShort(std::size_t held, const std::vector<std::uint8_t>& whole) {
    return "the file is cut short: it holds " + std::to_string(held) + " bytes, its headers reach byte " +
           std::to_string(whole.size());
}

// Walking the folder opens a descriptor too, which is counted as well. Since that holds for every
// call, differences between two counts are still exact.
std::size_t OpenDescriptorCount() {
    const std::filesystem::directory_iterator entries("/proc/self/fd");
    return static_cast<std::size_t>(std::distance(begin(entries), end(entries)));
}

TEST_F(AppDomainTest, LoadedPluginAnswersItsOwnTypes) {
    Engine::ConsoleCapture console;
    const auto alpha = AppDomain::Load(TestPluginBytes("Alpha"), "Alpha.dll");

    EXPECT_EQ(alpha->Name(), "Alpha");
    EXPECT_EQ(FullNames(*alpha), (std::vector<std::string>{"GameApp", "Alpha.OnlyInAlpha"}));
    EXPECT_EQ(Describe(*alpha, "GameApp"), "alpha");
    EXPECT_EQ(Describe(*alpha, "Alpha.OnlyInAlpha"), "only in alpha");
    EXPECT_EQ(alpha->GetType("Alpha.Missing"), nullptr);
    EXPECT_EQ(alpha->GetType("OnlyInAlpha"), nullptr) << "lookups take the full name";
    EXPECT_EQ(console.Lines(), (std::vector<Engine::ConsoleLine>{{Engine::LogType::Log, "Alpha.GameApp created"}}))
        << "the plugin writes to the host's console";
    // Compares pointers, so the registry must hold the very assembly that Load returned and not an
    // equal one.
    EXPECT_EQ(AppDomain::GetAssemblies(), (std::vector<std::shared_ptr<const Engine::Assembly>>{alpha}));
}

// Alpha and Beta both declare "GameApp". Had the loader been handed the first library again for the
// second one, Beta would answer Alpha's type.
TEST_F(AppDomainTest, PluginsLoadedInTurnKeepDistinctTypes) {
    const auto alpha = AppDomain::Load(TestPluginBytes("Alpha"), "Alpha.dll");
    const auto beta = AppDomain::Load(TestPluginBytes("Beta"), "Beta.dll");

    EXPECT_EQ(beta->Name(), "Beta");
    EXPECT_EQ(Describe(*alpha, "GameApp"), "alpha");
    EXPECT_EQ(Describe(*beta, "GameApp"), "beta");
    EXPECT_EQ(beta->GetType("Alpha.OnlyInAlpha"), nullptr) << "other assemblies are never searched";
    EXPECT_EQ(AppDomain::GetAssemblies(), (std::vector<std::shared_ptr<const Engine::Assembly>>{alpha, beta}));
}

TEST_F(AppDomainTest, SameBytesTwiceGiveIndependentAssemblies) {
    const auto bytes = TestPluginBytes("Alpha");
    const auto first = AppDomain::Load(bytes, "Alpha.dll");
    const auto second = AppDomain::Load(bytes, "Alpha.dll");

    ASSERT_NE(first, second);
    // The same bytes still give separate Type objects, so a type must be compared by address
    // within its own assembly and not by name alone.
    EXPECT_NE(first->GetType("GameApp"), second->GetType("GameApp"));
    EXPECT_EQ(Describe(*second, "GameApp"), "alpha");
    EXPECT_EQ(AppDomain::GetAssemblies().size(), 2u);
}

TEST_F(AppDomainTest, BytesThatAreNoAssemblyAreRefusedByName) {
    const auto alpha = TestPluginBytes("Alpha");
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* name;
        std::string message;
    };
    // Cases fail at different stages. An ELF64 header takes 64 bytes: 40 bytes do not hold one, so
    // the message is "file too short", while 64 do, and the missing rest can be reported with its
    // size. With no name given, the error says '<unnamed>' until the library's entry can be read;
    // the duplicate type case is past that point and uses the entry's name.
    const Case cases[] = {
        {"random bytes", RandomBytes(4096), "Random.dll", "Could not load assembly 'Random.dll': invalid ELF header"},
        {"empty", {}, "Empty.dll", "Could not load assembly 'Empty.dll': the bytes are empty"},
        {"no name given", RandomBytes(64), "", "Could not load assembly '<unnamed>': invalid ELF header"},
        {"ELF header only", Truncated(alpha, 64), "Cut.dll",
         "Could not load assembly 'Cut.dll': " + CutShort(64, alpha)},
        {"cut in half, load segments whole", Truncated(alpha, alpha.size() / 2), "Half.dll",
         "Could not load assembly 'Half.dll': " + CutShort(alpha.size() / 2, alpha)},
        {"header cut short", Truncated(alpha, 40), "Header.dll",
         "Could not load assembly 'Header.dll': file too short"},
        {"no entry point", TestPluginBytes("NoEntry"), "NoEntry.dll",
         "Could not load assembly 'NoEntry.dll': the library has no entry point CorvaneAssemblyEntry"},
        {"another ABI", TestPluginBytes("WrongAbi"), "WrongAbi.dll",
         "Could not load assembly 'WrongAbi.dll': it was built for ABI version 2, this runtime has version 1"},
        {"a type listed twice, named by its entry", TestPluginBytes("DuplicateType"), "",
         "Could not load assembly 'DuplicateType': its type table lists 'Twice.Named' twice"},
        {"a symbol the host lacks", TestPluginBytes("Unresolved"), "Unresolved.dll",
         "Could not load assembly 'Unresolved.dll': undefined symbol: _Z20FunctionTheHostLacksv"},
    };
    for (const auto& c : cases) {
        try {
            AppDomain::Load(c.bytes, c.name);
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << c.what << ": loaded";
        } catch (const BadImageFormatException& e) {
            EXPECT_EQ(e.Message(), c.message) << c.what;
            EXPECT_EQ(e.TypeName(), "System.BadImageFormatException") << c.what;
        }
        // Checked after every case, because a refused library must not remain in the registry even
        // when it got as far as its type table.
        EXPECT_TRUE(AppDomain::GetAssemblies().empty()) << c.what;
    }
}

// A loaded library keeps its file open for the run; a refused one must not, at whatever step it failed.
TEST_F(AppDomainTest, OnlyLoadedLibrariesKeepADescriptor) {
    const std::vector<std::vector<std::uint8_t>> refused = {
        RandomBytes(4096),           Truncated(TestPluginBytes("Alpha"), 64), TestPluginBytes("NoEntry"),
        TestPluginBytes("WrongAbi"), TestPluginBytes("DuplicateType"),        TestPluginBytes("Unresolved"),
    };
    // Fetched before the first count, so that only the loads lie between the counts.
    const auto alpha = TestPluginBytes("Alpha");
    const std::size_t before = OpenDescriptorCount();

    // Goes round the six refused libraries, each tried at least eight times, so a descriptor
    // leaked at one stage adds up to a clear difference.
    for (int i = 0; i < 50; ++i) {
        EXPECT_THROW(AppDomain::Load(refused[i % refused.size()], "Refused.dll"), BadImageFormatException);
    }
    EXPECT_EQ(OpenDescriptorCount(), before);

    AppDomain::Load(alpha, "Alpha.dll");
    // One more than before: the loaded library's own file, and nothing else left over from the
    // load.
    EXPECT_EQ(OpenDescriptorCount(), before + 1);
}

TEST_F(AppDomainTest, PluginComponentJoinsAGameObject) {
    Engine::ConsoleCapture console;
    const auto logic = AppDomain::Load(TestPluginBytes("Logic"), "Logic.dll");
    const Engine::Type* type = logic->GetType("GameApp");
    ASSERT_NE(type, nullptr);
    // The plugin must derive from the host's MonoBehaviour type. If it brought a copy of its own,
    // this check would fail, and so would the lookup by base type below.
    EXPECT_TRUE(type->IsSubclassOf(Engine::TypeOf<Engine::MonoBehaviour>()));

    Engine::GameObject* entry = Engine::GameObject::Create("Entry");
    Engine::Component* added = entry->AddComponent(*type);
    ASSERT_NE(added, nullptr);
    // The component reports the same Type object the assembly handed out, not merely one of the
    // same name.
    EXPECT_EQ(&added->GetType(), type);
    EXPECT_EQ(entry->GetComponent(Engine::TypeOf<Engine::MonoBehaviour>()), added);
    // The cast works only if host and plugin agree on the run-time type information of
    // MonoBehaviour.
    const auto* behaviour = dynamic_cast<const Engine::MonoBehaviour*>(added);
    ASSERT_NE(behaviour, nullptr);
    // No frame has run yet, so Awake was called during AddComponent, after the component had been
    // tied to its object: the logged line already contains the name "Entry".
    EXPECT_TRUE(behaviour->IsAwake());
    EXPECT_EQ(console.Texts(), std::vector<std::string>{"GameApp Awake on Entry"});
}

// Sticky is refused, yet the loader keeps it. Had its file been closed, Alpha would get the same descriptor
// number, and the loader would answer Sticky for Alpha's path.
TEST_F(AppDomainTest, RefusedLibraryThatStaysLoadedKeepsItsPathTaken) {
    // Has to come before Alpha. A new file takes the lowest free descriptor number, so only a
    // number given up earlier could be handed out again.
    EXPECT_THROW(AppDomain::Load(TestPluginBytes("Sticky"), "Sticky.dll"), BadImageFormatException);
    const auto alpha = AppDomain::Load(TestPluginBytes("Alpha"), "Alpha.dll");
    EXPECT_EQ(alpha->Name(), "Alpha");
    EXPECT_EQ(AppDomain::GetAssemblies(), (std::vector<std::shared_ptr<const Engine::Assembly>>{alpha}));
}

// Reset forgets the registry only: a forgotten library stays loaded with its file open, so its types
// still work and the next library cannot be confused with it.
TEST_F(AppDomainTest, ResetForgetsAssembliesWithoutUnloadingThem) {
    const auto alpha = AppDomain::Load(TestPluginBytes("Alpha"), "Alpha.dll");
    AppDomain::ResetForTests();
    EXPECT_TRUE(AppDomain::GetAssemblies().empty());

    const auto beta = AppDomain::Load(TestPluginBytes("Beta"), "Beta.dll");
    // Asked after Beta was loaded, when a mix-up between the two libraries would show. The handle
    // from before the reset is still good for creating objects.
    EXPECT_EQ(Describe(*alpha, "GameApp"), "alpha");
    EXPECT_EQ(Describe(*beta, "GameApp"), "beta");
}

} // namespace
