/*
 * Drives the UI module through its show, hide, close and awaited-show calls and checks what comes
 * of it: stack order, sorting depths, visibility, hook order and console messages. The window
 * classes made by the macros differ in layer, panel, full-screen flag and hide delay, which the
 * module reads from their registered attribute. The fixture's loader stands between a show and its
 * panel: after ShowUI the panel is there at once, after ShowUIAsync it waits for Arrive. The hook
 * log is shared by all windows, so a test clears it before checking a later step.
 */
#include "UIFixture.h"
#include "engine/base/Console.h"
#include "engine/loop/Time.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using Corvane::UILayer;
using Corvane::UIWindow;
using Corvane::WindowAttribute;

namespace Tests::UI {

#define TEST_WINDOW(Name)                                                                                              \
    class Name final : public Testing::RecordingWindow {                                                               \
        ENGINE_TYPE(Name)                                                                                              \
    };
// The trailing arguments go unchanged to the WindowAttribute constructor, so a window can pick a
// layer and panel alone, or add the full-screen flag and the hide delay. Creates<UIWindow> is what
// lets ShowUI make an instance from the type alone. The full name becomes "Tests.UI." plus the
// class name.
#define DEFINE_WINDOW(Name, ...)                                                                                       \
    ENGINE_DEFINE_TYPE(Name, Engine::Type::Class<Name>("Tests.UI", #Name)                                              \
                                 .Base<UIWindow>()                                                                     \
                                 .Creates<UIWindow>()                                                                  \
                                 .Attribute(WindowAttribute(__VA_ARGS__)))

// Several windows share panel "A" because their tests look at layers or delays, not at the panel.
// WinBottom sits in the Tips layer: it is at the bottom only in relation to the System windows it
// is shown with. WinNow's last argument is a hide delay of 0.
TEST_WINDOW(WinA)
TEST_WINDOW(WinB)
TEST_WINDOW(WinC)
TEST_WINDOW(WinF)
TEST_WINDOW(WinT)
TEST_WINDOW(WinBottom)
TEST_WINDOW(WinSystem)
TEST_WINDOW(WinSystem2)
TEST_WINDOW(WinNegative)
TEST_WINDOW(WinNow)
TEST_WINDOW(WinBuiltIn)
DEFINE_WINDOW(WinA, UILayer::UI, "A")
DEFINE_WINDOW(WinB, UILayer::Top, "B")
DEFINE_WINDOW(WinC, UILayer::UI, "C")
DEFINE_WINDOW(WinF, UILayer::UI, "F", true)
DEFINE_WINDOW(WinT, UILayer::Tips, "T")
DEFINE_WINDOW(WinBottom, UILayer::Tips, "A")
DEFINE_WINDOW(WinSystem, UILayer::System, "A")
DEFINE_WINDOW(WinSystem2, UILayer::System, "B")
DEFINE_WINDOW(WinNegative, -1, "A")
DEFINE_WINDOW(WinNow, UILayer::UI, "A", false, 0)
DEFINE_WINDOW(WinBuiltIn, UILayer::UI, true, "UI/Nowhere")

// No attribute of its own: its base's holds.
class InheritingBase : public Testing::RecordingWindow {
    ENGINE_TYPE(InheritingBase)
};
class Inheriting final : public InheritingBase {
    ENGINE_TYPE(Inheriting)
};
// Layer, panel, full-screen flag and hide delay, each picked to differ from what a class without
// an attribute gets (see Plain), so a lookup that stopped at the derived class would be noticed.
ENGINE_DEFINE_TYPE(InheritingBase, Engine::Type::Class<InheritingBase>("Tests.UI", "InheritingBase")
                                       .Base<UIWindow>()
                                       .Attribute(WindowAttribute(UILayer::Top, "B", true, 3)))
ENGINE_DEFINE_TYPE(Inheriting,
                   Engine::Type::Class<Inheriting>("Tests.UI", "Inheriting").Base<InheritingBase>().Creates<UIWindow>())

// No attribute anywhere; full-screen through its getter.
class Plain final : public Testing::RecordingWindow {
    ENGINE_TYPE(Plain)
public:
    // Overrides the getter while no attribute sets the flag, which shows that the module asks the
    // window itself whether it covers the screen.
    bool FullScreen() const override { return true; }
};
// Without an attribute the window falls back to layer 1, a panel named like the class and a hide
// delay of 10 seconds.
ENGINE_DEFINE_TYPE(Plain, Engine::Type::Class<Plain>("Tests.UI", "Plain").Base<UIWindow>().Creates<UIWindow>())

// A type that makes no window.
struct NotAWindow {
    ENGINE_TYPE(NotAWindow)
};
// Registered without Creates<UIWindow>, so ShowUI finds the type but gets no window from it and
// throws.
ENGINE_DEFINE_TYPE(NotAWindow, Engine::Type::Class<NotAWindow>("Tests.UI", "NotAWindow"))

namespace {

class UIModuleTest : public Testing::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        // The second argument is the number of nested canvases: "A" has three canvases in all, the
        // root and two below it.
        loader->AddPanel("A", 2);
        loader->AddPanel("B");
        loader->AddPanel("C");
        loader->AddPanel("F");
        loader->AddPanel("T");
        loader->AddPanel("Plain");
        // The third argument says whether the panel has a root canvas, the fourth is the object
        // layer its template sits on.
        loader->AddPanel("Hidden", 0, true, 0);
    }
    // Reads the depths from bottom to top, in the same order as StackNames(), so the two lists can
    // be compared place by place.
    std::vector<int> Depths() const {
        std::vector<int> depths;
        for (const auto& window : module->Windows()) {
            depths.push_back(window->Depth());
        }
        return depths;
    }
    // A window that is still loading counts as not visible here, just like a hidden one.
    std::vector<bool> Visibility() const {
        std::vector<bool> shown;
        for (const auto& window : module->Windows()) {
            shown.push_back(window->Visible());
        }
        return shown;
    }
};

TEST_F(UIModuleTest, LayersOrderTheStackAndGiveTheDepths) {
    module->ShowUI<WinA>();
    module->ShowUI<WinB>();
    module->ShowUI<WinC>();
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"WinA", "WinC", "WinB"}));
    // A depth is layer * 2000 plus 100 for each window below it in the same layer. WinC is second
    // in layer 1: 2000 + 100 = 2100. WinB is first in layer 2: 4000.
    EXPECT_EQ(Depths(), (std::vector<int>{2000, 2100, 4000}));
    std::vector<int> nested;
    // The argument true takes in inactive canvases; one left at its old order would draw at the
    // wrong height once activated.
    for (const auto* canvas : Window<WinA>()->gameObject()->GetComponentsInChildren<Engine::Canvas>(true)) {
        nested.push_back(canvas->sortingOrder());
    }
    EXPECT_EQ(nested, (std::vector<int>{2000, 2005, 2010})) << "nested canvases, inactive ones too";

    // WinA moves above WinC but not above WinB, whose layer is higher. Depths follow the place in
    // the stack, so the list of numbers stays the same while the two windows swap theirs.
    module->ShowUI<WinA>();
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"WinC", "WinA", "WinB"})) << "a re-show rises in its layer";
    EXPECT_EQ(Depths(), (std::vector<int>{2000, 2100, 4000}));
}

