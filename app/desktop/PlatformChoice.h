#pragma once
// Stay-on-top needs a window manager that takes orders from the program. Wayland compositors
// give clients no such say, so in a Wayland session the program runs on X11 through XWayland
// where it can; only on Wayland alone does it run natively, and it says once that its window
// cannot be kept on top there. A platform the user chose with QT_QPA_PLATFORM is kept.

#include <string>

namespace vexmar {

// The environment variables the choice depends on; an empty text is an unset variable.
struct PlatformEnvironment {
    std::string qpaPlatform;    // QT_QPA_PLATFORM
    std::string sessionType;    // XDG_SESSION_TYPE
    std::string waylandDisplay; // WAYLAND_DISPLAY
    std::string x11Display;     // DISPLAY
};

struct PlatformChoice {
    std::string platform; // for QT_QPA_PLATFORM; empty leaves it as it is
    bool cannotStayOnTop = false;

    bool operator==(const PlatformChoice&) const = default;
};

PlatformChoice ChoosePlatform(const PlatformEnvironment& environment);

// Reads the process environment, sets the platform it chooses, and names the desktop entry the
// windows belong to (the Wayland app id, and how docks find the icon). Call before the
// application object is made.
void PrepareDesktopPlatform(const char* programPath);

} // namespace vexmar
