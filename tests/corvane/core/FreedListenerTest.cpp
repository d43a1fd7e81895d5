#include "corvane/core/GameEvent.h"
#include "corvane/core/GameEventMgr.h"
#include "corvane/modules/core/ModuleSystem.h"
#include "corvane/modules/timer/TimerModule.h"
#include "corvane/modules/update/IUpdateDriver.h"
#include "corvane/utils/task/GameTaskUtil.h"
#include "engine/base/Event.h"
#include "engine/loop/PlayerLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"
#include "support/StaticsFixture.h"

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace Corvane {
namespace {

constexpr int kGold = 7;
constexpr float kFrame = 0.125f;

int g_Calls = 0;

// A component that registers itself in Awake with whatever list the case names, and never
// unregisters (only its GameEventMgr does, as it goes): only its being freed can keep the list
// from calling it. Each call touches the object, so that a call into a freed Hud is caught by the
// address sanitizer.
struct Hud : Engine::MonoBehaviour {
    ENGINE_OBJECT(Hud)

    static inline std::function<void(Hud&)> s_Subscribe;

    void Awake() override { s_Subscribe(*this); }

    void OnGold(int value) { Count(value == kGold ? 1 : 100); }
    void OnFrame(float) { Count(1); }
    void OnTimer(const TimerArgs&) { Count(1); }
    void OnTask() { Count(1); }

    void Count(int calls) {
        seen += calls;
        g_Calls += calls;
    }

    int seen = 0;
    GameEventMgr events;
};
ENGINE_DEFINE_TYPE(Hud, Engine::Type::Class<Hud>("Testing", "Hud").Base<Engine::MonoBehaviour>())

class FreedListenerTest : public Testing::StaticsFixture {
protected:
    void SetUp() override {
        StaticsFixture::SetUp();
        g_Calls = 0;
    }
    void TearDown() override {
        Hud::s_Subscribe = nullptr;
        StaticsFixture::TearDown();
    }
};

// Every list that keeps delegates: while the listener's object lives, and between its Destroy and
// the end of that frame, it is called; once the object is freed it never is again.
TEST_F(FreedListenerTest, AListenerLeftInAListIsCalledUntilItsObjectIsFreedAndNeverAfter) {
    struct Case {
        const char* list;
        std::function<void(Hud&)> subscribe;
        // One occasion for the list to call its listeners; frame-driven lists run a frame.
        std::function<void()> raise;
    };
    Engine::Event<int> gold;
    auto timers = std::make_shared<TimerModule>();
    const auto frame = [] {
        Engine::PlayerLoop::RunFrame(kFrame);
    };
    const Case cases[] = {
        {"event", [&gold](Hud& hud) { gold += Engine::Action<int>(&hud, &Hud::OnGold); },
         [&gold] {
             gold(kGold);
         }},
        {"event bus by id", [](Hud& hud) { GameEvent::AddEventListener(kGold, &hud, &Hud::OnGold); },
         [] {
             GameEvent::Send(kGold, kGold);
         }},
        {"event bus by name", [](Hud& hud) { GameEvent::AddEventListener("gold", &hud, &Hud::OnGold); },
         [] {
             GameEvent::Send("gold", kGold);
         }},
        {"an owner's registrations", [](Hud& hud) { hud.events.AddEvent(kGold, &hud, &Hud::OnGold); },
         [] {
             GameEvent::Send(kGold, kGold);
         }},
        {"timer", [&timers](Hud& hud) { timers->AddTimer(TimerHandler(&hud, &Hud::OnTimer), kFrame, true); },
         [&timers] {
             timers->Update(kFrame, kFrame);
         }},
        {"update listener",
         [](Hud& hud) { ModuleSystem::GetModule<Update::IUpdateDriver>()->AddUpdateListener(&hud, &Hud::OnFrame); },
         frame},
        {"late update listener",
         [](Hud& hud) { ModuleSystem::GetModule<Update::IUpdateDriver>()->AddLateUpdateListener(&hud, &Hud::OnFrame); },
         frame},
        {"fixed update listener",
         [](Hud& hud) {
             ModuleSystem::GetModule<Update::IUpdateDriver>()->AddFixedUpdateListener(&hud, &Hud::OnFrame);
         },
         frame},
        {"scheduled task", [](Hud& hud) { Utils::GameTaskUtil::AddTask(Engine::Action<>(&hud, &Hud::OnTask), 1); },
         frame},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        Testing::ResetAllStatics();
        g_Calls = 0;
        Hud::s_Subscribe = c.subscribe;
        Hud* hud = Engine::GameObject::Create("hud")->AddComponent<Hud>();
        Engine::PlayerLoop::RunFrame(kFrame);
        c.raise();
        c.raise();
        const int whileAlive = g_Calls;
        EXPECT_GT(whileAlive, 0);
        EXPECT_LT(whileAlive, 100) << "the listener got the wrong argument";

        Engine::Object::Destroy(hud->GetGameObject());
        c.raise();
        EXPECT_GT(g_Calls, whileAlive) << "a destroyed object is still called until the end of the frame";
        Engine::PlayerLoop::RunFrame(kFrame);
        const int whenFreed = g_Calls;
        c.raise();
        c.raise();
        EXPECT_EQ(g_Calls, whenFreed);
    }
}

// The one-call member forms name the same listener as a delegate made from the member function.
TEST_F(FreedListenerTest, TheMemberFormsRemoveWhatTheyAddedAndMatchTheDelegateForm) {
    Hud::s_Subscribe = [](Hud&) {
    };
    Hud* hud = Engine::GameObject::Create("hud")->AddComponent<Hud>();
    auto driver = ModuleSystem::GetModule<Update::IUpdateDriver>();

    EXPECT_TRUE(GameEvent::AddEventListener(kGold, hud, &Hud::OnGold));
    EXPECT_FALSE(GameEvent::AddEventListener<int>(kGold, Engine::Action<int>(hud, &Hud::OnGold)));
    EXPECT_TRUE(GameEvent::AddEventListener("gold", hud, &Hud::OnGold));
    driver->AddUpdateListener(hud, &Hud::OnFrame);
    Engine::PlayerLoop::RunFrame(kFrame);
    GameEvent::Send(kGold, kGold);
    GameEvent::Send("gold", kGold);
    EXPECT_EQ(g_Calls, 3);

    GameEvent::RemoveEventListener(kGold, hud, &Hud::OnGold);
    GameEvent::RemoveEventListener("gold", hud, &Hud::OnGold);
    driver->RemoveUpdateListener(hud, &Hud::OnFrame);
    Engine::PlayerLoop::RunFrame(kFrame);
    GameEvent::Send(kGold, kGold);
    GameEvent::Send("gold", kGold);
    EXPECT_EQ(g_Calls, 3);
}

} // namespace
} // namespace Corvane
