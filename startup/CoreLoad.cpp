/*
 * Compares the system's count of runnable threads with the number of cores in this thread's
 * affinity mask; a failed call or unreadable text ends as SomeIdle.
 */
#include "CoreLoad.h"

#include <charconv>
#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

std::optional<int> ReadyToRun(std::string_view loadAverage) {
    // The fourth of its fields, before the slash.
    std::size_t at = 0;
    // For "0.52 0.58 0.59 3/467 12345" the position moves to 5, 10 and then 15, where the 3 is
    // parsed.
    for (int field = 0; field < 3; ++field) {
        at = loadAverage.find(' ', at);
        if (at == std::string_view::npos) {
            return std::nullopt;
        }
        ++at;
    }
    int ready = 0;
    const char* end = loadAverage.data() + loadAverage.size();
    const auto [next, error] = std::from_chars(loadAverage.data() + at, end, ready);
    // The end is tested before next is dereferenced, as the text has no terminator.
    if (error != std::errc{} || next == end || *next != '/' || ready < 1) {
        return std::nullopt;
    }
    return ready;
}

CoreLoad CoreLoadNow() {
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) {
        return CoreLoad::SomeIdle;
    }
    const int file = open("/proc/loadavg", O_RDONLY | O_CLOEXEC);
    if (file < 0) {
        return CoreLoad::SomeIdle;
    }
    char text[128];
    const ssize_t length = read(file, text, sizeof text);
    close(file);
    if (length <= 0) {
        return CoreLoad::SomeIdle;
    }
    const std::optional<int> ready =
        ReadyToRun(std::string_view(text, static_cast<std::size_t>(length)));
    // The reader counts itself: with 4 cores, it and three others make AllBusy.
    return ready && *ready >= CPU_COUNT(&allowed) ? CoreLoad::AllBusy : CoreLoad::SomeIdle;
}
