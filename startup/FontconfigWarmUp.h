#pragma once
// Fontconfig reads its configuration and its font caches at the first font lookup, about a third
// of all the work before the main window is mapped. None of it needs the display, so it is begun
// on a thread of its own before the application object is made, while Qt loads its platform and
// connects to the display, and the windows wait for it before their first font. Fontconfig takes
// the configuration that is loaded first, and Qt's own start of it then finds it ready. The
// thread works in the time Qt waits for the display (SpareTimeThread.h), with room for work of a
// program's own with fontconfig to follow the loading there (as finding its font:
// FamilyMeasures.h).

#include "SpareTimeThread.h"

#include <functional>
#include <optional>

class FontconfigWarmUp {
public:
    // `afterLoading` runs on the thread once fontconfig has loaded; it does not run where
    // fontconfig is not loaded or no thread can be started. Whatever it leaves for the program
    // must be published by it, as the program may have gone on without it (Wait()).
    explicit FontconfigWarmUp(std::function<void()> afterLoading = {});

    // Returns once fontconfig is ready and `afterLoading` has run, or after a short while if the
    // thread has found no idle core; call before the first font is looked up.
    void Wait();

private:
    std::optional<SpareTimeThread> thread_;
};
