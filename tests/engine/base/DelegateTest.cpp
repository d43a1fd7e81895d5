#include "engine/base/Delegate.h"

#include "engine/base/Event.h"
#include "engine/loop/PlayerLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"
#include "support/StaticsFixture.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Plain functions cannot capture the fixture, so they reach its vector through this pointer. It is
// set only between SetUp and TearDown; a handler run outside that span would dereference null.
std::vector<std::string>* g_Calls = nullptr;

void FreeA(int) {
    g_Calls->push_back("A");
}
void FreeB(int) {
    g_Calls->push_back("B");
}

struct Listener {
    std::string name;
    void OnValue(int v) { g_Calls->push_back(name + std::to_string(v)); }
    void Other(int) { g_Calls->push_back(name + "-other"); }
};

struct BaseOne {
    virtual ~BaseOne() = default;
    void Hit(int) {}
};
struct BaseTwo {
    virtual ~BaseTwo() = default;
};
// Two polymorphic bases give the object more than one base subobject, so the same object can be
// named through pointers of different types.
struct Derived : BaseOne, BaseTwo {};

class DelegateTest : public ::testing::Test {
protected:
    void SetUp() override { g_Calls = &calls; }
    void TearDown() override { g_Calls = nullptr; }
    std::vector<std::string> calls;
};

TEST_F(DelegateTest, EqualityFollowsFunctionAndTarget) {
    Listener a{"a"}, b{"b"};
    using D = Engine::Action<int>;
    auto lambda = [](int) {
    };
    int captured = 0;
    auto capturing = [&captured](int v) {
        captured = v;
    };
    D stored(capturing);

    struct Case {
        const char* what;
        D left, right;
        bool equal;
    };
    const Case cases[] = {
        {"same free function", D(&FreeA), D(&FreeA), true},
        {"different free functions", D(&FreeA), D(&FreeB), false},
        {"same object and member", D(&a, &Listener::OnValue), D(&a, &Listener::OnValue), true},
        {"other object", D(&a, &Listener::OnValue), D(&b, &Listener::OnValue), false},
        {"other member", D(&a, &Listener::OnValue), D(&a, &Listener::Other), false},
        {"captureless lambda against itself", D(lambda), D(lambda), true},
        {"capturing lambda built twice", D(capturing), D(capturing), false},
        {"copies of one capturing delegate", stored, stored, true},
        {"two nulls", D(), D(nullptr), true},
        {"null against a function", D(), D(&FreeA), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.left == c.right, c.equal) << c.what;
    }
}

TEST_F(DelegateTest, ObjectSeenThroughAnotherBaseStillMatches) {
    Derived d;
    Engine::Action<int> viaDerived(&d, &BaseOne::Hit);
    Engine::Action<int> viaBase(static_cast<BaseOne*>(&d), &BaseOne::Hit);
    EXPECT_EQ(viaDerived, viaBase);
}

TEST_F(DelegateTest, NullDelegateRaisesNullReference) {
    Engine::Action<int> empty;
    EXPECT_THROW(empty(1), Engine::NullReferenceException);
    Listener* none = nullptr;
    // A null target is refused when the delegate is built, whereas a delegate with no function at
    // all fails only when called.
    EXPECT_THROW((Engine::Action<int>(none, &Listener::OnValue)), Engine::ArgumentNullException);
}

TEST_F(DelegateTest, WeakBindingSkipsExpiredTarget) {
    auto owner = std::make_shared<Listener>(Listener{"w"});
    Engine::Action<int> weak(owner, &Listener::OnValue);
    weak(1);
    // Drops the only owner. If the delegate held a share of its own, the listener would survive
    // and the second call would log "w2".
    owner.reset();
    weak(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"w1"}));
}

TEST_F(DelegateTest, WeakBindingExpiresWithItsLastOwner) {
    auto owner = std::make_shared<Listener>(Listener{"w"});
    const Engine::Action<int> weak(owner, &Listener::OnValue);
    EXPECT_FALSE(weak.Expired());
    owner.reset();
    EXPECT_TRUE(weak.Expired());
    EXPECT_FALSE(Engine::Action<int>(&FreeA).Expired());
    EXPECT_FALSE(Engine::Action<int>([](int) {}).Expired());
}

