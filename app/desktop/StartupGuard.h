#pragma once
// Where the program cannot start (no platform plugin, no display or compositor to connect to, no
// screen), Qt and the libraries below it print several lines, some of them blaming the
// installation, and Qt then aborts with a core dump. Until the main window is shown, this guard
// holds back everything written to standard error and Qt's messages; a failure in that time
// becomes a single line on standard error naming its cause, and an exit with code 1. A start that
// succeeds gets what was held back written out after all, and so does one that crashes (or ends
// in a sanitizer's report) before its main window is shown.

namespace vexmar {

class StartupGuard {
public:
    explicit StartupGuard(const char* programPath);
    ~StartupGuard();
    StartupGuard(const StartupGuard&) = delete;
    StartupGuard& operator=(const StartupGuard&) = delete;

    // Once the application object exists: a display platform without a screen ends the start
    // here, before a window would abort it.
    void RequireScreen();

    // Once the main window is shown: what was held back goes out, and Qt's messages take their
    // usual way again.
    void Started();
};

} // namespace vexmar
