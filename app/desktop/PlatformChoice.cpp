/*
 * Settles which Qt platform the program runs on, from four environment variables, and writes the
 * choice back into the environment, where Qt looks for it as the application object is made.
 * ChoosePlatform decides from its argument alone; PrepareDesktopPlatform feeds it the real
 * variables and carries out the answer.
 */
#include "PlatformChoice.h"

#include <QGuiApplication>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace vexmar {
namespace {

// Qt tries the platforms of a list such as "wayland;xcb" in order.
bool NamesWaylandFirst(const std::string& platforms) {
    // A prefix test: "wayland-egl" and "wayland;xcb" count, "xcb;wayland" does not.
    return platforms.starts_with("wayland");
}

// A std::string cannot be made from the null that getenv gives for an unset variable.
std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

} // namespace

PlatformChoice ChoosePlatform(const PlatformEnvironment& environment) {
    if (!environment.qpaPlatform.empty()) {
        return {"", NamesWaylandFirst(environment.qpaPlatform)};
    }
    // Qt itself goes to Wayland when the session type says so, even without WAYLAND_DISPLAY.
    const bool wayland =
        !environment.waylandDisplay.empty() || environment.sessionType == "wayland";
    if (!wayland) {
        return {"", false};
    }
    // With WAYLAND_DISPLAY=wayland-0 and DISPLAY=:0 the answer is xcb; with DISPLAY empty it is
    // wayland.
    if (!environment.x11Display.empty()) {
        return {"xcb", false};
    }
    return {"wayland", true};
}

void PrepareDesktopPlatform(const char* programPath) {
    const PlatformChoice choice =
        ChoosePlatform({Variable("QT_QPA_PLATFORM"), Variable("XDG_SESSION_TYPE"),
                        Variable("WAYLAND_DISPLAY"), Variable("DISPLAY")});
    if (!choice.platform.empty()) {
        qputenv("QT_QPA_PLATFORM", choice.platform.c_str());
    }
    if (choice.cannotStayOnTop) {
        const char* slash = std::strrchr(programPath, '/');
        std::fprintf(stderr, "%s: on Wayland the window cannot be kept on top of other windows\n",
                     slash != nullptr ? slash + 1 : programPath);
    }
    QGuiApplication::setDesktopFileName(QStringLiteral(VEXMAR_APP_ID));
}

} // namespace vexmar
