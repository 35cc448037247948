#pragma once
// Work for the start of a program, done in the time the starting thread leaves its core idle
// while it waits (for the display, mostly). The work's thread keeps to the core the start is on,
// at the idle priority, which takes the core only when nothing else wants it. On a core of its
// own, every change the start made to their shared address space (each library Qt loads is
// mapped, protected and partly unmapped) had to be flushed from that core too, by an interrupt
// that in a virtual machine is a trip through the hypervisor; at the start's own priority it took
// its fair half of the core. Either way it held the start back by about as much as it saved. The
// start itself, and the threads it starts, may run anywhere as before.
//
// Where every core is busy already, the work would wait for good at the idle priority: there it
// runs as an ordinary thread, wherever the system puts it. At the idle priority the start waits
// for the work a bounded time only, as the cores may fill meanwhile; the work then ends when it
// can, and the program goes on without counting on it.

#include "CoreLoad.h"

#include <chrono>
#include <functional>
#include <future>
#include <sched.h>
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

    // Lets the work run on any of the start's cores from now on, and waits until it has ended or,
    // where it runs at the idle priority, `longest` has passed; whether it has ended. Called on the
    // starting thread.
    bool Wait(std::chrono::milliseconds longest);

private:
    bool spareTime_;
    cpu_set_t startCores_{};
    std::future<void> ended_;
    std::thread thread_;
};
