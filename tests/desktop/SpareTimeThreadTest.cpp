// Work in the start's spare time: it runs at the idle priority on the starting thread's core, the
// start waits for it a bounded time only, and after the wait the work may go to any core.

#include "SpareTimeThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <pthread.h>

namespace {

using namespace std::chrono_literals;

cpu_set_t Cores() {
    cpu_set_t cores;
    CPU_ZERO(&cores);
    EXPECT_EQ(sched_getaffinity(0, sizeof cores, &cores), 0);
    return cores;
}

struct Seen {
    int policy = -1;
    cpu_set_t cores{};
};

Seen SeenHere() {
    Seen seen;
    sched_param parameters{};
    pthread_getschedparam(pthread_self(), &seen.policy, &parameters);
    seen.cores = Cores();
    return seen;
}

TEST(SpareTimeThreadTest, WorksAtIdlePriorityOnTheStartersCore) {
    const cpu_set_t allowed = Cores();
    std::promise<Seen> during;
    cpu_set_t starter{};
    Seen seen;
    {
        SpareTimeThread spare([&] { during.set_value(SeenHere()); });
        starter = Cores();
        // The work runs while the starter waits, on the core it is kept on.
        seen = during.get_future().get();
        EXPECT_TRUE(spare.Wait(10s));
    }
    EXPECT_EQ(seen.policy, SCHED_IDLE);
    if (CPU_COUNT(&allowed) > 1) {
        EXPECT_EQ(CPU_COUNT(&starter), 1);
        EXPECT_TRUE(CPU_EQUAL(&seen.cores, &starter));
    }
    const cpu_set_t after = Cores();
    EXPECT_TRUE(CPU_EQUAL(&after, &allowed));
}

TEST(SpareTimeThreadTest, StopsWaitingForWorkHeldBackAndLetsItGoAnywhere) {
    const cpu_set_t allowed = Cores();
    std::promise<void> release;
    std::promise<Seen> afterWait;
    std::atomic<bool> ended{false};
    {
        SpareTimeThread spare([&] {
            release.get_future().wait();
            afterWait.set_value(SeenHere());
            ended = true;
        });
        const auto waitStart = std::chrono::steady_clock::now();
        EXPECT_FALSE(spare.Wait(50ms));
        EXPECT_GE(std::chrono::steady_clock::now() - waitStart, 50ms);
        EXPECT_FALSE(ended);
        release.set_value();
    }
    EXPECT_TRUE(ended) << "the end waits for the work";
    const Seen seen = afterWait.get_future().get();
    EXPECT_TRUE(CPU_EQUAL(&seen.cores, &allowed));
}

TEST(SpareTimeThreadTest, WaitsForWorkThatEndsInTime) {
    std::atomic<int> done{0};
    SpareTimeThread spare([&] { done = 1; });
    EXPECT_TRUE(spare.Wait(10s));
    EXPECT_EQ(done, 1);
}

} // namespace
