#include "launcher/GameEntry.h"

#include "engine/assets/AssetStore.h"
#include "engine/base/Console.h"
#include "engine/base/Random.h"
#include "engine/hotupdate/MetadataImage.h"
#include "engine/hotupdate/RuntimeApi.h"
#include "engine/loop/PlayerLoop.h"
#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "launcher/LauncherContent.h"
#include "launcher/LauncherView.h"
#include "launcher/SceneLauncher.h"
#include "support/FramePump.h"
#include "support/StaticsFixture.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using Engine::ConsoleLine;
using Engine::LogType;
using Engine::HotUpdate::HomologousImageMode;
using Engine::HotUpdate::MetadataImage;
using Engine::HotUpdate::MetadataRegistration;
using Engine::HotUpdate::RuntimeApi;
using Launcher::SceneLauncher;
using ::testing::ElementsAreArray;
using Testing::LauncherContent;

// A power of two is exact in binary, so frame times add up without rounding; 32 frames make one
// second.
constexpr float kFrame = 1.0f / 32;
const std::string kDll = LauncherContent::kDllFolder;
// Needs kDll above it: variables in one source file are initialised in the order of their
// definitions.
const std::string kHotFix = kDll + "HotFix.dll.bytes";
const std::vector<std::string> kMetadataNames = Corvane::UpdateSetting::DefaultAOTMetaAssemblies();

ConsoleLine Info(std::string text) {
    return {LogType::Log, std::move(text)};
}
ConsoleLine Warning(std::string text) {
    return {LogType::Warning, std::move(text)};
}
ConsoleLine Error(std::string text) {
    return {LogType::Error, std::move(text)};
}

using Lines = std::vector<ConsoleLine>;

// Takes the left side by value and extends that copy, so shared constants such as kAwake stay
// unchanged in a chain of additions.
Lines operator+(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The two lines of each of the first `count` default metadata images; a refused one names its code.
Lines MetadataLines(std::size_t count = kMetadataNames.size(), const std::string& refusedName = {},
                    const std::string& refusedCode = {}) {
    Lines lines;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& name = kMetadataNames[i];
        lines.push_back(Warning("LoadMetadataAssetSuccess：" + (name == refusedName ? refusedCode : "OK")));
        // Expected after a refused image too: this line follows the loading of the asset, whatever
        // code the registration gave.
        lines.push_back(Info("加载元数据资源成功：" + kDll + name + ".bytes"));
    }
    return lines;
}

Lines AssemblyLines(const std::string& location) {
    return {Info("加载热更新Dll：" + location), Info("加载热更新Dll成功：" + location)};
}

const Lines kAwake = {Info("GameEntry Awake")};
const Lines kGameAppAwake = {Info("GameApp Awake")};

Engine::GameObject* GameEntryObject() {
    return Engine::GameObject::Find("GameEntry");
}

// Compares the type by name because GameApp comes from a library loaded at run time. GameEntry
// must still exist, since the lookup result is used without a null check.
bool HasGameApp() {
    for (const auto* component : GameEntryObject()->GetComponents<Engine::Component>()) {
        if (component->GetType().FullName() == "GameApp") {
            return true;
        }
    }
    return false;
}

// Valid only once the launcher scene is loaded; the lookup results are dereferenced unchecked.
SceneLauncher& TheLauncher() {
    return *Engine::GameObject::Find("SceneLauncher")->GetComponent<SceneLauncher>();
}

// Tests the condition before each frame, so it runs none if the condition already holds. A false
// result means that maxFrames ran out, 12.5 s of game time by default.
bool RunUntil(const std::function<bool()>& done, int maxFrames = 400) {
    for (int frame = 0; frame < maxFrames && !done(); ++frame) {
        Engine::PlayerLoop::RunFrame(kFrame);
    }
    return done();
}

class GameEntryTest : public Testing::StaticsFixture {
protected:
    void SetUp() override {
        StaticsFixture::SetUp();
        // Fixes the random steps of the loading view, so the number of frames it takes does not
        // vary between runs.
        Engine::Random::InitState(1);
    }

