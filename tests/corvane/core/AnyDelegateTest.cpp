/*
 * Checks how the type-erased AnyDelegate matches, converts and compares. Reaches wraps a typed
 * listener, sends it values and reports whether it ran, which drives a table of accepted and
 * refused argument types. The other tests look at what arrives after a pointer conversion, at
 * equality, and at a null delegate.
 */
#include "corvane/core/AnyDelegate.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

struct Unit {
    virtual ~Unit() = default;
};
struct Named {
    virtual ~Named() = default;
    std::string name = "named";
};
// Both bases are polymorphic, so the Named part does not start at the Tank's own address. A
// conversion to Named must therefore adjust the pointer, which the tests below rely on.
struct Tank : Unit, Named {};
// Shares no base with Tank, for the case that must be refused.
struct Crate {};

enum class Colour { Red, Blue };

// Sends the values, declared as their event types, to the listener; answers whether it was called.
template <class... Listener, class... Values>
bool Reaches(Values... values) {
    bool called = false;
    const Corvane::AnyDelegate listener(Engine::Action<Listener...>([&called](Listener...) { called = true; }));
    const std::array<Corvane::EventArgument, sizeof...(Values)> arguments{Corvane::EventArgument::Of(values)...};
    // The answer of TryInvoke is left aside; the flag set inside the listener proves that the call
    // really happened.
    listener.TryInvoke(arguments);
    return called;
}

// The bodies are empty because these functions serve only as delegate targets with different
// parameter lists.
void Free() {}
void FreeInt(int) {}

TEST(AnyDelegateTest, ListenerFitsTheDeclaredArgumentTypes) {
    const auto tank = std::make_shared<Tank>();
    // The same object as tank but declared as its base. A listener for Tank must refuse it, which
    // shows that the declared type decides and not the object's real one.
    const std::shared_ptr<Unit> asUnit = tank;
    Tank raw;
    const Engine::Action<int> action(&FreeInt);

    struct Case {
        const char* what;
        std::function<bool()> reaches;
        bool expected;
    };
    // Numbers must match exactly: int reaches neither long nor float listeners get a double. The
    // accepted conversions are text to string_view, a derived pointer to a base of the same
    // pointer kind, and a typed delegate to the general callback, but not back.
    const Case cases[] = {
        {"no parameter, no argument", [] { return Reaches<>(); }, true},
        {"no parameter, one argument", [] { return Reaches<>(1); }, false},
        {"int, no argument", [] { return Reaches<int>(); }, false},
        {"int, int", [] { return Reaches<int>(3); }, true},
        {"int, text", [] { return Reaches<int>(std::string("t")); }, false},
        {"int, long", [] { return Reaches<int>(3L); }, false},
        {"long, int", [] { return Reaches<long>(3); }, false},
        {"const int&, int", [] { return Reaches<const int&>(3); }, true},
        {"float, double", [] { return Reaches<float>(1.0); }, false},
        {"enum, enum", [] { return Reaches<Colour>(Colour::Blue); }, true},
        {"enum, int", [] { return Reaches<Colour>(1); }, false},
        {"int and text, in order", [] { return Reaches<int, std::string>(1, std::string("a")); }, true},
        {"int and text, swapped", [] { return Reaches<int, std::string>(std::string("a"), 1); }, false},
        {"two parameters, one argument", [] { return Reaches<int, int>(1); }, false},
        {"six parameters", [] { return Reaches<int, int, int, int, int, int>(1, 2, 3, 4, 5, 6); }, true},
        {"string_view, text", [] { return Reaches<std::string_view>(std::string("a")); }, true},
        {"base, derived shared", [&] { return Reaches<std::shared_ptr<Unit>>(tank); }, true},
        {"second base, derived shared", [&] { return Reaches<std::shared_ptr<Named>>(tank); }, true},
        {"const base, derived shared", [&] { return Reaches<std::shared_ptr<const Unit>>(tank); }, true},
        {"derived, base declared", [&] { return Reaches<std::shared_ptr<Tank>>(asUnit); }, false},
        {"unrelated, shared", [&] { return Reaches<std::shared_ptr<Crate>>(tank); }, false},
        {"base, derived raw", [&] { return Reaches<Named*>(&raw); }, true},
        {"raw base, derived shared", [&] { return Reaches<Unit*>(tank); }, false},
        {"shared base, derived raw", [&] { return Reaches<std::shared_ptr<Unit>>(&raw); }, false},
        {"general callback, typed delegate", [&] { return Reaches<Corvane::AnyDelegate>(action); }, true},
        {"general callback, general", [&] { return Reaches<Corvane::AnyDelegate>(Corvane::AnyDelegate(action)); },
         true},
        {"typed delegate, general callback", [&] { return Reaches<Engine::Action<int>>(Corvane::AnyDelegate(action)); },
         false},
        {"typed delegate, other typed delegate", [&] { return Reaches<Engine::Action<long>>(action); }, false},
    };
    // EXPECT rather than ASSERT, so a failing row does not hide the rows after it; the text names
    // the row.
    for (const auto& c : cases) {
        EXPECT_EQ(c.reaches(), c.expected) << c.what;
    }
}