TEST_F(UIModuleTest, AWindowGoesAboveTheLastOfItsLayerOrOfALowerOne) {
    struct Case {
        const char* name;
        std::vector<const Engine::Type*> shows;
        std::vector<std::string> stack;
        std::vector<int> depths;
    };
    // In the first row Tips is layer 3 and System layer 4. WinBottom finds no window of its own or
    // a lower layer, so it goes to place 0 with 3 * 2000 = 6000. In the second row the same
    // formula gives -1 * 2000 = -2000.
    const Case cases[] = {
        {"a lower layer onto higher ones goes to the bottom",
         {&WinSystem::StaticType(), &WinSystem2::StaticType(), &WinBottom::StaticType()},
         {"WinBottom", "WinSystem", "WinSystem2"},
         {6000, 8000, 8100}},
        {"a negative layer", {&WinA::StaticType(), &WinNegative::StaticType()}, {"WinNegative", "WinA"}, {-2000, 2000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one module, so windows of the row before would otherwise stay in the
        // stack and shift the expected places.
        module->CloseAll();
        for (const Engine::Type* type : c.shows) {
            module->ShowUI(*type);
        }
        EXPECT_EQ(StackNames(), c.stack);
        EXPECT_EQ(Depths(), c.depths);
    }
}

TEST_F(UIModuleTest, HooksRunOnceForCreationAndAtEveryShowForRefresh) {
    loader->AddPanel("Hidden", 0, true, 0);
    // Two values of different types go in; UserData() gives the first of them, UserDataList() the
    // whole list.
    module->ShowUI<WinA>(1, std::string("first"));
    EXPECT_EQ(Testing::HookLog(), (std::vector<std::string>{"WinA.ScriptGenerator", "WinA.BindMemberProperty",
                                                            "WinA.RegisterEvent", "WinA.OnCreate", "WinA.OnRefresh"}))
        << "the panel is on layer 5 already: no visibility hook; the depth was set before creation";
    EXPECT_EQ(Window<WinA>()->UserData().ToString(), "1");
    // Cleared so that the next comparison sees what the second show adds and nothing of the
    // creation.
    Testing::HookLog().clear();
    // The new data replaces the old list instead of being appended: one entry, not three. The
    // panel is kept, so the load count stays at 1.
    module->ShowUI<WinA>(std::string("second"));
    EXPECT_EQ(Testing::HookLog(), (std::vector<std::string>{"WinA.OnRefresh"}));
    EXPECT_EQ(Window<WinA>()->UserData().ToString(), "second");
    EXPECT_EQ(Window<WinA>()->UserDataList().size(), 1u);
    EXPECT_EQ(loader->loads, 1);
    // A show without arguments empties the user data; the value of the show before does not
    // linger.
    module->ShowUI<WinA>();
    EXPECT_TRUE(Window<WinA>()->UserData().IsNull());
}

TEST_F(UIModuleTest, TheHighestPreparedFullScreenWindowHidesEverythingBelow) {
    module->ShowUI<WinA>();
    module->ShowUI<WinF>();
    module->ShowUI<WinT>();
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"WinA", "WinF", "WinT"}));
    EXPECT_EQ(Visibility(), (std::vector<bool>{false, true, true}));
    EXPECT_FALSE(Window<WinA>()->GraphicRaycaster()->Enabled()) << "a hidden window takes no input";

    // A hidden full-screen window no longer covers anything, so WinA comes back although WinF is
    // still in the stack.
    module->HideUI<WinF>();
    EXPECT_EQ(Visibility(), (std::vector<bool>{true, false, true}));
    module->ShowUI<WinF>();
    EXPECT_EQ(Visibility(), (std::vector<bool>{false, true, true}));

    // WinF has to go first: while it is open with its panel, an async show would have nothing to
    // load and the loading state could not be seen.
    module->CloseAll();
    module->ShowUI<WinA>();
    module->ShowUIAsync<WinF>();
    EXPECT_EQ(Visibility(), (std::vector<bool>{true, false})) << "a full-screen window still loading hides nothing";
    loader->Arrive("F");
    EXPECT_EQ(Visibility(), (std::vector<bool>{false, true}));

    module->CloseAll();
    module->ShowUI<WinA>();
    module->ShowUI<Plain>();
    EXPECT_EQ(Visibility(), (std::vector<bool>{false, true})) << "the getter makes it full-screen";
}

