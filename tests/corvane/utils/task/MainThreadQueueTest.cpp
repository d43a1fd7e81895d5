/*
 * Checks the order, exception and locking rules of a queue that other code posts actions to with
 * Enqueue and one thread runs with Drain. The actions append to a log or a vector owned by the
 * test, and that record is compared after draining. Several actions post again while they run,
 * throw, or post from a captured object's destructor, so the queue is entered again in the middle
 * of a drain. The last test posts from four threads while the test thread drains.
 */
#include "corvane/utils/task/MainThreadQueue.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Corvane::Utils {
namespace {

using ::testing::ElementsAre;
using Log = std::vector<std::string>;

// Posts to the queue when destroyed: an action destroyed under the queue's lock would deadlock.
class PostsWhenDestroyed {
public:
    PostsWhenDestroyed(MainThreadQueue* queue, Log* log) : m_Queue(queue), m_Log(log) {}
    ~PostsWhenDestroyed() {
        // The log pointer is copied into the action because this object is already gone when the
        // action runs; capturing this would leave it dangling.
        m_Queue->Enqueue([log = m_Log] { log->push_back("posted by a destructor"); });
    }
    PostsWhenDestroyed(const PostsWhenDestroyed&) = delete;
    PostsWhenDestroyed& operator=(const PostsWhenDestroyed&) = delete;

private:
    MainThreadQueue* m_Queue;
    Log* m_Log;
};

TEST(MainThreadQueueTest, RunsFirstInFirstOutSkipsNullsAndRunsWhatIsPostedMeanwhileInTheSameDrain) {
    MainThreadQueue queue;
    Log log;
    queue.Enqueue([&] {
        log.push_back("a");
        // Posted while the drain is running, so it lands behind "b", which was queued before the
        // drain began, yet it still runs before Drain returns.
        queue.Enqueue([&] { log.push_back("nested"); });
    });
    queue.Enqueue(nullptr);
    queue.Enqueue([&] { log.push_back("b"); });
    queue.Drain();
    EXPECT_THAT(log, ElementsAre("a", "b", "nested"));
    queue.Drain();
    EXPECT_EQ(log.size(), 3u);
}

TEST(MainThreadQueueTest, AThrowingActionEndsTheDrainAndTheRestStayAheadOfWhatWasPostedSince) {
    MainThreadQueue queue;
    Log log;
    queue.Enqueue([&] {
        queue.Enqueue([&] { log.push_back("posted by the thrower"); });
        throw std::runtime_error("boom");
    });
    queue.Enqueue([&] { log.push_back("after the thrower"); });
    // The exception reaches the caller of Drain. The throwing action is used up, so the second
    // drain does not throw again.
    EXPECT_THROW(queue.Drain(), std::runtime_error);
    EXPECT_TRUE(log.empty());
    queue.Drain();
    EXPECT_THAT(log, ElementsAre("after the thrower", "posted by the thrower"));
}

// Runs of more actions than one storage chunk holds, with the thrower at the edges of a chunk and
// deep inside a later one: what stays queued must keep its order across chunks and drains.
TEST(MainThreadQueueTest, ARestLeftByAThrowerKeepsItsOrderAcrossChunksAndLaterDrains) {
    for (const int thrower : {0, 63, 64, 65, 200}) {
        SCOPED_TRACE(thrower);
        constexpr int kActions = 300;
        MainThreadQueue queue;
        std::vector<int> ran;
        for (int i = 0; i < kActions; ++i) {
            queue.Enqueue([&, i] {
                // With thrower 64 the first drain runs 0 to 63 and stops; the second runs 65 to
                // 299, then -1, posted by the thrower, then -2, posted between the drains.
                if (i == thrower) {
                    queue.Enqueue([&] { ran.push_back(-1); });
                    throw std::runtime_error("boom");
                }
                ran.push_back(i);
            });
        }
        EXPECT_THROW(queue.Drain(), std::runtime_error);
        queue.Enqueue([&] { ran.push_back(-2); });
        queue.Drain();
        std::vector<int> expected;
        for (int i = 0; i < kActions; ++i) {
            if (i != thrower) {
                expected.push_back(i);
            }
        }
        expected.push_back(-1);
        expected.push_back(-2);
        EXPECT_EQ(ran, expected);
        // The same queue is filled again, to show that a drain cut short leaves no stale action
        // behind and that chunks already used take new actions.
        ran.clear();
        for (int i = 0; i < kActions; ++i) {
            queue.Enqueue([&, i] { ran.push_back(i); });
        }
        queue.Drain();
        EXPECT_EQ(ran.size(), static_cast<std::size_t>(kActions));
        EXPECT_EQ(ran.back(), kActions - 1);
    }
}

TEST(MainThreadQueueTest, ActionsAreDestroyedOutsideTheLockWhenRunAndWhenCleared) {
    MainThreadQueue queue;
    Log log;
    // The shared pointer keeps the lambda copyable although the probe is not, and makes the
    // destructor post once however many copies of the action exist.
    queue.Enqueue([probe = std::make_shared<PostsWhenDestroyed>(&queue, &log)] {});
    queue.Drain();
    EXPECT_THAT(log, ElementsAre("posted by a destructor"));
    // Clear destroys this action without running it, but the probe's destructor still posts, and
    // the following Drain runs that post.
    queue.Enqueue([probe = std::make_shared<PostsWhenDestroyed>(&queue, &log)] { FAIL() << "cleared"; });
    queue.Clear();
    queue.Drain();
    EXPECT_THAT(log, ElementsAre("posted by a destructor", "posted by a destructor"));
}

TEST(MainThreadQueueTest, ActionsPostedFromSeveralThreadsAtOnceAllRunInEachThreadsOrder) {
    constexpr int kThreads = 4;
    constexpr int kPerThread = 2000;
    MainThreadQueue queue;
    // These counters need no lock: the producers only post, and the actions that change them run
    // inside Drain on the test thread.
    std::vector<int> next(kThreads, 0);
    int outOfOrder = 0;
    int ran = 0;
    std::vector<std::thread> producers;
    for (int t = 0; t < kThreads; ++t) {
        producers.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i) {
                queue.Enqueue([&, t, i] {
                    outOfOrder += next[t] == i ? 0 : 1;
                    next[t] = i + 1;
                    ++ran;
                });
            }
        });
    }
    // Draining overlaps with posting on purpose. The loop ends once 4 * 2000 = 8000 actions have
    // run, so by then each producer has posted its last one.
    while (ran < kThreads * kPerThread) {
        queue.Drain();
        std::this_thread::yield();
    }
    for (std::thread& producer : producers) {
        producer.join();
    }
    // One more drain after the join would push the count past 8000 if an action had been left in
    // the queue twice.
    queue.Drain();
    EXPECT_EQ(ran, kThreads * kPerThread);
    EXPECT_EQ(outOfOrder, 0);
}

} // namespace
} // namespace Corvane::Utils
