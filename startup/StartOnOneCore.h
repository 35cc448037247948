#pragma once
// A helper thread that works while a program starts is best kept on the starting thread's core.
// On a core of its own it runs truly beside it, but then every change the starting thread makes
// to their shared address space (each library Qt loads is mapped, protected and partly unmapped)
// has to be flushed from the other core too, by an interrupt that in a virtual machine is a trip
// through the hypervisor; measured, that cost as much as the overlap gained. On one core the
// helper runs while the starting thread waits for the display, and no other core holds anything
// to flush.
//
// Made on the starting thread, it keeps that thread on the core it is running on, and threads
// started meanwhile inherit that. Release() gives every thread of the process that is still kept
// there the cores it was allowed before. Where the thread may run on one core only already, or its
// cores or the current one cannot be learnt, nothing is changed.

#include <sched.h>
#include <sys/types.h>

class StartOnOneCore {
public:
    StartOnOneCore();
    ~StartOnOneCore();
    StartOnOneCore(const StartOnOneCore&) = delete;
    StartOnOneCore& operator=(const StartOnOneCore&) = delete;

    void Release();

private:
    cpu_set_t allowed_{};
    cpu_set_t kept_{};
    pid_t starter_ = 0;
    bool keeping_ = false;
};
