#pragma once
// Work for the start of a program, done in the time the starting thread leaves its core idle
// while it waits (for the display, mostly). The work's thread shares that core (StartOnOneCore.h)
// at the idle priority, which takes the core only when nothing else wants it: at the starting
// thread's own priority it took its fair half of the core, and held the start back by about as
// much as it saved.
//
// Where every core is busy already, the work would wait for good at that priority, and the
// starting thread, kept on one core, could not move to one that comes free: there the work runs
// as a thread of its own at the usual priority, wherever the system puts it. At the idle priority
// the start waits for the work a bounded time only, as the cores may fill meanwhile; the work
// then ends when it can, and the program goes on without counting on it.

#include "CoreLoad.h"
#include "StartOnOneCore.h"

#include <chrono>
#include <functional>
#include <future>
#include <optional>
#include <thread>

class SpareTimeThread {
public:
    // `load` as CoreLoadNow() gives it, before the start. Where no thread can be started, the work
    // is not done.
    SpareTimeThread(std::function<void()> work, CoreLoad load);
    // Waits for the work to end.
    ~SpareTimeThread();
    SpareTimeThread(const SpareTimeThread&) = delete;
    SpareTimeThread& operator=(const SpareTimeThread&) = delete;

    // Lets the work run on any core from now on, and waits until it has ended or, where it runs
    // at the idle priority, `longest` has passed; whether it has ended. Called on the starting
    // thread.
    bool Wait(std::chrono::milliseconds longest);

private:
    bool spareTime_;
    std::optional<StartOnOneCore> core_;
    std::future<void> ended_;
    std::thread thread_;
};
