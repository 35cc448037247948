// Work in the start's spare time: with a core idle it runs at the idle priority, kept to one core
// while the start may run on all of its own, the start waits for it a bounded time only, and after
// the wait the work may go to any of the start's cores; with every core busy it runs as an
// ordinary thread, waited for to its end. And the count of threads ready to run that tells the two
// apart.

#include "SpareTimeThread.h"
#include "CoreLoad.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <optional>
#include <pthread.h>
#include <string_view>
#include <thread>

namespace {

using namespace std::chrono_literals;

cpu_set_t AllowedCores() {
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
    seen.cores = AllowedCores();
    return seen;
}

TEST(SpareTimeThreadTest, WithACoreIdleWorksAtIdlePriorityKeptToOneOfTheStartsCores) {
    const cpu_set_t allowed = AllowedCores();
    std::promise<Seen> during;
    cpu_set_t starter{};
    Seen seen;
    {
        SpareTimeThread spare([&] { during.set_value(SeenHere()); }, CoreLoad::SomeIdle);
        starter = AllowedCores();
        // The work runs while the start waits.
        seen = during.get_future().get();
        EXPECT_TRUE(spare.Wait(10s));
    }
    EXPECT_EQ(seen.policy, SCHED_IDLE);
    EXPECT_TRUE(CPU_EQUAL(&starter, &allowed));
    if (CPU_COUNT(&allowed) > 1) {
        EXPECT_EQ(CPU_COUNT(&seen.cores), 1);
        cpu_set_t among;
        CPU_AND(&among, &seen.cores, &allowed);
        EXPECT_TRUE(CPU_EQUAL(&among, &seen.cores));
    }
    const cpu_set_t after = AllowedCores();
    EXPECT_TRUE(CPU_EQUAL(&after, &allowed));
}

TEST(SpareTimeThreadTest, WithACoreIdleStopsWaitingForWorkHeldBackAndLetsItGoAnywhere) {
    const cpu_set_t allowed = AllowedCores();
    std::promise<void> release;
    std::promise<Seen> afterWait;
    std::atomic<bool> ended{false};
    {
        SpareTimeThread spare(
            [&] {
                release.get_future().wait();
                afterWait.set_value(SeenHere());
                ended = true;
            },
            CoreLoad::SomeIdle);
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

TEST(SpareTimeThreadTest, WithEveryCoreBusyWorksAsAnOrdinaryThreadWaitedForToItsEnd) {
    const cpu_set_t allowed = AllowedCores();
    std::promise<Seen> during;
    std::atomic<bool> ended{false};
    SpareTimeThread spare(
        [&] {
            during.set_value(SeenHere());
            std::this_thread::sleep_for(100ms);
            ended = true;
        },
        CoreLoad::AllBusy);
    const cpu_set_t starter = AllowedCores();
    EXPECT_TRUE(CPU_EQUAL(&starter, &allowed));
    EXPECT_TRUE(spare.Wait(1ms));
    EXPECT_TRUE(ended);
    const Seen seen = during.get_future().get();
    EXPECT_EQ(seen.policy, SCHED_OTHER);
    EXPECT_TRUE(CPU_EQUAL(&seen.cores, &allowed));
}

TEST(CoreLoadTest, ReadsTheThreadsReadyToRun) {
    const struct {
        std::string_view text;
        std::optional<int> ready;
    } cases[] = {
        {"0.52 0.58 0.59 3/467 12345\n", 3},
        {"15.00 14.20 9.01 17/1203 99", 17},
        {"0.00 0.00 0.00 1/80", 1},
        {"0.00 0.00 0.00 0/80 7", std::nullopt},
        {"0.00 0.00 0.00 /80 7", std::nullopt},
        {"0.00 0.00 0.00 3 80 7", std::nullopt},
        {"0.00 0.00 0.00 3", std::nullopt},
        {"0.00 0.00 3/80", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(ReadyToRun(each.text), each.ready) << each.text;
    }
}

} // namespace
