// A start kept on one core: the starting thread and the threads it starts meanwhile run on the
// core it was on, and all of them get their cores back at the release, except a thread that chose
// its own meanwhile. Needs a machine with two cores at least.

#include "StartOnOneCore.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>

namespace {

cpu_set_t Cores() {
    cpu_set_t cores;
    CPU_ZERO(&cores);
    EXPECT_EQ(sched_getaffinity(0, sizeof cores, &cores), 0);
    return cores;
}

void Allow(const cpu_set_t& cores) {
    ASSERT_EQ(sched_setaffinity(0, sizeof cores, &cores), 0);
}

cpu_set_t OnlyCore(int core) {
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(static_cast<unsigned>(core), &one);
    return one;
}

// Another core than `core` among `cores`.
int OtherCore(const cpu_set_t& cores, int core) {
    for (int other = 0; other < CPU_SETSIZE; ++other) {
        if (other != core && CPU_ISSET(static_cast<unsigned>(other), &cores)) {
            return other;
        }
    }
    return -1;
}

// A thread that reports its cores as it starts and again when asked, and keeps running until then.
class Reporter {
public:
    // With `own`, the thread first chooses those cores itself.
    explicit Reporter(const cpu_set_t* own = nullptr)
        : thread_([this, own] {
            if (own != nullptr) {
                Allow(*own);
            }
            started_.set_value(Cores());
            asked_.get_future().wait();
            later_.set_value(Cores());
        }) {
        atStart_ = started_.get_future().get();
    }
    ~Reporter() {
        if (thread_.joinable()) {
            CoresLater();
        }
    }
    Reporter(const Reporter&) = delete;
    Reporter& operator=(const Reporter&) = delete;

    cpu_set_t CoresAtStart() const { return atStart_; }
    cpu_set_t CoresLater() {
        asked_.set_value();
        const cpu_set_t cores = later_.get_future().get();
        thread_.join();
        return cores;
    }

private:
    std::promise<cpu_set_t> started_;
    std::promise<void> asked_;
    std::promise<cpu_set_t> later_;
    cpu_set_t atStart_{};
    std::thread thread_;
};

class StartOnOneCoreTest : public testing::Test {
protected:
    void SetUp() override {
        if (CPU_COUNT(&allowed_) < 2) {
            GTEST_SKIP() << "one core only";
        }
    }
    void TearDown() override { Allow(allowed_); }

    const cpu_set_t allowed_ = Cores();
};

TEST_F(StartOnOneCoreTest, KeepsTheStartAndItsThreadsOnOneCoreUntilReleased) {
    StartOnOneCore start;
    const cpu_set_t kept = Cores();
    ASSERT_EQ(CPU_COUNT(&kept), 1);
    cpu_set_t both;
    CPU_AND(&both, &kept, &allowed_);
    EXPECT_TRUE(CPU_EQUAL(&both, &kept)) << "a core it was allowed";
    Reporter started;
    const cpu_set_t inherited = started.CoresAtStart();
    EXPECT_TRUE(CPU_EQUAL(&inherited, &kept));

    start.Release();
    const cpu_set_t reported = started.CoresLater();
    EXPECT_TRUE(CPU_EQUAL(&reported, &allowed_));
    const cpu_set_t own = Cores();
    EXPECT_TRUE(CPU_EQUAL(&own, &allowed_));
}

TEST_F(StartOnOneCoreTest, GivesTheCoresBackWhenItEnds) {
    {
        const StartOnOneCore start;
        const cpu_set_t kept = Cores();
        ASSERT_EQ(CPU_COUNT(&kept), 1);
    }
    const cpu_set_t own = Cores();
    EXPECT_TRUE(CPU_EQUAL(&own, &allowed_));
}

TEST_F(StartOnOneCoreTest, LeavesAThreadTheCoresItChose) {
    StartOnOneCore start;
    const cpu_set_t kept = Cores();
    int core = 0;
    while (!CPU_ISSET(static_cast<unsigned>(core), &kept)) {
        ++core;
    }
    const cpu_set_t chosen = OnlyCore(OtherCore(allowed_, core));
    Reporter choosing(&chosen);

    start.Release();
    const cpu_set_t reported = choosing.CoresLater();
    EXPECT_TRUE(CPU_EQUAL(&reported, &chosen));
}

TEST_F(StartOnOneCoreTest, ChangesNothingForAStartOnOneCoreAlready) {
    const cpu_set_t one = OnlyCore(OtherCore(allowed_, -1));
    Allow(one);
    {
        const StartOnOneCore start;
        const cpu_set_t during = Cores();
        EXPECT_TRUE(CPU_EQUAL(&during, &one));
    }
    const cpu_set_t after = Cores();
    EXPECT_TRUE(CPU_EQUAL(&after, &one));
}

} // namespace
