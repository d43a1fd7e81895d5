#include "engine/base/Delegate.h"
#include "engine/base/Event.h"
#include "engine/hotupdate/AppDomain.h"
#include "engine/hotupdate/TestPlugins.h"
#include "engine/hotupdate/plugins/CallableProbe.h"
#include "support/StaticsFixture.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Engine::HotUpdate::AppDomain;
using Testing::TestPluginBytes;

class PluginDelegateTest : public Testing::StaticsFixture {
protected:
    void SetUp() override {
        StaticsFixture::SetUp();
        AppDomain::ResetForTests();
    }
    void TearDown() override {
        AppDomain::ResetForTests();
        StaticsFixture::TearDown();
    }

    // Each load is a library of its own, with its own copy of anything the library keeps to itself.
    static std::shared_ptr<Testing::ICallableProbe> LoadMaker() {
        const auto assembly = AppDomain::Load(TestPluginBytes("Callables"), "Callables.dll");
        const Engine::Type* type = assembly->GetType("Callables.Maker");
        return type ? type->CreateAs<Testing::ICallableProbe>() : nullptr;
    }
};

// Delegates made from plain callables are equal only to their own copies, whichever library made
// them: two libraries counting identities apart would hand out the same one twice.
TEST_F(PluginDelegateTest, CallablesMadeInDifferentLibrariesAreNotEqual) {
    const auto first = LoadMaker();
    const auto second = LoadMaker();
    ASSERT_TRUE(first && second);
    int firstCalls = 0;
    int secondCalls = 0;
    const Engine::Action<> a = first->MakeCallable(firstCalls);
    const Engine::Action<> b = second->MakeCallable(secondCalls);
    int hostCalls = 0;
    const Engine::Action<> host([&hostCalls] { ++hostCalls; });

    EXPECT_FALSE(a == b);
    EXPECT_FALSE(a == host);
    EXPECT_FALSE(b == host);
    EXPECT_TRUE(a == Engine::Action<>(a)) << "a copy stays equal";

    // Removing one library's listener leaves the other's in place.
    Engine::Event<> event;
    event.Add(a);
    event.Add(b);
    EXPECT_TRUE(event.Remove(a));
    event.Invoke();
    EXPECT_EQ(firstCalls, 0);
    EXPECT_EQ(secondCalls, 1);
}

} // namespace
