/*
 * Narrows the calling thread to the core it is on and later undoes that thread by thread, walking
 * /proc/self/task. The constructor stores the old set, the one-core set and the thread's id;
 * Release() restores a thread only while its set still equals the one-core set. The destructor
 * releases too, so an earlier call merely brings that forward.
 */
#include "StartOnOneCore.h"

#include <cstdlib>
#include <dirent.h>
#include <memory>
#include <unistd.h>

namespace {

struct CloseDirectory {
    void operator()(DIR* directory) const { closedir(directory); }
};

bool IsKept(pid_t thread, const cpu_set_t& kept) {
    cpu_set_t cores;
    // A failed query counts as not kept, so a thread that ended after it was listed is passed
    // over.
    return sched_getaffinity(thread, sizeof cores, &cores) == 0 && CPU_EQUAL(&cores, &kept);
}

// Threads that set their own cores meanwhile keep them.
void GiveBack(pid_t thread, const cpu_set_t& kept, const cpu_set_t& allowed) {
    if (IsKept(thread, kept)) {
        sched_setaffinity(thread, sizeof allowed, &allowed);
    }
}

} // namespace

StartOnOneCore::StartOnOneCore() {
    const int core = sched_getcpu();
    if (core < 0 || sched_getaffinity(0, sizeof allowed_, &allowed_) != 0 ||
        CPU_COUNT(&allowed_) < 2 || !CPU_ISSET(static_cast<unsigned>(core), &allowed_)) {
        return;
    }
    CPU_SET(static_cast<unsigned>(core), &kept_);
    starter_ = gettid();
    keeping_ = sched_setaffinity(0, sizeof kept_, &kept_) == 0;
}

StartOnOneCore::~StartOnOneCore() {
    Release();
}

void StartOnOneCore::Release() {
    if (!keeping_) {
        return;
    }
    // Cleared first, so the destructor does nothing after an explicit release.
    keeping_ = false;
    // Done before the directory is opened, so the starter gets its cores back even if the listing
    // fails.
    GiveBack(starter_, kept_, allowed_);
    const std::unique_ptr<DIR, CloseDirectory> threads(opendir("/proc/self/task"));
    if (!threads) {
        return;
    }
    while (const dirent* entry = readdir(threads.get())) {
        char* end = nullptr;
        const long thread = std::strtol(entry->d_name, &end, 10);
        // Takes only names that are numbers to their last character: "." and ".." leave end at the
        // start of the name and are skipped.
        if (end != entry->d_name && *end == '\0' && thread != starter_) {
            GiveBack(static_cast<pid_t>(thread), kept_, allowed_);
        }
    }
}