TEST_F(UIModuleTest, CreationTakesTheAttributeOfTheClassOrItsBaseAndRefusesWhatIsNoWindow) {
    module->ShowUI<Inheriting>();
    const auto inheriting = Window<Inheriting>();
    ASSERT_NE(inheriting, nullptr);
    // The window is known by its full type name, while its scene object carries the short one.
    // Full names keep classes of the same short name apart.
    EXPECT_EQ(inheriting->WindowName(), "Tests.UI.Inheriting");
    EXPECT_EQ(inheriting->WindowLayer(), 2);
    EXPECT_EQ(inheriting->AssetName(), "B");
    EXPECT_TRUE(inheriting->FullScreen());
    EXPECT_EQ(inheriting->HideTimeToClose(), 3);
    EXPECT_EQ(inheriting->gameObject()->Name(), "Inheriting") << "the panel takes the class's short name";
    EXPECT_EQ(inheriting->transform()->Parent(), module->Root());

    module->ShowUI<Plain>();
    const auto plain = Window<Plain>();
    EXPECT_EQ(plain->WindowLayer(), 1);
    EXPECT_EQ(plain->AssetName(), "Plain");
    EXPECT_FALSE(plain->FromResources());
    EXPECT_EQ(plain->HideTimeToClose(), 10);

    // Caught by hand rather than with EXPECT_THROW, because the message is checked too;
    // ADD_FAILURE covers the case that nothing is thrown.
    try {
        module->ShowUI(NotAWindow::StaticType());
        ADD_FAILURE() << "no exception";
    } catch (const Corvane::GameFrameworkException& e) {
        EXPECT_EQ(e.Message(), "Window Tests.UI.NotAWindow create instance failed.");
    }
    // Inheriting and Plain are the two. The refused type left no half-made entry in the stack.
    EXPECT_EQ(module->Windows().size(), 2u);
}

