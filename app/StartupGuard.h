#pragma once
// Where the application object cannot be made (no display can be opened, no platform plugin
// loads), Qt would print several lines and abort with a core dump. Until the application object
// exists, this guard keeps Qt's messages back and turns a fatal one into a single line on
// standard error and an exit with code 1.

class StartupGuard {
public:
    explicit StartupGuard(const char* programPath);
    ~StartupGuard();
    StartupGuard(const StartupGuard&) = delete;
    StartupGuard& operator=(const StartupGuard&) = delete;

    // From here on Qt's messages take their usual way again.
    void ApplicationStarted();
};
