/*
 * Exercises a registry of service objects keyed by interface name, together with the event
 * dispatcher kept beside it. An interface can be registered by type or by a text name, and lookup
 * by type finds either. The two ways differ on a repeat: the typed form throws, the named form
 * replaces.
 */
#include "corvane/core/EventMgr.h"

#include "engine/base/Exception.h"
#include "engine/base/Type.h"
#include "support/StaticsFixture.h"

#include <memory>

#include <gtest/gtest.h>

namespace {

class IScoreService {
    ENGINE_TYPE(IScoreService)
    virtual ~IScoreService() = default;
    virtual int Score() const = 0;
};
// Namespace and name joined by a dot form the key, which is why the tests below can register the
// same interface as "Game.Services.IScoreService".
ENGINE_DEFINE_TYPE(IScoreService, Engine::Type::Interface<IScoreService>("Game.Services", "IScoreService"))

class IShopService {
    ENGINE_TYPE(IShopService)
    virtual ~IShopService() = default;
};
ENGINE_DEFINE_TYPE(IShopService, Engine::Type::Interface<IShopService>("Game.Services", "IShopService"))

struct FixedScore : IScoreService {
    explicit FixedScore(int s) : score(s) {}
    int Score() const override { return score; }
    int score;
};
struct Shop : IShopService {};

class EventMgrTest : public Testing::StaticsFixture {
protected:
    Corvane::EventMgr mgr;
};

TEST_F(EventMgrTest, RegisteredInterfaceIsFoundByItsType) {
    EXPECT_EQ(mgr.GetInterface<IScoreService>(), nullptr);
    mgr.RegWrapInterface<IScoreService>(std::make_shared<FixedScore>(7));
    const auto service = mgr.GetInterface<IScoreService>();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->Score(), 7);
    EXPECT_EQ(mgr.GetInterface<IShopService>(), nullptr);
}

// The throw comes without touching the entry, so callers still get the service with score 1.
TEST_F(EventMgrTest, SecondTypedRegistrationFailsAndKeepsTheFirst) {
    mgr.RegWrapInterface<IScoreService>(std::make_shared<FixedScore>(1));
    EXPECT_THROW(mgr.RegWrapInterface<IScoreService>(std::make_shared<FixedScore>(2)), Engine::ArgumentException);
    EXPECT_EQ(mgr.GetInterface<IScoreService>()->Score(), 1);
}

TEST_F(EventMgrTest, NamedRegistrationReplacesAndIgnoresANullName) {
    mgr.RegWrapInterface<IScoreService>(std::make_shared<FixedScore>(1));
    mgr.RegWrapInterface("Game.Services.IScoreService", std::make_shared<FixedScore>(2));
    EXPECT_EQ(mgr.GetInterface<IScoreService>()->Score(), 2);

    // Unlike the typed duplicate, a null name raises nothing; the object is just not registered,
    // and the score stays 2.
    mgr.RegWrapInterface(nullptr, std::make_shared<FixedScore>(3));
    EXPECT_EQ(mgr.GetInterface<IScoreService>()->Score(), 2);
}

// The named form accepts an object of any type. The mismatch shows only on lookup, where a Shop is
// not handed out as an IScoreService.
TEST_F(EventMgrTest, ObjectOfAnotherTypeUnderTheNameReadsAsNull) {
    mgr.RegWrapInterface("Game.Services.IScoreService", std::make_shared<Shop>());
    EXPECT_EQ(mgr.GetInterface<IScoreService>(), nullptr);
}

// Init drops both listeners and services. The typed registration after it would throw if the old
// entry were still there.
TEST_F(EventMgrTest, InitEmptiesTheRegistryAndTheEventTable) {
    int calls = 0;
    mgr.RegWrapInterface<IScoreService>(std::make_shared<FixedScore>(1));
    mgr.GetDispatcher().AddEventListener(1, Engine::Action<>([&calls] { ++calls; }));

    mgr.Init();
    mgr.Dispatcher().Send(1);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(mgr.GetInterface<IScoreService>(), nullptr);
    mgr.RegWrapInterface<IScoreService>(std::make_shared<FixedScore>(4));
    EXPECT_EQ(mgr.GetInterface<IScoreService>()->Score(), 4);
}

} // namespace