TEST_F(UIModuleTest, HidingClosesAfterTheDelayUnlessShownAgain) {
    module->ShowUI<WinNow>();
    module->HideUI<WinNow>();
    EXPECT_EQ(Window<WinNow>(), nullptr) << "no delay: closed at once";

    module->ShowUI<WinA>();
    module->ShowUI<WinC>();
    module->HideUI<WinC>();
    EXPECT_EQ(Visibility(), (std::vector<bool>{true, false}));
    EXPECT_TRUE(Window<WinC>()->IsHide());
    // 20 frames of 0.25 seconds are 5 seconds, half of the delay.
    for (int i = 0; i < 20; ++i) {
        Frame(0.25f);
    }
    EXPECT_NE(Window<WinC>(), nullptr) << "five seconds of ten";
    // Showing the window drops the pending close and sets its timer id back to 0. If the timer
    // lived on, it would close a window that is in use.
    module->ShowUI<WinC>();
    EXPECT_FALSE(Window<WinC>()->IsHide());
    EXPECT_EQ(Window<WinC>()->HideTimerId(), 0);
    // 60 * 0.25 = 15 more seconds, well past the moment at which the first hide would have closed
    // the window.
    for (int i = 0; i < 60; ++i) {
        Frame(0.25f);
    }
    EXPECT_NE(Window<WinC>(), nullptr) << "shown again: the delayed close is gone";

    module->HideUI<WinC>();
    // 41 * 0.25 = 10.25 seconds, one frame more than the delay, so the check does not depend on
    // the exact frame in which the timer ends.
    for (int i = 0; i < 41; ++i) {
        Frame(0.25f);
    }
    EXPECT_EQ(Window<WinC>(), nullptr);
    // WinB was not shown in this test. Hiding or closing it must neither create a window nor
    // throw.
    module->HideUI<WinB>();
    module->CloseUI<WinB>();
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"WinA"})) << "a class with no window changes nothing";
}

TEST_F(UIModuleTest, ALoadingWindowKeepsOneLoadTheLastUserDataAndStaysHiddenWhenHiddenMeanwhile) {
    module->ShowUIAsync<WinA>(1);
    // The second show finds the window in the stack, still loading. It swaps the user data and
    // starts no second load; OnRefresh then runs once, with the value 2.
    module->ShowUIAsync<WinA>(2);
    EXPECT_EQ(loader->loads, 1);
    EXPECT_EQ(module->Windows().size(), 1u);
    module->ShowUIAsync<WinC>();
    // The hide comes before there is a panel to hide, so the window has to remember it and apply
    // it when the panel arrives.
    module->HideUI<WinC>();
    loader->Arrive("A");
    loader->Arrive("C");
    EXPECT_EQ(Window<WinA>()->UserData().ToString(), "2");
    EXPECT_EQ(std::count(Testing::HookLog().begin(), Testing::HookLog().end(), "WinA.OnRefresh"), 1);
    EXPECT_TRUE(Window<WinC>()->IsPrepare());
    EXPECT_FALSE(Window<WinC>()->Visible()) << "hidden before its panel came, it stays hidden";
}