TEST(AnyDelegateTest, ConvertedArgumentsArriveAdjustedAndShared) {
    const auto tank = std::make_shared<Tank>();
    std::shared_ptr<Named> received;
    const Corvane::AnyDelegate listener(
        Engine::Action<std::shared_ptr<Named>>([&received](std::shared_ptr<Named> n) { received = std::move(n); }));

    const std::array arguments{Corvane::EventArgument::Of(tank)};
    // ASSERT, because received stays null if the listener is not called and is dereferenced below.
    ASSERT_TRUE(listener.TryInvoke(arguments));
    // The cast gives the address of the Named part; a pointer passed on unadjusted would differ
    // from it.
    EXPECT_EQ(received.get(), static_cast<Named*>(tank.get()));
    EXPECT_EQ(received->name, "named");
    // The two owners are tank and received. The arguments array is still alive here, so it must
    // not count as a third.
    EXPECT_EQ(tank.use_count(), 2) << "the listener's copy shares the sender's object";
}

TEST(AnyDelegateTest, NullDerivedPointerReachesBaseListenerAsNull) {
    bool called = false;
    const Corvane::AnyDelegate listener(Engine::Action<std::shared_ptr<Named>>([&called](std::shared_ptr<Named> n) {
        called = true;
        // A null must stay null through the base conversion; adding the base's offset blindly
        // would make it non-null.
        EXPECT_EQ(n, nullptr);
    }));
    const std::shared_ptr<Tank> none;
    const std::array arguments{Corvane::EventArgument::Of(none)};
    EXPECT_TRUE(listener.TryInvoke(arguments));
    // Without this check, a listener that never ran would also skip the expectation inside it and
    // go unnoticed.
    EXPECT_TRUE(called);
}

// Two members with the same signature, so a comparison has to look at the member and not just at
// its type.
struct Target {
    void On(int) {}
    void Other(int) {}
};

TEST(AnyDelegateTest, EqualityIsTheDelegateKey) {
    Target a, b;
    const Engine::Action<int> onA(&a, &Target::On);
    // A capturing lambda offers no object and member to compare, so the table tests copies of this
    // one delegate.
    const Engine::Action<int> capturing([&a](int) { (void)a; });
    using Any = Corvane::AnyDelegate;

    struct Case {
        const char* what;
        Any left, right;
        bool equal;
    };
    // The first row builds its right side anew, so equality must come from the target and not from
    // a shared wrapper. The null row pairs an empty AnyDelegate with one made from a null typed
    // delegate: the parameter list must not make them differ.
    const Case cases[] = {
        {"same object and member", Any(onA), Any(Engine::Action<int>(&a, &Target::On)), true},
        {"other object", Any(onA), Any(Engine::Action<int>(&b, &Target::On)), false},
        {"other member", Any(onA), Any(Engine::Action<int>(&a, &Target::Other)), false},
        {"same free function", Any(Engine::Action<>(&Free)), Any(Engine::Action<>(&Free)), true},
        {"free functions of other lists", Any(Engine::Action<>(&Free)), Any(Engine::Action<int>(&FreeInt)), false},
        {"copies of a capturing delegate", Any(capturing), Any(capturing), true},
        {"null and null delegate", Any(), Any(Engine::Action<int>()), true},
        {"null and a listener", Any(), Any(onA), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.left == c.right, c.equal) << c.what;
    }
}

TEST(AnyDelegateTest, NullFitsNothing) {
    // An empty argument list would fit a listener without parameters, so the refusal comes from
    // the null delegate and not from a wrong count.
    const std::array<Corvane::EventArgument, 0> none{};
    EXPECT_FALSE(Corvane::AnyDelegate().TryInvoke(none));
}

} // namespace