    bool Logged(const ConsoleLine& line) const {
        const Lines lines = console.Lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    Engine::ConsoleCapture console;
    // Tests that work through a table leave this copy alone and make one for each case, so one
    // case's edits cannot reach the next.
    LauncherContent content;
};

TEST_F(GameEntryTest, DefaultContentRunsTheWholeRoadAndTheLogicTakesOver) {
    content.LoadLauncherScene();
    // No frame has run yet, so only the creation steps can have logged.
    EXPECT_THAT(console.Lines(), ElementsAreArray(kAwake));
    EXPECT_NE(Engine::GameObject::Find("[UpdateDriver]"), nullptr);
    EXPECT_EQ(Engine::AssetStore::LoadCount(kDll + "mscorlib.dll.bytes"), 1) << "the first load starts at creation";

    // Stops in the frame that logs GameApp's first line, so the exact comparison below sees
    // nothing that the logic logs later.
    ASSERT_TRUE(RunUntil([&] { return Logged(kGameAppAwake.front()); }));
    EXPECT_THAT(console.Lines(), ElementsAreArray(kAwake + MetadataLines() + AssemblyLines(kHotFix) + kGameAppAwake));
    EXPECT_TRUE(HasGameApp());
    std::vector<MetadataRegistration> registered;
    for (const std::string& name : kMetadataNames) {
        // Cuts the four characters of ".dll", since images register under the bare assembly name:
        // "mscorlib.dll" becomes "mscorlib".
        registered.push_back({name.substr(0, name.size() - 4), HomologousImageMode::SuperSet});
    }
    EXPECT_EQ(RuntimeApi::GetMetadataRegistrations(), registered);
    for (const std::string& name : kMetadataNames) {
        EXPECT_EQ(Engine::AssetStore::LoadCount(kDll + name + ".bytes"), 1) << name;
    }

    // The view fills in about a second, the sample logic reports ready a second after it started:
    // the launcher waits for the later of the two and stops in the frame after it.
    const SceneLauncher& launcher = TheLauncher();
    const auto& view = *launcher.LauncherView;
    int viewCompleted = 0;
    int ready = 0;
    // The bound is on the total frame count, so frames spent on the road above count towards the
    // 400.
    while (launcher.IsWaiting() && Engine::Time::frameCount() < 400) {
        Engine::PlayerLoop::RunFrame(kFrame);
        // Zero means not seen yet, so only the first frame in which the view is complete gets
        // recorded.
        if (viewCompleted == 0 && view.LoadingCompleted()) {
            viewCompleted = Engine::Time::frameCount();
        }
        if (ready == 0 && SceneLauncher::isPrepare) {
            ready = Engine::Time::frameCount();
            EXPECT_TRUE(Logged(Info("GameApp ready")));
        }
    }
    ASSERT_NE(viewCompleted, 0);
    ASSERT_NE(ready, 0);
    // For example, a view complete in frame 50 and logic ready in frame 60 must end the wait in
    // frame 61.
    EXPECT_EQ(Engine::Time::frameCount(), std::max(viewCompleted, ready) + 1);
}

TEST_F(GameEntryTest, AFailedRoadAddsNoGameAppAndLeavesTheViewWaitingAtOneHundred) {
    struct Case {
        const char* what;
        std::function<void(const LauncherContent&)> edit;
        Lines lines;
        std::size_t registered;
    };
    const std::string missing = kDll + "Engine.Async.dll.bytes";
    const Case cases[] = {
        {"a metadata image missing in the middle of the list", [&](const LauncherContent& c) { c.Remove(missing); },
         kAwake + MetadataLines(3) +
             Lines{Error("Corvane.GameFrameworkException: Failed to load asset at " + missing + ".")},
         3},
        {"an empty hot-update list",
         [](const LauncherContent& c) { c.SetUpdateSetting("HotUpdateAssemblies", nlohmann::ordered_json::array()); },
         kAwake + MetadataLines() +
             Lines{Error("GameEntry: HotUpdateAssemblies is empty, so no assembly holds GameApp; nothing was "
                         "started.")},
         kMetadataNames.size()},
        {"no GameApp in the last hot-update assembly",
         [](const LauncherContent& c) {
             c.CopyPlugin("NoGameApp", kDll + "NoGameApp.dll.bytes");
             c.SetUpdateSetting("HotUpdateAssemblies", {"HotFix.dll", "NoGameApp.dll"});
         },
         kAwake + MetadataLines() + AssemblyLines(kHotFix) + AssemblyLines(kDll + "NoGameApp.dll.bytes") +
             Lines{Error("GameEntry: the last hot-update assembly 'NoGameApp' has no type GameApp; nothing was "
                         "started.")},
         kMetadataNames.size()},
    };
    for (const Case& c : cases) {
        Testing::ResetAllStatics();
        console.Clear();
        LauncherContent caseContent;
        c.edit(caseContent);
        caseContent.LoadLauncherScene();
        Testing::RunFrames(160, kFrame);

        EXPECT_THAT(console.Lines(), ElementsAreArray(c.lines)) << c.what;
        EXPECT_EQ(RuntimeApi::GetMetadataRegistrations().size(), c.registered) << c.what;
        EXPECT_FALSE(HasGameApp()) << c.what;
        EXPECT_TRUE(TheLauncher().LauncherView->LoadingCompleted()) << c.what;
        EXPECT_TRUE(TheLauncher().IsWaiting()) << c.what;
    }
}

TEST_F(GameEntryTest, BytesThatAreNoLibraryEndTheRoadWithTheLoadersErrorLoggedAndRaised) {
    content.Write(kHotFix, "MZ this is not a library");
    content.LoadLauncherScene();
    Testing::RunFrames(160, kFrame);

    const Lines lines = console.Lines();
    const Lines road = kAwake + MetadataLines() + Lines{Info("加载热更新Dll：" + kHotFix)};
    ASSERT_EQ(lines.size(), road.size() + 2);
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + static_cast<long>(road.size())), road);
    const ConsoleLine& logged = lines[road.size()];
    EXPECT_EQ(logged.type, LogType::Error);
    EXPECT_THAT(logged.text, ::testing::StartsWith("System.BadImageFormatException: Could not load assembly"));
    EXPECT_EQ(lines.back(), logged) << "raised again, it reaches the console a second time";
    EXPECT_FALSE(HasGameApp());
    EXPECT_TRUE(TheLauncher().IsWaiting());
}

