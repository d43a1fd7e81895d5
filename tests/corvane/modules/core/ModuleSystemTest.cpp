/*
 * Checks the module registry: how an interface leads to a class, in which order modules are
 * updated and shut down, and what remains after an exception or a registry call made from inside a
 * module. The test modules append their calls to one global journal and read their priority and
 * hooks from a global table under their own name. A test therefore fills the table, calls
 * ModuleSystem, and compares the journal. SetUp empties both globals and lists the test classes
 * with FrameworkTypes, where the registry finds them by name. An onInit hook must be in the table
 * before the first GetModule, which creates and initialises the module.
 */
#include "corvane/modules/core/ModuleSystem.h"

#include "corvane/FrameworkTypes.h"
#include "corvane/core/GameFrameworkException.h"
#include "support/StaticsFixture.h"

#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Corvane {

// Test services: each interface `ITestX` in namespace Corvane is served by the class `TestX`.
std::vector<std::string> g_Journal;

// What a test module does beyond journaling; an empty hook means nothing extra runs.
struct Behaviour {
    int priority = 0;
    std::function<void()> onInit;
    std::function<void()> onUpdate;
    std::function<void()> onShutdown;
};
// Keyed by module name and read at each call, so a test can change or remove a hook after the
// module has been created.
std::unordered_map<std::string, Behaviour> g_Behaviours;

// Journals its calls as "name.what". Instances of the same class share one name, and with it one
// table entry, so the journal cannot tell them apart.
class RecordingModule : public Module {
public:
    explicit RecordingModule(std::string name) : m_Name(std::move(name)) {}
    int Priority() const override { return Get().priority; }
    void OnInit() override { Record("init", Get().onInit); }
    void Shutdown() override { Record("shutdown", Get().onShutdown); }

protected:
    void Record(const char* what, const std::function<void()>& extra) {
        // The entry is written before the hook runs, so a hook that throws still leaves its call
        // in the journal.
        g_Journal.push_back(m_Name + "." + what);
        if (extra) {
            extra();
        }
    }
    // operator[] adds a default entry for an unknown name, so modules a test never configures get
    // priority 0 and no hooks. References into an unordered_map survive later insertions, which
    // matters when a running hook creates another module and so adds an entry.
    const Behaviour& Get() const { return g_Behaviours[m_Name]; }
    std::string m_Name;
};

// Adding IUpdateModule is what makes a module take part in Update; TestPlain, built on the base
// above, is listed and shut down but never updated.
class RecordingUpdateModule : public RecordingModule, public IUpdateModule {
public:
    using RecordingModule::RecordingModule;
    void Update(float elapse, float real) override {
        g_Journal.push_back(m_Name + ".update(" + std::to_string(elapse) + "," + std::to_string(real) + ")");
        if (const auto& extra = Get().onUpdate) {
            extra();
        }
    }
};

