#pragma once
// Fontconfig reads its configuration and its font caches at the first font lookup, about a third
// of all the work before the main window is mapped. None of it needs the display, so it is begun
// on a thread of its own before the application object is made, while Qt loads its platform and
// connects to the display, and the windows wait for it before their first font. Fontconfig takes
// the configuration that is loaded first, and Qt's own start of it then finds it ready. The
// thread's core is free again long before Qt has connected, so a program may give it work of its
// own with fontconfig to do after loading it (as finding its font: FamilyMeasures.h).

#include <functional>
#include <thread>

class FontconfigWarmUp {
public:
    // `afterLoading` runs on the thread once fontconfig has loaded; it does not run where
    // fontconfig is not loaded or no thread can be started.
    explicit FontconfigWarmUp(std::function<void()> afterLoading = {});
    ~FontconfigWarmUp();
    FontconfigWarmUp(const FontconfigWarmUp&) = delete;
    FontconfigWarmUp& operator=(const FontconfigWarmUp&) = delete;

    // Returns once fontconfig is ready and `afterLoading` has run; call before the first font is
    // looked up.
    void Wait();

private:
    std::thread thread_;
};
