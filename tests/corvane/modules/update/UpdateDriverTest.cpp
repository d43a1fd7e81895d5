/*
 * Checks when the update driver calls its listeners and what becomes of them and of its coroutines
 * when the driver's scene object goes away. Frame listeners are added with a delay, up to the next
 * point of the frame loop, whereas pause listeners count at once; most tests turn on that
 * difference. Probes write the frame number and the value of each call into a log, so an expected
 * log fixes order, timing and argument together. Frames run only when a test asks for them.
 */
#include "corvane/modules/update/UpdateDriver.h"

#include "corvane/FrameworkTypes.h"
#include "corvane/modules/core/ModuleSystem.h"
#include "engine/async/TaskScheduler.h"
#include "engine/base/Console.h"
#include "engine/loop/Application.h"
#include "engine/loop/PlayerLoop.h"
#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjRef.h"
#include "engine/scene/SceneManager.h"
#include "support/FramePump.h"
#include "support/LifecycleRecorder.h"
#include "support/StaticsFixture.h"

#include <exception>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Corvane::Update {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Log = std::vector<std::string>;

// A power of two, so it is exact as a float: sums of frames do not drift and the value prints as
// 0.125.
constexpr float kFrame = 0.125f;

// A listener owner: its member functions make listeners that compare equal however often they
// are made. Each call writes "name@frame(value)".
class Probe {
public:
    // The log is not owned and must outlive the probe, as the probe must outlive its listeners.
    Probe(Log* log, std::string name) : m_Log(log), m_Name(std::move(name)) {}

    // Object and member function together identify the listener. A test can thus remove it with a
    // newly made one, while two probes stay distinct although they share the functions.
    IUpdateDriver::FrameListener Frame() { return {this, &Probe::OnFrame}; }
    IUpdateDriver::PauseListener Pause() { return {this, &Probe::OnPause}; }

private:
    void OnFrame(float value) {
        std::ostringstream text;
        text << m_Name << "@" << Engine::Time::frameCount() << "(" << value << ")";
        m_Log->push_back(text.str());
    }
    void OnPause(bool paused) { m_Log->push_back(m_Name + (paused ? " paused" : " resumed")); }

    Log* m_Log;
    std::string m_Name;
};

// Counts before it yields, so the counter goes up once at the start and once more in each later
// frame until the routine is stopped. The int must outlive the routine.
Engine::Routine CountSteps(int* steps) {
    for (;;) {
        ++*steps;
        co_yield nullptr;
    }
}

class UpdateDriverTest : public Testing::StaticsFixture {
protected:
    void SetUp() override {
        StaticsFixture::SetUp();
        // One fixed step per frame.
        Engine::Time::SetFixedDeltaTime(kFrame);
        driver = ModuleSystem::GetModule<IUpdateDriver>();
    }

    // Looks the object up by name each time, so a test sees whether it is gone or was made again.
    static Engine::GameObject* Entity() { return Engine::GameObject::Find(UpdateDriver::kEntityName); }

    std::shared_ptr<IUpdateDriver> driver;
    Log log;
};

TEST_F(UpdateDriverTest, TheDriverIsTheFrameworkClassForItsInterfaceAndOwnsOnePersistentObject) {
    ASSERT_NE(driver, nullptr);
    EXPECT_EQ(FrameworkTypes::Assembly().GetType("Corvane.Update.UpdateDriver"), &UpdateDriver::StaticType());
    EXPECT_EQ(ModuleSystem::GetModule<IUpdateDriver>(), driver);
    Engine::GameObject* entity = Entity();
    ASSERT_NE(entity, nullptr);
    EXPECT_TRUE(entity->ActiveSelf());
    EXPECT_EQ(entity->GetScene(), Engine::SceneManager::GetPersistentScene());
    EXPECT_NE(entity->GetComponent<GlobalBehaviour>(), nullptr);
    // Loading a scene clears the ordinary one; the driver object survives because it lives in the
    // persistent scene.
    Engine::SceneManager::LoadScene("next");
    EXPECT_EQ(Entity(), entity);
}