TEST_F(GameEntryTest, ARefusedMetadataImageIsOnlyWarnedAbout) {
    struct Case {
        std::vector<std::uint8_t> image;
        const char* code;
    };
    // The first image claims a name that the image before it in the list has already registered,
    // the second is too short to be an image, and the third states an ABI version one above the
    // supported one.
    const Case cases[] = {
        {MetadataImage::Write("mscorlib"), "ASSEMBLY_ALREADY_LOADED"},
        {{'n', 'o', 'n', 'e'}, "BAD_IMAGE_FORMAT"},
        {MetadataImage::Write("System", Engine::HotUpdate::kAbiVersion + 1), "UNSUPPORTED_ABI_VERSION"},
    };
    for (const Case& c : cases) {
        Testing::ResetAllStatics();
        console.Clear();
        LauncherContent caseContent;
        // Always stored as System.dll's file, the second in the list, so the code logged depends
        // on the bytes and not on the path.
        caseContent.Write(kDll + "System.dll.bytes", std::string(c.image.begin(), c.image.end()));
        caseContent.LoadLauncherScene();
        ASSERT_TRUE(RunUntil([&] { return Logged(kGameAppAwake.front()); })) << c.code;
        EXPECT_THAT(console.Lines(),
                    ElementsAreArray(kAwake + MetadataLines(kMetadataNames.size(), "System.dll", c.code) +
                                     AssemblyLines(kHotFix) + kGameAppAwake))
            << c.code;
        // Only the refused image is absent; the ones after it are still registered and the road
        // goes on to the logic.
        EXPECT_EQ(RuntimeApi::GetMetadataRegistrations().size(), kMetadataNames.size() - 1) << c.code;
    }
}