TEST_F(DelegateTest, EventRemovesLastEqualAndKeepsOrder) {
    Engine::Event<int> event;
    Listener a{"a"};
    event.Add(&FreeA);
    event.Add({&a, &Listener::OnValue});
    event.Add(&FreeA);
    event.Add(&FreeB);
    // The handlers are A, a, A, B. Taking the last equal one leaves A, a, B; taking the first
    // would leave a, A, B and change the order of the calls.
    EXPECT_TRUE(event.Remove(&FreeA));
    event.Invoke(7);
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "a7", "B"}));
    EXPECT_FALSE(event.Remove({&a, &Listener::Other}));
    EXPECT_EQ(event.Count(), 3u);
}

TEST_F(DelegateTest, EventRaiseWalksSnapshotAndStopsAtException) {
    Engine::Event<int> event;
    Engine::Action<int> second = [](int) {
        g_Calls->push_back("second");
    };
    Engine::Action<int> first = [&event, second](int) {
        g_Calls->push_back("first");
        event.Remove(second);
        event.Add(&FreeA);
    };
    event.Add(first);
    event.Add(second);
    event.Invoke(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));

    calls.clear();
    Engine::Event<int> throwing;
    throwing.Add([](int) { throw std::runtime_error("boom"); });
    throwing.Add(&FreeB);
    EXPECT_THROW(throwing.Invoke(0), std::runtime_error);
    EXPECT_TRUE(calls.empty());
}

// A component whose member functions touch the object, so that a call into a freed one is caught
// by the address sanitizer.
struct Gauge : Engine::MonoBehaviour {
    ENGINE_OBJECT(Gauge)
    int Read(int add) { return value += add; }
    void Add(int add) { value += add; }
    int Peek() const { return value; }
    int value = 1;
};
ENGINE_DEFINE_TYPE(Gauge, Engine::Type::Class<Gauge>("Testing", "Gauge").Base<Engine::MonoBehaviour>())

class DelegateLifeTest : public Testing::StaticsFixture {
protected:
    static void EndFrame() { Engine::PlayerLoop::RunFrame(0.125F); }
};

TEST_F(DelegateLifeTest, ABindingToAnEngineObjectRunsUntilTheObjectIsFreedThenAnswersTheDefault) {
    Gauge* gauge = Engine::GameObject::Create("g")->AddComponent<Gauge>();
    const Engine::Func<int, int> read(gauge, &Gauge::Read);
    const Engine::Func<int> peek(static_cast<const Gauge*>(gauge), &Gauge::Peek);
    const Engine::Func<int, int> copy = read;
    EXPECT_EQ(read(1), 2);

    Engine::Object::Destroy(gauge->GetGameObject());
    EXPECT_EQ(read(1), 3) << "a destroyed object is still called until the end of the frame";
    EXPECT_EQ(peek(), 3);
    EXPECT_FALSE(read.Expired());

    EndFrame();
    for (const auto* expired : {&read, &copy}) {
        EXPECT_TRUE(expired->Expired());
        EXPECT_EQ((*expired)(1), 0);
    }
    EXPECT_TRUE(peek.Expired());
    EXPECT_EQ(peek(), 0);
    EXPECT_EQ(read, copy) << "equality is the binding's, alive or not";
}

TEST_F(DelegateLifeTest, AnEventDropsHandlersOfFreedObjectsAndNoRemovalMatchesThem) {
    Gauge* gone = Engine::GameObject::Create("gone")->AddComponent<Gauge>();
    Gauge* kept = Engine::GameObject::Create("kept")->AddComponent<Gauge>();
    Engine::Event<int> event;
    const Engine::Action<int> dead(gone, &Gauge::Add);
    event += dead;
    event += Engine::Action<int>(kept, &Gauge::Add);
    event += dead;
    Engine::Object::Destroy(gone);
    EndFrame();

    event(2);
    EXPECT_EQ(kept->value, 3);
    EXPECT_EQ(event.Count(), 1u);
    EXPECT_FALSE(event.Contains(dead));
    EXPECT_FALSE(event.Remove(dead));
    event += &FreeA;
    EXPECT_EQ(event.Count(), 2u);
    EXPECT_TRUE(event.Remove({kept, &Gauge::Add}));
    EXPECT_EQ(event.Count(), 1u);
}

} // namespace