TEST_F(UpdateDriverTest, AFrameListenerIsListedAtTheNextPointOfTheFrameLoopAfterItsAdd) {
    enum class List { Update, Fixed, Late };
    struct Case {
        const char* where; // the recorder's hook in frame 1 that adds; empty: before frame 1
        List list;
        int firstFrame;
    };
    // An add made in FixedUpdate is listed in time for Update and LateUpdate of the same frame.
    // One made in Update misses LateUpdate of that frame although it is still to come: the add
    // waits for a point in the loop, and the next one lies in frame 2.
    const Case cases[] = {
        {"", List::Update, 1},
        {"", List::Fixed, 1},
        {"", List::Late, 1},
        {"FixedUpdate", List::Update, 1},
        {"FixedUpdate", List::Late, 1},
        {"FixedUpdate", List::Fixed, 2},
        {"Update", List::Update, 2},
        {"Update", List::Late, 2},
        {"Update", List::Fixed, 2},
        {"LateUpdate", List::Update, 2},
        {"LateUpdate", List::Fixed, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from '" << c.where << "' to list " << static_cast<int>(c.list));
        // Each row needs the frame count to begin anew. The reset also undoes the fixed step from
        // SetUp, so that is set again.
        Testing::ResetAllStatics();
        Engine::Time::SetFixedDeltaTime(kFrame);
        // The reset leaves the fixture's driver without its surroundings, so the row makes its own
        // one and initialises it by hand.
        const auto rowDriver = std::make_shared<UpdateDriver>();
        rowDriver->OnInit();
        std::vector<int> frames;
        const IUpdateDriver::FrameListener listener = [&frames](float) {
            frames.push_back(Engine::Time::frameCount());
        };
        const auto add = [&] {
            switch (c.list) {
            case List::Update:
                rowDriver->AddUpdateListener(listener);
                break;
            case List::Fixed:
                rowDriver->AddFixedUpdateListener(listener);
                break;
            case List::Late:
                rowDriver->AddLateUpdateListener(listener);
                break;
            }
        };
        if (*c.where == '\0') {
            add();
        } else {
            // The recorder calls react from inside its own loop hooks, which places the add at an
            // exact point of frame 1. The captured references stay valid because the frames run
            // within this row.
            Testing::AddRecorder("adder")->react = [&](std::string_view hook) {
                if (hook == c.where && Engine::Time::frameCount() == 1) {
                    add();
                }
            };
        }
        Testing::RunFrames(3, kFrame);
        // Must stop here on an empty list, since front() on it is undefined.
        ASSERT_FALSE(frames.empty());
        EXPECT_EQ(frames.front(), c.firstFrame);
        // Of three frames, a first call in frame 1 leaves 3 calls (4 - 1) and one in frame 2
        // leaves 2 (4 - 2). More would mean a double entry.
        EXPECT_EQ(frames.size(), static_cast<std::size_t>(4 - c.firstFrame)) << "once per frame from then on";
    }
}

TEST_F(UpdateDriverTest, UpdateListenersGetTheScaledDeltaAndFixedListenersTheStepOncePerStep) {
    Engine::Time::SetTimeScale(0.5f);
    Engine::Time::SetFixedDeltaTime(0.03125f);
    Probe update(&log, "update");
    Probe fixed(&log, "fixed");
    Probe late(&log, "late");
    driver->AddUpdateListener(update.Frame());
    driver->AddFixedUpdateListener(fixed.Frame());
    driver->AddLateUpdateListener(late.Frame());
    // The time scale turns 0.25 into 0.125, and 0.125 / 0.03125 = 4 fixed steps, which run before
    // the update.
    Engine::PlayerLoop::RunFrame(0.25f);
    EXPECT_THAT(log, ElementsAre("fixed@1(0.03125)", "fixed@1(0.03125)", "fixed@1(0.03125)", "fixed@1(0.03125)",
                                 "update@1(0.125)", "late@1(0.125)"));
}

TEST_F(UpdateDriverTest, AListenerAddedTwiceIsCalledTwiceAndARemovalTakesOutItsLastOccurrence) {
    Probe a(&log, "a");
    Probe b(&log, "b");
    Probe never(&log, "never");
    driver->AddUpdateListener(a.Frame());
    driver->AddUpdateListener(b.Frame());
    driver->AddUpdateListener(a.Frame());
    // Another list's removal leaves these adds alone.
    driver->RemoveLateUpdateListener(a.Frame());
    Testing::RunFrames(1, kFrame);
    EXPECT_THAT(log, ElementsAre("a@1(0.125)", "b@1(0.125)", "a@1(0.125)"));
    log.clear();
    // Taking the last occurrence turns a, b, a into a, b. Taking the first would leave b, a, which
    // the order in the log would reveal.
    driver->RemoveUpdateListener(a.Frame());
    // Neither of these two removals finds its listener in the list it names; they change nothing
    // and do not throw.
    driver->RemoveUpdateListener(never.Frame());
    driver->RemoveLateUpdateListener(b.Frame());
    Testing::RunFrames(1, kFrame);
    EXPECT_THAT(log, ElementsAre("a@2(0.125)", "b@2(0.125)"));
}

TEST_F(UpdateDriverTest, ARemovalWhileTheAddStillWaitsCancelsThatAddAndLeavesListedOccurrences) {
    using Add = void (IUpdateDriver::*)(IUpdateDriver::FrameListener);
    using Remove = void (IUpdateDriver::*)(const IUpdateDriver::FrameListener&);
    // Member pointers let the same steps run on all three frame lists. Their parameters differ: an
    // add takes the listener by value, a removal by const reference.
    struct Case {
        const char* list;
        Add add;
        Remove remove;
    };
    const Case cases[] = {
        {"update", &IUpdateDriver::AddUpdateListener, &IUpdateDriver::RemoveUpdateListener},
        {"fixed", &IUpdateDriver::AddFixedUpdateListener, &IUpdateDriver::RemoveFixedUpdateListener},
        {"late", &IUpdateDriver::AddLateUpdateListener, &IUpdateDriver::RemoveLateUpdateListener},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        log.clear();
        // These probes live for one row while the driver serves all rows, so the row ends by
        // removing what it listed; otherwise the driver would keep pointers to dead probes.
        Probe cancelled(&log, "cancelled");
        Probe a(&log, "a");
        Probe b(&log, "b");
        IUpdateDriver& d = *driver;
        (d.*c.add)(cancelled.Frame());
        (d.*c.remove)(cancelled.Frame());
        (d.*c.add)(a.Frame());
        (d.*c.add)(b.Frame());
        // This frame lists a and b. The add of a that follows is therefore a second occurrence,
        // and it is still waiting when it is removed.
        Testing::RunFrames(1, kFrame);
        // The waiting add is the latest occurrence, so it is the one taken out: the order stays.
        (d.*c.add)(a.Frame());
        (d.*c.remove)(a.Frame());
        // Only the next frame is checked. A cancelled listener that had been listed after all
        // would still be called in it and show up in the log.
        log.clear();
        Testing::RunFrames(1, kFrame);
        // Prefixes are enough, since the frame number differs from row to row. Had the removal hit
        // the listed a, the order would be b, a or b alone.
        EXPECT_THAT(log, ElementsAre(::testing::StartsWith("a@"), ::testing::StartsWith("b@")));
        (d.*c.remove)(a.Frame());
        (d.*c.remove)(b.Frame());
    }
}

TEST_F(UpdateDriverTest, EditsMadeByAListenerTakeEffectFromTheNextCallback) {
    Probe removed(&log, "removed");
    Probe added(&log, "added");
    bool edited = false;
    driver->AddUpdateListener([&](float) {
        log.push_back("editor");
        // Edits once only; a second add would list the probe twice.
        if (!edited) {
            edited = true;
            driver->RemoveUpdateListener(removed.Frame());
            driver->AddUpdateListener(added.Frame());
        }
    });
    driver->AddUpdateListener(removed.Frame());
    Testing::RunFrames(2, kFrame);
    // In frame 1 the pass goes on with the list it started with, so the removed probe is still
    // called and the added one is not. From frame 2 on both edits hold.
    EXPECT_THAT(log, ElementsAre("editor", "removed@1(0.125)", "editor", "added@2(0.125)"));
}

TEST_F(UpdateDriverTest, AThrowingListenerEndsThatPassAndTheNextFrameCallsTheWholeList) {
    Engine::ConsoleCapture console;
    Probe before(&log, "before");
    Probe after(&log, "after");
    Probe late(&log, "late");
    int calls = 0;
    driver->AddUpdateListener(before.Frame());
    driver->AddUpdateListener([&calls](float) {
        // Throws on its first call and behaves afterwards, so frame 2 shows that a failure does
        // not take a listener off the list.
        if (++calls == 1) {
            throw std::runtime_error("listener failed");
        }
    });
    driver->AddUpdateListener(after.Frame());
    driver->AddLateUpdateListener(late.Frame());
    Testing::RunFrames(1, kFrame);
    // The exception skips the listeners after it in this pass, but the late pass of the same frame
    // runs and the error reaches the console.
    EXPECT_THAT(log, ElementsAre("before@1(0.125)", "late@1(0.125)"));
    EXPECT_THAT(console.Texts(Engine::LogType::Error), ElementsAre(::testing::HasSubstr("listener failed")));
    log.clear();
    Testing::RunFrames(1, kFrame);
    EXPECT_THAT(log, ElementsAre("before@2(0.125)", "after@2(0.125)", "late@2(0.125)"));
    EXPECT_EQ(calls, 2);
}

TEST_F(UpdateDriverTest, PauseListenersAreAddedAndRemovedAtOnceAndEditsInACallbackCountFromTheNext) {
    Probe first(&log, "first");
    Probe second(&log, "second");
    driver->AddOnApplicationPauseListener(first.Pause());
    driver->AddOnApplicationPauseListener([&](bool paused) {
        if (paused) {
            // Both edits fall into a running pause callback: first has already been called, second
            // is not called until the resume.
            driver->AddOnApplicationPauseListener(second.Pause());
            driver->RemoveOnApplicationPauseListener(first.Pause());
        }
    });
    Engine::Application::SetPaused(true);
    Engine::Application::SetPaused(false);
    driver->RemoveOnApplicationPauseListener(second.Pause());
    Engine::Application::SetPaused(true);
    // The second pause leaves no entry: second was removed before it, and first went during the
    // first pause. The listener in the middle adds second again, too late for that callback.
    EXPECT_THAT(log, ElementsAre("first paused", "second resumed"));
}

TEST_F(UpdateDriverTest, RoutinesRunOnTheDriverObjectAndNullOrEmptyArgumentsAreIgnored) {
    int byHandle = 0;
    int byRoutine = 0;
    int byAll = 0;
    // An empty routine yields a null handle and starts nothing.
    EXPECT_EQ(driver->StartCoroutine(Engine::Routine()), nullptr);
    Engine::Coroutine handle = driver->StartCoroutine(CountSteps(&byHandle));
    // Kept in a variable because the routine itself is later the key for stopping it. The one
    // after it keeps neither handle nor routine and can be reached only by stopping all.
    const Engine::Routine routine = CountSteps(&byRoutine);
    driver->StartCoroutine(routine);
    driver->StartCoroutine(CountSteps(&byAll));
    EXPECT_EQ(byHandle, 1) << "runs to its first yield at once";
    // Three empty arguments, one per overload. Were they not ignored, the counters below would
    // come out too low.
    driver->StopCoroutine("");
    driver->StopCoroutine(Engine::Coroutine());
    driver->StopCoroutine(Engine::Routine());
    Testing::RunFrames(1, kFrame);
    driver->StopCoroutine(handle);
    Testing::RunFrames(1, kFrame);
    driver->StopCoroutine(routine);
    Testing::RunFrames(1, kFrame);
    driver->StopAllCoroutines();
    Testing::RunFrames(1, kFrame);
    // Each count is 1 from the start plus the frames before the stop: 1 + 1, 1 + 2 and 1 + 3. The
    // last frame runs after everything has stopped and adds nothing.
    EXPECT_EQ(byHandle, 2);
    EXPECT_EQ(byRoutine, 3);
    EXPECT_EQ(byAll, 4);
}

TEST_F(UpdateDriverTest, TheDriverComponentHasNoNamedRoutines) {
    Engine::ConsoleCapture console;
    EXPECT_EQ(driver->StartCoroutine("Missing"), nullptr);
    EXPECT_EQ(driver->StartCoroutine("Missing", Engine::Boxed(3)), nullptr);
    driver->StopCoroutine("Missing");
    // One error for each start by name. Stopping an unknown name is silent, or there would be
    // three.
    EXPECT_EQ(console.Texts(Engine::LogType::Error).size(), 2u);
}

TEST_F(UpdateDriverTest, AfterShutdownTheObjectIsGoneAndNoListenerIsCalledNotEvenOneWhoseAddWaited) {
    Probe update(&log, "update");
    Probe fixed(&log, "fixed");
    Probe late(&log, "late");
    Probe pause(&log, "pause");
    int steps = 0;
    driver->AddUpdateListener(update.Frame());
    driver->AddLateUpdateListener(late.Frame());
    driver->AddOnApplicationPauseListener(pause.Pause());
    driver->StartCoroutine(CountSteps(&steps));
    Testing::RunFrames(1, kFrame);
    // Added after the frame, so this add is still waiting when the shutdown comes.
    driver->AddFixedUpdateListener(fixed.Frame());
    log.clear();
    // A reference that tests false once its object is destroyed; a raw pointer could not be asked
    // afterwards.
    const Engine::ObjRef<Engine::GameObject> entity = Entity();
    Engine::ConsoleCapture console;
    ModuleSystem::Shutdown();
    Testing::RunFrames(2, kFrame);
    Engine::Application::SetPaused(true);
    EXPECT_THAT(log, IsEmpty());
    EXPECT_THAT(console.Lines(), IsEmpty()) << "a cancelled add does not fail";
    EXPECT_FALSE(entity);
    EXPECT_EQ(Entity(), nullptr);
    // One step at the start and one in the frame before the shutdown. The two later frames add
    // none, so the routine went with its object.
    EXPECT_EQ(steps, 2);
}

TEST_F(UpdateDriverTest, RoutineCallsMakeTheObjectAgainWithEmptyListsAfterShutdown) {
    Probe update(&log, "update");
    driver->AddUpdateListener(update.Frame());
    Testing::RunFrames(1, kFrame);
    ModuleSystem::Shutdown();
    Testing::RunFrames(1, kFrame);
    ASSERT_EQ(Entity(), nullptr);
    // There is nothing to stop, but the call needs the object and makes it again. The fixture's
    // pointer keeps the driver itself usable after the shutdown.
    driver->StopAllCoroutines();
    ASSERT_NE(Entity(), nullptr);
    EXPECT_EQ(Entity()->GetScene(), Engine::SceneManager::GetPersistentScene());
    int steps = 0;
    EXPECT_NE(driver->StartCoroutine(CountSteps(&steps)), nullptr);
    Testing::RunFrames(1, kFrame);
    EXPECT_EQ(steps, 2);
    // The frame after the remake logs nothing: listeners of the old object are not carried over
    // and have to be added again.
    EXPECT_THAT(log, ElementsAre("update@1(0.125)"));
}

TEST_F(UpdateDriverTest, AnAddThatLandsWhenTheComponentIsGoneFailsThroughTheUnobservedFailureHandler) {
    std::vector<std::exception_ptr> failures;
    // Installed before the add, since the failure comes up later, in a frame, where no caller is
    // left to catch it.
    Engine::TaskScheduler::SetUnobservedExceptionHandler(
        [&failures](std::exception_ptr error) { failures.push_back(std::move(error)); });
    Probe update(&log, "update");
    // A frame listener's add does not make the object again, in contrast to a pause add or a
    // coroutine start. It finds no component when it lands.
    Engine::Object::DestroyImmediate(Entity());
    driver->AddUpdateListener(update.Frame());
    Testing::RunFrames(2, kFrame);
    EXPECT_THAT(log, IsEmpty());
    ASSERT_EQ(failures.size(), 1u);
    // Rethrown because an exception_ptr does not give its type away otherwise.
    EXPECT_THROW(std::rethrow_exception(failures[0]), Engine::NullReferenceException);
}

TEST_F(UpdateDriverTest, PauseAddsAndRoutineStartsMakeAMissingComponentOrObjectAgain) {
    Probe pause(&log, "pause");
    Engine::GameObject* entity = Entity();
    // Takes only the component away. The object remains, and the pause add puts a new component on
    // that same object.
    Engine::Object::DestroyImmediate(entity->GetComponent<GlobalBehaviour>());
    driver->AddOnApplicationPauseListener(pause.Pause());
    EXPECT_EQ(Entity(), entity);
    EXPECT_NE(entity->GetComponent<GlobalBehaviour>(), nullptr);
    Engine::Application::SetPaused(true);
    Engine::Object::DestroyImmediate(entity);
    int steps = 0;
    // Now the whole object is gone. The start makes a new one whose pause list is empty, so the
    // resume below reaches no listener and the log keeps its single entry.
    EXPECT_NE(driver->StartCoroutine(CountSteps(&steps)), nullptr);
    EXPECT_NE(Entity(), nullptr);
    Engine::Application::SetPaused(false);
    EXPECT_THAT(log, ElementsAre("pause paused"));
    // No frame has run, so this is the step made inside StartCoroutine.
    EXPECT_EQ(steps, 1);
}

} // namespace
} // namespace Corvane::Update
