// Starts a program and reports how long it took until its first top-level window was mapped,
// and, once it has been stopped, the peak resident memory it used:
//
//   startup_probe PROGRAM [ARGUMENT...]   prints "<milliseconds> <peak RSS in KiB>"
//
// Works through the X server of $DISPLAY: new top-level windows show up as children of the
// root, and each is watched until it is mapped (by the window manager, under a frame).

#include <xcb/xcb.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

struct Free {
    void operator()(void* pointer) const { std::free(pointer); }
};

void Watch(xcb_connection_t* connection, xcb_window_t window, uint32_t events) {
    xcb_change_window_attributes(connection, window, XCB_CW_EVENT_MASK, &events);
}

bool IsMapped(xcb_connection_t* connection, xcb_window_t window) {
    std::unique_ptr<xcb_get_window_attributes_reply_t, Free> attributes(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window),
                                        nullptr));
    return attributes && attributes->map_state != XCB_MAP_STATE_UNMAPPED;
}

// Waits for the first window created under the root to be mapped.
bool WaitForFirstMap(xcb_connection_t* connection, xcb_window_t root) {
    while (std::unique_ptr<xcb_generic_event_t, Free> event{xcb_wait_for_event(connection)}) {
        const auto type = event->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            const xcb_window_t window =
                reinterpret_cast<xcb_create_notify_event_t*>(event.get())->window;
            Watch(connection, window, XCB_EVENT_MASK_STRUCTURE_NOTIFY);
            // It may have been mapped before the watch took effect.
            if (IsMapped(connection, window)) {
                return true;
            }
        } else if (type == XCB_MAP_NOTIFY &&
                   reinterpret_cast<xcb_map_notify_event_t*>(event.get())->window != root) {
            return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PROGRAM [ARGUMENT...]\n", argv[0]);
        return 2;
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) != 0) {
        std::fprintf(stderr, "%s: cannot open the display\n", argv[0]);
        return 2;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    Watch(connection, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY);
    xcb_flush(connection);

    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    const bool mapped = WaitForFirstMap(connection, root);
    const double milliseconds =
        std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    // Let it paint its first frame, so the memory it needs to be seen is counted.
    usleep(300'000);
    kill(child, SIGTERM);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    xcb_disconnect(connection);
    if (!mapped) {
        std::fprintf(stderr, "%s: no window was mapped\n", argv[0]);
        return 1;
    }
    std::printf("%.1f %ld\n", milliseconds, usage.ru_maxrss);
    return 0;
}
