/*
 * Checks the life of a lazily created singleton: the first read creates it, later reads share it,
 * and a release lets the next read create another. One test type counts its init and release
 * hooks, and a second, empty type shows that instances are kept per type.
 */
#include "corvane/utils/singleton/SingleInstance.h"

#include "support/StaticsFixture.h"

#include <memory>

#include <gtest/gtest.h>

namespace {

using Corvane::Utils::SingleInstance;

class Counted : public SingleInstance<Counted> {
public:
    // The counters are static so that they outlast the instances they count, which is why SetUp()
    // has to clear them.
    static inline int inits = 0;
    static inline int releases = 0;
    static inline bool initSawItself = false;

protected:
    void OnInit() override {
        ++inits;
        // Reading the singleton from inside its own init must give this object and not start a
        // second creation.
        initSawItself = Instance().get() == this;
    }
    void OnRelease() override { ++releases; }
};

class Plain : public SingleInstance<Plain> {};

class SingleInstanceTest : public Testing::StaticsFixture {
protected:
    void SetUp() override {
        StaticsFixture::SetUp();
        Counted::inits = 0;
        Counted::releases = 0;
        Counted::initSawItself = false;
    }
};

TEST_F(SingleInstanceTest, CreatedOnFirstReadAndInitialisedOnce) {
    EXPECT_FALSE(Counted::IsValid());
    const std::shared_ptr<Counted> first = Counted::Instance();
    const std::shared_ptr<Counted> second = Counted::Instance();
    EXPECT_EQ(first, second);
    EXPECT_TRUE(Counted::IsValid());
    EXPECT_EQ(Counted::inits, 1);
    EXPECT_TRUE(Counted::initSawItself) << "stored before OnInit";
    EXPECT_FALSE(Plain::IsValid()) << "each type has its own instance";
}

TEST_F(SingleInstanceTest, ReleaseMakesTheNextReadCreateAnotherInstance) {
    const std::shared_ptr<Counted> first = Counted::Instance();
    first->Release();
    EXPECT_EQ(Counted::releases, 1);
    EXPECT_FALSE(Counted::IsValid());

    const std::shared_ptr<Counted> second = Counted::Instance();
    EXPECT_NE(first, second);
    EXPECT_EQ(Counted::inits, 2);

    // Called on the old instance, Release still drops the current one; the old one stays usable for
    // whoever holds it.
    first->Release();
    EXPECT_EQ(Counted::releases, 2);
    EXPECT_FALSE(Counted::IsValid());
    // The local pointer is the last holder, which shows that the singleton's storage has let go.
    EXPECT_EQ(second.use_count(), 1);
}

TEST_F(SingleInstanceTest, ReleasingTheOnlyReferenceIsSafe) {
    // No named pointer is kept, so Release() runs on an object that nothing else in the test
    // holds.
    Plain::Instance()->Release();
    EXPECT_FALSE(Plain::IsValid());
}

TEST_F(SingleInstanceTest, TestResetDropsInstancesWithoutReleasingThem) {
    Counted::Instance();
    Plain::Instance();
    // A reset forgets the instances without calling OnRelease(), so the release counter stays at
    // zero.
    Testing::ResetAllStatics();
    EXPECT_FALSE(Counted::IsValid());
    EXPECT_FALSE(Plain::IsValid());
    EXPECT_EQ(Counted::releases, 0);
}

} // namespace
