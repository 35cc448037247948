// What the program does with its platform choice, on the test's own process environment.

#include "PlatformChoice.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace vexmar;

namespace {

// The environment belongs to the whole process and outlives a test, so clearing it before each one
// removes both what an earlier test set and what the preparation itself wrote.
class DesktopPlatformTest : public testing::Test {
protected:
    void SetUp() override {
        for (const char* name :
             {"QT_QPA_PLATFORM", "XDG_SESSION_TYPE", "WAYLAND_DISPLAY", "DISPLAY"}) {
            unsetenv(name);
        }
    }

    // What the program says on standard error while it prepares, from the path it was started by.
    static std::string Prepare(const char* programPath) {
        testing::internal::CaptureStderr();
        PrepareDesktopPlatform(programPath);
        return testing::internal::GetCapturedStderr();
    }

    static std::string Platform() {
        const char* value = std::getenv("QT_QPA_PLATFORM");
        // A std::string must not be built from a null pointer; the marker also tells an unset
        // variable from one set to nothing.
        return value != nullptr ? value : "(unset)";
    }
};

TEST_F(DesktopPlatformTest, NamesTheInstalledDesktopEntry) {
    Prepare("vexmar");
    // The name is a static property of QGuiApplication, so it can be read without an application
    // object.
    EXPECT_EQ(QGuiApplication::desktopFileName().toStdString(), VEXMAR_APP_ID);
}

TEST_F(DesktopPlatformTest, WaylandWithXWaylandQuietlyRunsOnX11) {
    setenv("WAYLAND_DISPLAY", "wayland-0", 1);
    setenv("DISPLAY", ":0", 1);
    EXPECT_EQ(Prepare("/usr/bin/vexmar"), "");
    EXPECT_EQ(Platform(), "xcb");
}

TEST_F(DesktopPlatformTest, WaylandAloneRunsNativelyAndSaysSoInOneLine) {
    setenv("WAYLAND_DISPLAY", "wayland-0", 1);
    // Compared whole, so a second line would fail; started as /usr/bin/vexmar, the program still
    // signs as plain "vexmar".
    EXPECT_EQ(Prepare("/usr/bin/vexmar"),
              "vexmar: on Wayland the window cannot be kept on top of other windows\n");
    EXPECT_EQ(Platform(), "wayland");
}

TEST_F(DesktopPlatformTest, X11LeavesTheEnvironmentAlone) {
    setenv("DISPLAY", ":0", 1);
    EXPECT_EQ(Prepare("vexmar"), "");
    // Still unset rather than empty or "xcb": with X11 alone the choice of plugin stays with Qt.
    EXPECT_EQ(Platform(), "(unset)");
}

} // namespace
