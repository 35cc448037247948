#include "SpareTimeThread.h"

#include <pthread.h>
#include <system_error>
#include <utility>

SpareTimeThread::SpareTimeThread(std::function<void()> work, CoreLoad load)
    : spareTime_(load == CoreLoad::SomeIdle) {
    if (spareTime_) {
        core_.emplace();
    }
    std::promise<void> ending;
    ended_ = ending.get_future();
    try {
        thread_ = std::thread(
            [work = std::move(work), ending = std::move(ending), spareTime = spareTime_]() mutable {
                // Refused, the work still runs, only at the starting thread's priority. Granted,
                // the thread would still keep the core for the rest of its time slice (some
                // milliseconds, with the starting thread ready to run), which giving it up at
                // once hands back.
                const sched_param idle{};
                if (spareTime && pthread_setschedparam(pthread_self(), SCHED_IDLE, &idle) == 0) {
                    sched_yield();
                }
                work();
                ending.set_value();
            });
    } catch (const std::system_error&) {
        core_.reset();
        ended_ = {};
    }
}

SpareTimeThread::~SpareTimeThread() {
    core_.reset();
    if (thread_.joinable()) {
        thread_.join();
    }
}

bool SpareTimeThread::Wait(std::chrono::milliseconds longest) {
    if (!ended_.valid()) {
        return false;
    }
    core_.reset();
    if (!spareTime_) {
        ended_.wait();
        return true;
    }
    return ended_.wait_for(longest) == std::future_status::ready;
}