// Declares an interface and the class serving it, both with type records in namespace Corvane. The
// class passes its own name to Base, so TEST_SERVICE(TestA, RecordingUpdateModule) gives ITestA
// and TestA, journaling as "TestA.init". The factory makes a Module, from which the registry has
// to reach the interface by a cast.
#define TEST_SERVICE(Name, Base)                                                                                       \
    class I##Name {                                                                                                    \
        ENGINE_TYPE(I##Name)                                                                                           \
    public:                                                                                                            \
        virtual ~I##Name() = default;                                                                                  \
    };                                                                                                                 \
    ENGINE_DEFINE_TYPE(I##Name, Engine::Type::Interface<I##Name>("Corvane", "I" #Name))                                \
    class Name final : public Base, public I##Name {                                                                   \
        ENGINE_TYPE(Name)                                                                                              \
    public:                                                                                                            \
        Name() : Base(#Name) {}                                                                                        \
    };                                                                                                                 \
    ENGINE_DEFINE_TYPE(Name, Engine::Type::Class<Name>("Corvane", #Name).Creates<Module>())

TEST_SERVICE(TestA, RecordingUpdateModule)
TEST_SERVICE(TestB, RecordingUpdateModule)
TEST_SERVICE(TestC, RecordingUpdateModule)
TEST_SERVICE(TestPlain, RecordingModule)

// A class found by name that does not serve the interface asking for it.
class ITestStray {
    ENGINE_TYPE(ITestStray)
public:
    virtual ~ITestStray() = default;
};
ENGINE_DEFINE_TYPE(ITestStray, Engine::Type::Interface<ITestStray>("Corvane", "ITestStray"))
class TestStray final : public RecordingModule {
    ENGINE_TYPE(TestStray)
public:
    TestStray() : RecordingModule("TestStray") {}
};
ENGINE_DEFINE_TYPE(TestStray, Engine::Type::Class<TestStray>("Corvane", "TestStray").Creates<Module>())

// Interfaces whose classes cannot be had.
class XWeird {
    ENGINE_TYPE(XWeird)
public:
    virtual ~XWeird() = default;
};
// The name starts with X instead of I, but dropping the first character still gives "Weird", so
// this pair does resolve.
ENGINE_DEFINE_TYPE(XWeird, Engine::Type::Interface<XWeird>("Corvane", "XWeird"))
class Weird final : public RecordingModule, public XWeird {
    ENGINE_TYPE(Weird)
public:
    Weird() : RecordingModule("Weird") {}
};
ENGINE_DEFINE_TYPE(Weird, Engine::Type::Class<Weird>("Corvane", "Weird").Creates<Module>())

class INoNamespace {
    ENGINE_TYPE(INoNamespace)
public:
    virtual ~INoNamespace() = default;
};
// With an empty namespace the class name looked up becomes ".NoNamespace", which no listed type
// has.
ENGINE_DEFINE_TYPE(INoNamespace, Engine::Type::Interface<INoNamespace>("", "INoNamespace"))

class INothing {
    ENGINE_TYPE(INothing)
public:
    virtual ~INothing() = default;
};
ENGINE_DEFINE_TYPE(INothing, Engine::Type::Interface<INothing>("Corvane", "INothing"))
class Nothing final : public RecordingModule, public INothing {
    ENGINE_TYPE(Nothing)
public:
    Nothing() : RecordingModule("Nothing") {}
};
// The type is found by name but its factory returns a null pointer, which separates a failed
// creation from a failed lookup.
ENGINE_DEFINE_TYPE(Nothing, Engine::Type::Class<Nothing>("Corvane", "Nothing").CreatesWith<Module>([] {
    return std::shared_ptr<Nothing>();
}))

namespace {

using ::testing::ElementsAre;

class ModuleSystemTest : public Testing::StaticsFixture {
protected:
    void SetUp() override {
        StaticsFixture::SetUp();
        g_Journal.clear();
        g_Behaviours.clear();
        // Only classes are added, since they are what the registry looks up by name; interfaces
        // come in as template arguments.
        for (const Engine::Type* type :
             {&TestA::StaticType(), &TestB::StaticType(), &TestC::StaticType(), &TestPlain::StaticType(),
              &TestStray::StaticType(), &Weird::StaticType(), &Nothing::StaticType()}) {
            FrameworkTypes::AddForTests(*type);
        }
    }

    // Returns the message of a framework exception. An exception of another kind passes through
    // and fails the test, and the text for no exception matches none of the expected messages.
    static std::string MessageOf(const std::function<void()>& call) {
        try {
            call();
        } catch (const GameFrameworkException& e) {
            return e.Message();
        }
        return "<no exception>";
    }
};

TEST_F(ModuleSystemTest, ResolvesTheClassNamedAfterTheInterface) {
    const auto a = ModuleSystem::GetModule<ITestA>();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(ModuleSystem::GetModule<ITestA>(), a);
    EXPECT_NE(dynamic_cast<TestA*>(a.get()), nullptr);
    // The first character is dropped whatever it is.
    EXPECT_NE(ModuleSystem::GetModule<XWeird>(), nullptr);
    // TestA was asked for twice but initialised once, so the second call returned the listed
    // module.
    EXPECT_THAT(g_Journal, ElementsAre("TestA.init", "Weird.init"));
}

TEST_F(ModuleSystemTest, MisuseRaisesAndChangesNothing) {
    struct Case {
        const char* what;
        std::function<void()> call;
        const char* message;
    };
    // Each call has to raise before a module is listed or initialised. In '.NoNamespace' the text
    // before the dot is the empty namespace, and the rest is INoNamespace without its first
    // character.
    const Case cases[] = {
        {"class instead of interface", [] { ModuleSystem::GetModule<TestA>(); },
         "You must get module by interface, but 'Corvane.TestA' is not."},
        {"register under a class", [] { ModuleSystem::RegisterModule<TestA>(std::make_shared<TestA>()); },
         "You must get module by interface, but 'Corvane.TestA' is not."},
        {"interface without namespace", [] { ModuleSystem::GetModule<INoNamespace>(); },
         "Can not find Game Framework module type '.NoNamespace'."},
        {"factory yields nothing", [] { ModuleSystem::GetModule<INothing>(); },
         "Can not create module 'Corvane.Nothing'."},
        {"null module", [] { ModuleSystem::RegisterModule<ITestA>(nullptr); },
         "Can not register a null module for 'Corvane.ITestA'."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MessageOf(c.call), c.message) << c.what;
    }
    EXPECT_TRUE(g_Journal.empty());
    // An update and a shutdown that journal nothing show that none of the failed calls left a
    // module in the registry.
    ModuleSystem::Update(1, 1);
    ModuleSystem::Shutdown();
    EXPECT_TRUE(g_Journal.empty());
}

TEST_F(ModuleSystemTest, ClassThatDoesNotServeTheInterfaceIsListedButAnswersNull) {
    EXPECT_EQ(ModuleSystem::GetModule<ITestStray>(), nullptr);
    // The second call finds the module already listed, so the journal below has one init, although
    // both answers are null because the cast to the interface fails.
    EXPECT_EQ(ModuleSystem::GetModule<ITestStray>(), nullptr);
    ModuleSystem::Shutdown();
    EXPECT_THAT(g_Journal, ElementsAre("TestStray.init", "TestStray.shutdown"));
}

TEST_F(ModuleSystemTest, PriorityOrdersUpdatesAndShutdownReversesIt) {
    // A higher priority goes first. TestC is created last but with 4 it moves ahead of the others,
    // which stay at 0 and keep their order of creation.
    g_Behaviours["TestC"].priority = 4;
    ModuleSystem::GetModule<ITestA>();
    ModuleSystem::GetModule<ITestB>();
    ModuleSystem::GetModule<ITestPlain>();
    ModuleSystem::GetModule<ITestC>();
    g_Journal.clear();

    ModuleSystem::Update(0.5f, 0.25f);
    ModuleSystem::Shutdown();
    // The list is C, A, B, Plain, so shutdown runs Plain, B, A, C. TestPlain has no update entry
    // because it is not an update module.
    EXPECT_THAT(g_Journal, ElementsAre("TestC.update(0.500000,0.250000)", "TestA.update(0.500000,0.250000)",
                                       "TestB.update(0.500000,0.250000)", "TestPlain.shutdown", "TestB.shutdown",
                                       "TestA.shutdown", "TestC.shutdown"));
}

TEST_F(ModuleSystemTest, ModuleCreatedDuringAPassIsUpdatedFromTheNextPass) {
    g_Behaviours["TestA"].onUpdate = [] {
        ModuleSystem::GetModule<ITestB>();
    };
    ModuleSystem::GetModule<ITestA>();
    ModuleSystem::Update(1, 1);
    ModuleSystem::Update(2, 2);
    // TestB is created and initialised in the middle of the first pass, but that pass does not
    // pick it up; its first update carries the values of the second pass. TestA's hook runs again
    // then and simply finds TestB listed.
    EXPECT_THAT(g_Journal, ElementsAre("TestA.init", "TestA.update(1.000000,1.000000)", "TestB.init",
                                       "TestA.update(2.000000,2.000000)", "TestB.update(2.000000,2.000000)"));
}

TEST_F(ModuleSystemTest, ShutdownDuringAPassEndsThePassAndTheRegistryWorksAgain) {
    g_Behaviours["TestA"].onUpdate = [] {
        ModuleSystem::Shutdown();
    };
    // Holding this pointer keeps the old module alive after shutdown, so the module created later
    // cannot reuse its address and the comparison below is meaningful.
    const auto first = ModuleSystem::GetModule<ITestA>();
    ModuleSystem::GetModule<ITestB>();
    g_Journal.clear();
    ModuleSystem::Update(1, 1);
    // TestB comes after TestA but has no update entry: once the registry is emptied, the running
    // pass must stop.
    EXPECT_THAT(g_Journal, ElementsAre("TestA.update(1.000000,1.000000)", "TestB.shutdown", "TestA.shutdown"));

    g_Behaviours["TestA"].onUpdate = nullptr;
    const auto second = ModuleSystem::GetModule<ITestA>();
    EXPECT_NE(second, first);
    EXPECT_EQ(g_Journal.back(), "TestA.init");
}

TEST_F(ModuleSystemTest, ModuleFreedByShutdownInsideItsOwnUpdateSurvivesTheCall) {
    // The test keeps no pointer to the module, so Shutdown drops the registry's reference while
    // Update is still on the stack. The pass has to hold a reference of its own until the call
    // returns.
    g_Behaviours["TestA"].onUpdate = [] {
        ModuleSystem::Shutdown();
        g_Journal.push_back("after shutdown");
    };
    ModuleSystem::GetModule<ITestA>();
    ModuleSystem::Update(1, 1);
    EXPECT_EQ(g_Journal.back(), "after shutdown");
}

TEST_F(ModuleSystemTest, ExceptionsLeaveTheRegistryConsistent) {
    // OnInit: propagates; the module stays listed and is not initialised again.
    g_Behaviours["TestA"].onInit = [] {
        throw std::runtime_error("init");
    };
    EXPECT_THROW(ModuleSystem::GetModule<ITestA>(), std::runtime_error);
    // The module was listed before OnInit threw, so this call returns it without a second init
    // entry.
    EXPECT_NE(ModuleSystem::GetModule<ITestA>(), nullptr);
    EXPECT_THAT(g_Journal, ElementsAre("TestA.init"));

    // Update: the rest of the pass is skipped; the next pass is full.
    ModuleSystem::GetModule<ITestB>();
    bool fail = true;
    // Captures the flag by reference, so clearing it lets the same hook succeed in the next pass.
    g_Behaviours["TestA"].onUpdate = [&fail] {
        if (fail) {
            throw std::runtime_error("update");
        }
    };
    g_Journal.clear();
    EXPECT_THROW(ModuleSystem::Update(1, 1), std::runtime_error);
    fail = false;
    ModuleSystem::Update(2, 2);
    // TestB is missing after the failed first update and present in the second pass, so an aborted
    // pass leaves nothing behind that blocks or shortens the next.
    EXPECT_THAT(g_Journal, ElementsAre("TestA.update(1.000000,1.000000)", "TestA.update(2.000000,2.000000)",
                                       "TestB.update(2.000000,2.000000)"));

    // Shutdown: the modules before the failing one are not shut down and nothing is emptied.
    const auto a = ModuleSystem::GetModule<ITestA>();
    // Shutdown goes backwards through A, B, so TestB is reached first and its exception keeps
    // TestA from being shut down.
    g_Behaviours["TestB"].onShutdown = [] {
        throw std::runtime_error("shutdown");
    };
    g_Journal.clear();
    EXPECT_THROW(ModuleSystem::Shutdown(), std::runtime_error);
    EXPECT_THAT(g_Journal, ElementsAre("TestB.shutdown"));
    EXPECT_EQ(ModuleSystem::GetModule<ITestA>(), a);
}

TEST_F(ModuleSystemTest, RegisteredModulesShadowTheLookupAndAreNotDeduplicated) {
    const auto created = ModuleSystem::GetModule<ITestA>();
    const auto supplied = std::make_shared<TestA>();
    EXPECT_EQ(ModuleSystem::RegisterModule<ITestA>(supplied), supplied);
    // The supplied module now answers for ITestA, but the one created earlier stays in the list
    // and goes on being updated.
    EXPECT_EQ(ModuleSystem::GetModule<ITestA>(), supplied);

    // A module that does not serve T answers null, and that null shadows the class for good.
    EXPECT_EQ(ModuleSystem::RegisterModule<ITestB>(std::make_shared<TestPlain>()), nullptr);
    EXPECT_EQ(ModuleSystem::GetModule<ITestB>(), nullptr);

    const auto twice = std::make_shared<TestC>();
    // The same object is registered twice and takes two places in the list, so it is updated twice
    // per pass and shut down twice.
    ModuleSystem::RegisterModule<ITestC>(twice);
    ModuleSystem::RegisterModule<ITestC>(twice);
    g_Journal.clear();
    ModuleSystem::Update(1, 1);
    ModuleSystem::Shutdown();
    // All priorities are 0, so the list follows registration: A, A, Plain, C, C. Updates skip
    // TestPlain, and shutdown runs through the list backwards.
    EXPECT_THAT(g_Journal,
                ElementsAre("TestA.update(1.000000,1.000000)", "TestA.update(1.000000,1.000000)",
                            "TestC.update(1.000000,1.000000)", "TestC.update(1.000000,1.000000)", "TestC.shutdown",
                            "TestC.shutdown", "TestPlain.shutdown", "TestA.shutdown", "TestA.shutdown"));
    EXPECT_NE(created, supplied);
}

} // namespace
} // namespace Corvane