TEST_F(UIModuleTest, AWindowClosedWhileItLoadsOnlyRunsOnDestroyAndItsPanelGoesOnArrival) {
    module->ShowUIAsync<WinA>();
    module->CloseUI<WinA>();
    // The creation hooks have not run, since they wait for the panel, but OnDestroy runs even for
    // a window that got no panel.
    EXPECT_EQ(Testing::HookLog(), (std::vector<std::string>{"WinA.OnDestroy"}));
    // Closing does not call off the running load, so this show makes a new window with a load of
    // its own while the first load is still waiting.
    module->ShowUIAsync<WinA>();
    const auto second = Window<WinA>();
    EXPECT_EQ(loader->Waiting(), 2) << "closed and shown again: two loads";
    // One call per waiting load. The panel for the closed window has no owner any more and must
    // not stay under the root.
    loader->Arrive("A");
    loader->Arrive("A");
    Frame();
    EXPECT_EQ(module->Root()->ChildCount(), 1) << "the first panel was destroyed on arrival";
    EXPECT_TRUE(second->IsPrepare());
    EXPECT_EQ(second->gameObject()->GetTransform()->Parent(), module->Root());
}

TEST_F(UIModuleTest, CloseAllDestroysBottomToTopAndKeepsWindowsShownMeanwhile) {
    module->ShowUI<WinA>();
    module->ShowUI<WinB>();
    // WinB is now hidden with a delayed close pending. It still belongs to the stack, and that
    // pending close is what the end of the test is about.
    module->HideUI<WinB>();
    Testing::HookLog().clear();
    module->CloseAll(true);
    // UI lies below Top, so WinA goes first; being hidden does not exempt WinB.
    EXPECT_EQ(Testing::HookLog(), (std::vector<std::string>{"WinA.OnDestroy", "WinB.OnDestroy"}));
    EXPECT_TRUE(module->Windows().empty());
    module->ShowUI<WinB>();
    // 48 * 0.25 = 12 seconds, longer than the 10 second delay of the closed window. A delayed
    // close that looked up its target by class alone would hit the new WinB.
    for (int i = 0; i < 48; ++i) {
        Frame(0.25f);
    }
    EXPECT_NE(Window<WinB>(), nullptr) << "the stale delayed close of the old window leaves the new one open";
}

TEST_F(UIModuleTest, AnAwaitedShowYieldsTheWindowOnceItsPanelCameOrAfterSixtySeconds) {
    auto shown = module->ShowUIAsyncAwait<WinA>();
    EXPECT_FALSE(shown.IsCompleted());
    Frame();
    loader->Arrive("A");
    // The awaiting task notices the arrived panel when a frame runs, not inside Arrive.
    Frame();
    ASSERT_TRUE(shown.IsCompleted());
    EXPECT_EQ(shown.Result(), Window<WinA>());
    auto again = module->ShowUIAsyncAwait<WinA>();
    EXPECT_TRUE(again.IsCompleted()) << "an open window answers at once";

    auto never = module->ShowUIAsyncAwait<WinC>();
    // 59 seconds stay under the limit of sixty. The two frames after the check bring the total to
    // 61.
    for (int i = 0; i < 59; ++i) {
        Frame(1);
    }
    EXPECT_FALSE(never.IsCompleted());
    Frame(1);
    Frame(1);
    ASSERT_TRUE(never.IsCompleted());
    // Running out of time is no error: the task yields the window in its unprepared state, so a
    // caller has to check IsPrepare().
    EXPECT_FALSE(never.Result()->IsPrepare());
    EXPECT_NE(Window<WinC>(), nullptr) << "it stays in the stack";
}

