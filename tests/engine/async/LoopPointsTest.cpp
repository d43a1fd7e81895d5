/*
 * Drives the queues of the loop points by hand, without a player loop, to fix the order in which
 * posted work and registered pollers run. Every callback writes its name into a shared signal, and
 * the tests compare the whole list of calls after each run. Work is called once, while a poller
 * stays until it answers true or is unregistered.
 */
#include "engine/async/LoopPoints.h"

#include "engine/base/Console.h"
#include "support/Signal.h"
#include "support/StaticsFixture.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Engine::LoopPoints;
using Engine::PlayerLoopTiming;
using Calls = std::vector<std::string>;

// Done after a set number of polls, recording each one.
class CountingPoller final : public Engine::LoopPoller {
public:
    // The count must be at least 1, because Poll answers true only on the step that brings it to
    // exactly 0. The signal is borrowed and must outlive the poller.
    CountingPoller(std::string name, int polls, Testing::Signal<std::string>* calls)
        : m_Name(std::move(name)), m_Left(polls), m_Calls(calls) {}
    bool Poll() noexcept override {
        m_Calls->Record(m_Name);
        return --m_Left == 0;
    }

private:
    std::string m_Name;
    int m_Left;
    Testing::Signal<std::string>* m_Calls;
};

using LoopPointsTest = Testing::StaticsFixture;

TEST_F(LoopPointsTest, PointsRunTheirOwnQueueFirstInFirstOut) {
    Testing::Signal<std::string> calls;
    LoopPoints::Post(PlayerLoopTiming::Update, calls.Slot("update 1"));
    LoopPoints::Post(PlayerLoopTiming::EndOfEarlyUpdate, calls.Slot("early"));
    LoopPoints::Post(PlayerLoopTiming::Update, calls.Slot("update 2"));
    // Running one point leaves the others alone: "early" stays queued until its own point runs.
    LoopPoints::Run(PlayerLoopTiming::Update);
    EXPECT_EQ(calls.Calls(), (Calls{"update 1", "update 2"}));
    LoopPoints::Run(PlayerLoopTiming::EndOfEarlyUpdate);
    // Adds nothing to the list, since posted work leaves the queue once it has run.
    LoopPoints::Run(PlayerLoopTiming::Update);
    EXPECT_EQ(calls.Calls(), (Calls{"update 1", "update 2", "early"}));
}

TEST_F(LoopPointsTest, WorkQueuedWhileThePointRunsWaitsForTheNextRun) {
    Testing::Signal<std::string> calls;
    // If new work joined the run in progress, work that posts itself again would keep that run
    // from ever ending.
    LoopPoints::Post(PlayerLoopTiming::Update, [&calls] {
        calls.Record("first");
        LoopPoints::Post(PlayerLoopTiming::Update, calls.Slot("queued meanwhile"));
    });
    LoopPoints::Run(PlayerLoopTiming::Update);
    EXPECT_EQ(calls.Calls(), (Calls{"first"}));
    LoopPoints::Run(PlayerLoopTiming::Update);
    EXPECT_EQ(calls.Calls(), (Calls{"first", "queued meanwhile"}));
}

TEST_F(LoopPointsTest, WaitingPollersKeepTheirPlaceAheadOfNewcomers) {
    Testing::Signal<std::string> calls;
    CountingPoller slow("slow", 3, &calls);
    CountingPoller quick("quick", 1, &calls);
    // Pollers are registered by reference, so these locals have to be finished or unregistered
    // before they go out of scope.
    LoopPoints::Register(PlayerLoopTiming::Update, slow);
    LoopPoints::Post(PlayerLoopTiming::Update, [&calls] {
        calls.Record("work");
        LoopPoints::Post(PlayerLoopTiming::Update, calls.Slot("later work"));
    });
    LoopPoints::Register(PlayerLoopTiming::Update, quick);
    for (int run = 0; run < 3; ++run) {
        LoopPoints::Run(PlayerLoopTiming::Update);
    }
    // Run 1 calls slow, work and quick, and quick is done. In run 2 slow still stands before the
    // work posted during run 1. Run 3 is the third and last poll of slow.
    EXPECT_EQ(calls.Calls(), (Calls{"slow", "work", "quick", "slow", "later work", "slow"}));
}

TEST_F(LoopPointsTest, UnregisteredPollersAreNotAskedAgainEvenMidRun) {
    Testing::Signal<std::string> calls;
    CountingPoller first("first", 5, &calls);
    CountingPoller second("second", 5, &calls);
    LoopPoints::Register(PlayerLoopTiming::Update, first);
    // Queued between the two pollers, so it removes the second after the first was asked but
    // before the second's turn in that same run.
    LoopPoints::Post(PlayerLoopTiming::Update, [&] { LoopPoints::Unregister(PlayerLoopTiming::Update, second); });
    LoopPoints::Register(PlayerLoopTiming::Update, second);
    LoopPoints::Run(PlayerLoopTiming::Update);
    LoopPoints::Unregister(PlayerLoopTiming::Update, first);
    LoopPoints::Run(PlayerLoopTiming::Update);
    // One call in two runs: the second poller was removed before its turn, and the first between
    // the runs, with four polls left.
    EXPECT_EQ(calls.Calls(), (Calls{"first"}));
}

TEST_F(LoopPointsTest, FailingWorkIsLoggedAndTheRestRuns) {
    Engine::ConsoleCapture console;
    Testing::Signal<std::string> calls;
    // The exception must not leave Run, or the work queued behind it would be lost.
    LoopPoints::Post(PlayerLoopTiming::Update, [] { throw std::runtime_error("broken step"); });
    LoopPoints::Post(PlayerLoopTiming::Update, calls.Slot("next"));
    LoopPoints::Run(PlayerLoopTiming::Update);
    EXPECT_EQ(calls.Calls(), (Calls{"next"}));
    EXPECT_EQ(console.Texts(Engine::LogType::Error), (Calls{"broken step"}));
}

} // namespace
