#pragma once
// Work for the start of a program, done in the time the starting thread leaves its core idle
// while it waits (for the display, mostly). The work's thread shares that core (StartOnOneCore.h)
// at the idle priority, which takes the core only when nothing else wants it: at the starting
// thread's own priority it took its fair half of the core, and held the start back by about as
// much as it saved.
//
// At that priority the work may wait for good on a machine whose every core is busy, so the start
// waits for it a bounded time only; the work then ends when it can, and the program goes on
// without counting on it.

#include "StartOnOneCore.h"

#include <chrono>
#include <functional>
#include <future>
#include <optional>
#include <thread>

class SpareTimeThread {
public:
    // Where no thread can be started, the work is not done.
    explicit SpareTimeThread(std::function<void()> work);
    // Waits for the work to end.
    ~SpareTimeThread();
    SpareTimeThread(const SpareTimeThread&) = delete;
    SpareTimeThread& operator=(const SpareTimeThread&) = delete;

    // Lets the work run on any core from now on, and waits until it has ended or `longest` has
    // passed; whether it has ended. Called on the starting thread.
    bool Wait(std::chrono::milliseconds longest);

private:
    std::optional<StartOnOneCore> core_;
    std::future<void> ended_;
    std::thread thread_;
};