TEST_F(UIModuleTest, WhileTimeStandsStillNeitherAnAwaitedShowNorADelayedCloseEnds) {
    Engine::Time::SetTimeScale(0);
    auto never = module->ShowUIAsyncAwait<WinC>();
    module->ShowUI<WinA>();
    module->HideUI<WinA>();
    // 100 frames of 1 second would outlast both the sixty seconds of the awaited show and the ten
    // of the delayed close if either counted unscaled time.
    for (int i = 0; i < 100; ++i) {
        Frame(1);
    }
    EXPECT_FALSE(never.IsCompleted());
    EXPECT_NE(Window<WinA>(), nullptr);
    Engine::Time::SetTimeScale(1);
}

TEST_F(UIModuleTest, FailedPanelsLeaveTheWindowUnpreparedAndSayWhy) {
    Engine::ConsoleCapture console;
    // Three ways to fail: the load of "T" fails, "F" arrives without a root canvas, and the panel
    // of WinBuiltIn does not exist.
    loader->AddFailure("T");
    loader->AddPanel("F", 0, false);
    module->ShowUI<WinT>();
    module->ShowUI<WinF>();
    module->ShowUI<WinBuiltIn>();
    Frame();
    EXPECT_TRUE(console.Contains("Failed to load GameObject at T."));
    EXPECT_TRUE(console.Contains("Not found Canvas in panel Tests.UI.WinF"));
    EXPECT_TRUE(console.Contains("The object to instantiate is null or destroyed."));
    // IsLoadDone and IsPrepare part ways here. WinT got no panel, so its load is not done; WinF
    // got one but cannot use it, so it is loaded and still not prepared.
    EXPECT_FALSE(Window<WinT>()->IsLoadDone());
    EXPECT_TRUE(Window<WinF>()->IsLoadDone());
    EXPECT_FALSE(Window<WinF>()->IsPrepare());
    // Failed windows keep their place in the stack until they are closed; ordering by layer holds
    // for them as well.
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"WinF", "WinBuiltIn", "WinT"}));
    module->CloseUI<WinF>();
    Frame();
    EXPECT_EQ(module->Root()->ChildCount(), 0) << "the panel without a canvas went with its window";
}

// A plain TEST without the UI fixture, as the scene must have no "UIRoot" at first. The statics
// are reset by hand before each half and at the end.
TEST(UIModuleRootTest, WithoutUIRootTheModuleAnswersAndLoadsFailClearly) {
    Testing::ResetAllStatics();
    {
        Engine::ConsoleCapture console;
        const auto ui = Corvane::GameModule::UI();
        EXPECT_EQ(ui->Root(), nullptr);
        EXPECT_EQ(ui->UICamera(), nullptr);
        ui->ShowUI<WinA>();
        // The streamed lambda runs only when the check fails and then lists the whole console
        // text.
        EXPECT_TRUE(console.Contains("there is no panel loader, since the scene has no \"UIRoot\"")) << [&] {
            std::string all;
            for (const auto& line : console.Texts()) {
                all += line + "\n";
            }
            return all;
        }();
        // The interface does not serve for looking into the stack here, so the pointer is cast to
        // the concrete module.
        EXPECT_FALSE(std::static_pointer_cast<Corvane::UIModule>(ui)->Windows().front()->IsPrepare());
    }
    Testing::ResetAllStatics();
    // This root exists but has no canvas. That is an error on the first read, unlike a root that
    // is missing altogether.
    Engine::GameObject::Create("UIRoot");
    try {
        Corvane::GameModule::UI();
        ADD_FAILURE() << "no exception";
    } catch (const Corvane::GameFrameworkException& e) {
        EXPECT_THAT(e.Message(), ::testing::HasSubstr("holds no active canvas"));
    }
    // The first read threw, yet the module stays registered, so a second read returns it instead
    // of throwing again.
    EXPECT_NE(Corvane::GameModule::UI(), nullptr) << "later reads still answer";
    Testing::ResetAllStatics();
}

} // namespace
} // namespace Tests::UI
