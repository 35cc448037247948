#pragma once
// Whether the machine has a core to spare at this moment, by the count of threads ready to run
// across the system that /proc/loadavg gives ("0.52 0.58 0.59 3/467 12345": three, the reader
// among them) against the cores this thread may run on.

#include <optional>
#include <string_view>

enum class CoreLoad { SomeIdle, AllBusy };

// The threads ready to run, from the text of /proc/loadavg; nothing if it does not hold the count.
std::optional<int> ReadyToRun(std::string_view loadAverage);

// Where this cannot be learnt, some are taken to be idle, as on a desktop they mostly are.
CoreLoad CoreLoadNow();
