/*
 * Checks the platform decision by itself: each row hands ChoosePlatform four values directly and
 * compares the whole result, so no row sets a variable of the process. The rows cover X11, Wayland
 * with and without an X display, and a platform the user has already named.
 */
#include "PlatformChoice.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace vexmar;

namespace {

struct Case {
    const char* name;
    // Filled by position from four strings, so two swapped values would still compile and quietly
    // test another case.
    PlatformEnvironment environment;
    // First the platform to ask for, empty where the setting is left as it is, then whether the
    // user is told about Wayland. With only WAYLAND_DISPLAY set the result is {"wayland", true};
    // adding DISPLAY ":0" makes it {"xcb", false}. For a user's list the first entry counts:
    // "wayland-egl;xcb" gives {"", true}, "xcb;wayland" gives {"", false}.
    PlatformChoice expected;
};

std::ostream& operator<<(std::ostream& out, const Case& row) {
    return out << row.name;
}

class PlatformChoiceTest : public testing::TestWithParam<Case> {};

TEST_P(PlatformChoiceTest, Decides) {
    EXPECT_EQ(ChoosePlatform(GetParam().environment), GetParam().expected);
}

// Fields: QT_QPA_PLATFORM, XDG_SESSION_TYPE, WAYLAND_DISPLAY, DISPLAY.
INSTANTIATE_TEST_SUITE_P(
    Environments, PlatformChoiceTest,
    testing::Values(
        Case{"x11_session_is_left_to_qt", {"", "x11", "", ":0"}, {"", false}},
        Case{"no_display_at_all_is_left_to_the_start_up_failure", {"", "", "", ""}, {"", false}},
        Case{"remote_x11_from_a_text_console", {"", "tty", "", "localhost:10.0"}, {"", false}},
        Case{"wayland_session_with_xwayland_goes_to_x11",
             {"", "wayland", "wayland-0", ":0"},
             {"xcb", false}},
        Case{"wayland_display_with_xwayland_but_no_session_type",
             {"", "", "wayland-1", ":1"},
             {"xcb", false}},
        Case{"wayland_session_type_alone_with_xwayland", {"", "wayland", "", ":0"}, {"xcb", false}},
        Case{
            "x11_session_with_a_nested_compositor", {"", "x11", "wayland-0", ":0"}, {"xcb", false}},
        // Qt's default would try X11 here and fail, so native Wayland is asked for outright.
        Case{"wayland_alone_runs_natively_and_says_so",
             {"", "", "wayland-0", ""},
             {"wayland", true}},
        Case{"wayland_session_alone", {"", "wayland", "wayland-0", ""}, {"wayland", true}},
        Case{"user_choice_of_x11_is_kept", {"xcb", "wayland", "wayland-0", ""}, {"", false}},
        Case{"user_choice_of_wayland_is_kept_and_said",
             {"wayland", "wayland", "wayland-0", ":0"},
             {"", true}},
        Case{"user_list_starting_with_wayland", {"wayland-egl;xcb", "", "", ":0"}, {"", true}},
        Case{"user_list_ending_with_wayland", {"xcb;wayland", "", "wayland-0", ""}, {"", false}},
        Case{"offscreen_is_kept_quietly", {"offscreen", "wayland", "wayland-0", ""}, {"", false}}),
    [](const testing::TestParamInfo<Case>& row) { return std::string(row.param.name); });

} // namespace
