#include "SpareTimeThread.h"

#include <pthread.h>
#include <system_error>
#include <utility>

namespace {

// Keeps `thread` to `core`, where it may run on others of `cores` too.
void KeepToCore(std::thread& thread, int core, const cpu_set_t& cores) {
    if (core < 0 || CPU_COUNT(&cores) < 2 || !CPU_ISSET(static_cast<unsigned>(core), &cores)) {
        return;
    }
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(static_cast<unsigned>(core), &one);
    pthread_setaffinity_np(thread.native_handle(), sizeof one, &one);
}

} // namespace

SpareTimeThread::SpareTimeThread(std::function<void()> work, CoreLoad load)
    : spareTime_(load == CoreLoad::SomeIdle) {
    if (sched_getaffinity(0, sizeof startCores_, &startCores_) != 0) {
        CPU_ZERO(&startCores_);
    }
    std::promise<void> ending;
    ended_ = ending.get_future();
    std::promise<void> placing;
    try {
        thread_ = std::thread([work = std::move(work), ending = std::move(ending),
                               placed = placing.get_future(), spareTime = spareTime_]() mutable {
            placed.wait();
            if (spareTime) {
                // Refused, the work still runs, only at the start's priority. Granted, the thread
                // would still keep the core for the rest of its time slice (some milliseconds,
                // with the start ready to run), which giving it up at once hands back.
                const sched_param idle{};
                if (pthread_setschedparam(pthread_self(), SCHED_IDLE, &idle) == 0) {
                    sched_yield();
                }
            }
            work();
            ending.set_value();
        });
        // Set here rather than on the thread, so that it comes before the release in Wait(), and
        // while the thread is sure to run yet.
        if (spareTime_) {
            KeepToCore(thread_, sched_getcpu(), startCores_);
        }
        placing.set_value();
    } catch (const std::system_error&) {
        ended_ = {};
    }
}

SpareTimeThread::~SpareTimeThread() {
    if (thread_.joinable()) {
        thread_.join();
    }
}

bool SpareTimeThread::Wait(std::chrono::milliseconds longest) {
    if (!ended_.valid()) {
        return false;
    }
    if (!spareTime_) {
        ended_.wait();
        return true;
    }
    // Set through the thread's handle: should it end just before, the setting falls on this
    // thread, whose cores these are already.
    if (CPU_COUNT(&startCores_) > 1 &&
        ended_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        pthread_setaffinity_np(thread_.native_handle(), sizeof startCores_, &startCores_);
    }
    return ended_.wait_for(longest) == std::future_status::ready;
}