TEST_F(GameEntryTest, GameAppIsTakenFromTheLastOfTwoLogicAssemblies) {
    struct Case {
        std::vector<std::string> assemblies;
        const char* awake;
        const char* notAwake;
    };
    const Case cases[] = {
        {{"OtherLogic.dll", "HotFix.dll"}, "GameApp Awake", "OtherLogic GameApp Awake"},
        {{"HotFix.dll", "OtherLogic.dll"}, "OtherLogic GameApp Awake", "GameApp Awake"},
    };
    for (const Case& c : cases) {
        Testing::ResetAllStatics();
        console.Clear();
        LauncherContent caseContent;
        caseContent.CopyPlugin("OtherLogic", kDll + "OtherLogic.dll.bytes");
        caseContent.SetUpdateSetting("HotUpdateAssemblies", c.assemblies);
        caseContent.LoadLauncherScene();
        ASSERT_TRUE(RunUntil([&] { return Logged(Info(c.awake)); })) << c.awake;
        Testing::RunFrames(4, kFrame);

        Lines expected = kAwake + MetadataLines();
        for (const std::string& name : c.assemblies) {
            expected = expected + AssemblyLines(kDll + name + ".bytes");
        }
        EXPECT_THAT(console.Lines(), ElementsAreArray(expected + Lines{Info(c.awake)})) << c.awake;
        EXPECT_FALSE(Logged(Info(c.notAwake)));
    }
}

TEST_F(GameEntryTest, AFolderSettingWrittenWithBackslashesGivesTheSameLocations) {
    // Separators are evened out before the path is used for loading or logging, so the expected
    // lines are those of the default setting.
    for (const char* folder : {"Res\\DLL", "Res\\DLL\\", "Res/DLL/"}) {
        Testing::ResetAllStatics();
        console.Clear();
        LauncherContent caseContent;
        caseContent.SetUpdateSetting("AssemblyTextAssetPath", folder);
        caseContent.LoadLauncherScene();
        ASSERT_TRUE(RunUntil([&] { return Logged(kGameAppAwake.front()); })) << folder;
        EXPECT_THAT(console.Lines(),
                    ElementsAreArray(kAwake + MetadataLines() + AssemblyLines(kHotFix) + kGameAppAwake))
            << folder;
    }
}

TEST_F(GameEntryTest, WithoutMetadataImagesTheFirstLogicLoadStartsAtCreation) {
    content.SetUpdateSetting("AOTMetaAssemblies", nlohmann::ordered_json::array());
    content.LoadLauncherScene();
    // With no image to wait for, the road reaches its first assembly within the creation steps,
    // before any frame.
    EXPECT_EQ(Engine::AssetStore::LoadCount(kHotFix), 1);
    ASSERT_TRUE(RunUntil([&] { return Logged(kGameAppAwake.front()); }));
    EXPECT_THAT(console.Lines(), ElementsAreArray(kAwake + AssemblyLines(kHotFix) + kGameAppAwake));
    EXPECT_THAT(RuntimeApi::GetMetadataRegistrations(), ::testing::IsEmpty());
}

TEST_F(GameEntryTest, DestroyingTheResourceDriverCancelsTheRoadFromTheSecondLoadOn) {
    content.LoadLauncherScene();
    Testing::RunFrames(1, kFrame);
    Engine::Object::Destroy(Engine::GameObject::Find("ResourceModuleDriver"));
    Testing::RunFrames(160, kFrame);

    // The first image came in the first frame, the second in the next one, whose end cancelled the
    // wait for the third: the load goes on, the road does not.
    EXPECT_THAT(console.Lines(), ElementsAreArray(kAwake + MetadataLines(2)));
    EXPECT_EQ(Engine::AssetStore::LoadCount(kDll + "System.Core.dll.bytes"), 1);
    EXPECT_EQ(Engine::AssetStore::LoadCount(kDll + "Engine.Async.dll.bytes"), 0);
    EXPECT_EQ(Engine::AssetStore::LoadCount(kHotFix), 0);
    EXPECT_FALSE(HasGameApp());
}

TEST_F(GameEntryTest, AGameEntryDestroyedDuringTheRoadGetsNoGameApp) {
    content.LoadLauncherScene();
    Testing::RunFrames(2, kFrame);
    Engine::Object::Destroy(GameEntryObject());
    Testing::RunFrames(160, kFrame);

    EXPECT_TRUE(Logged(Info("加载热更新Dll成功：" + kHotFix)));
    EXPECT_FALSE(Logged(kGameAppAwake.front()));
    EXPECT_THAT(console.Texts(LogType::Error),
                ElementsAreArray({"System.NullReferenceException: GameEntry was destroyed before GameApp could be "
                                  "added."}));
}

} // namespace
