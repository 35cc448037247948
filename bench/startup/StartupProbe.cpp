// Starts a program and reports how long it took until its first window was mapped and until
// that window was first painted, and, once the program has been stopped, the peak resident
// memory it used:
//
//   startup_probe PROGRAM [ARGUMENT...]
//       prints "<ms to map> <ms to first paint> <peak RSS in KiB>"
//
// Works through the X server of $DISPLAY: every new window under the root is watched, for its
// mapping and, with the DAMAGE extension, for the first drawing into it. Only windows that carry
// the program's process id (_NET_WM_PID) count, so the window manager's frames do not.
//
// With STARTUP_PROBE_TITLE set, the paint counted is the first one after the window's title
// (_NET_WM_NAME) has come to contain that text: a program that fills its window after showing
// it says so in its title.

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

struct Free {
    void operator()(void* pointer) const { std::free(pointer); }
};
template <typename T> using Reply = std::unique_ptr<T, Free>;

struct Session {
    xcb_connection_t* connection;
    xcb_window_t root;
    xcb_atom_t pidAtom;
    xcb_atom_t titleAtom;
    const char* title; // the text the title is to contain, or null
    uint8_t damageEvent;
    pid_t program;
};

void Watch(const Session& session, xcb_window_t window, uint32_t events) {
    xcb_change_window_attributes(session.connection, window, XCB_CW_EVENT_MASK, &events);
}

bool IsMapped(const Session& session, xcb_window_t window) {
    const Reply<xcb_get_window_attributes_reply_t> attributes(xcb_get_window_attributes_reply(
        session.connection, xcb_get_window_attributes(session.connection, window), nullptr));
    return attributes && attributes->map_state != XCB_MAP_STATE_UNMAPPED;
}

bool IsProgramWindow(const Session& session, xcb_window_t window) {
    const Reply<xcb_get_property_reply_t> property(xcb_get_property_reply(
        session.connection,
        xcb_get_property(session.connection, 0, window, session.pidAtom, XCB_ATOM_CARDINAL, 0, 1),
        nullptr));
    if (!property || xcb_get_property_value_length(property.get()) != 4) {
        return false;
    }
    uint32_t pid = 0;
    std::memcpy(&pid, xcb_get_property_value(property.get()), sizeof pid);
    return pid == static_cast<uint32_t>(session.program);
}

bool HasTitle(const Session& session, xcb_window_t window) {
    if (session.title == nullptr) {
        return true;
    }
    const Reply<xcb_get_property_reply_t> property(
        xcb_get_property_reply(session.connection,
                               xcb_get_property(session.connection, 0, window, session.titleAtom,
                                                XCB_GET_PROPERTY_TYPE_ANY, 0, 256),
                               nullptr));
    if (!property) {
        return false;
    }
    const std::string title(
        static_cast<const char*>(xcb_get_property_value(property.get())),
        static_cast<std::size_t>(xcb_get_property_value_length(property.get())));
    return title.find(session.title) != std::string::npos;
}

// The next event, or nothing once the deadline has passed.
Reply<xcb_generic_event_t> NextEvent(xcb_connection_t* connection, Clock::time_point deadline) {
    while (true) {
        if (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            return Reply<xcb_generic_event_t>(event);
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd descriptor{xcb_get_file_descriptor(connection), POLLIN, 0};
        if (left.count() <= 0 || poll(&descriptor, 1, static_cast<int>(left.count())) <= 0 ||
            xcb_connection_has_error(connection) != 0) {
            return nullptr;
        }
    }
}

struct Times {
    std::optional<Clock::time_point> mapped;
    std::optional<Clock::time_point> painted;
};

// Waits for the program's first window to be mapped and then drawn into.
Times WaitForFirstPaint(const Session& session, Clock::time_point deadline) {
    Times times;
    xcb_window_t mapped = XCB_NONE;
    bool titled = false;
    const auto noteMapped = [&](xcb_window_t window) {
        if (!times.mapped && IsProgramWindow(session, window)) {
            times.mapped = Clock::now();
            mapped = window;
            if (session.title != nullptr) {
                Watch(session, window,
                      XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE);
            }
            titled = HasTitle(session, window);
        }
    };
    while (!times.painted) {
        const Reply<xcb_generic_event_t> event = NextEvent(session.connection, deadline);
        if (!event) {
            break;
        }
        const auto type = event->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            const xcb_window_t window =
                reinterpret_cast<xcb_create_notify_event_t*>(event.get())->window;
            Watch(session, window, XCB_EVENT_MASK_STRUCTURE_NOTIFY);
            // Watching every window from its creation on, so that no drawing is missed.
            xcb_damage_create(session.connection, xcb_generate_id(session.connection), window,
                              XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
            // It may have been mapped before the watch took effect.
            if (IsMapped(session, window)) {
                noteMapped(window);
            }
        } else if (type == XCB_MAP_NOTIFY) {
            noteMapped(reinterpret_cast<xcb_map_notify_event_t*>(event.get())->window);
        } else if (type == XCB_PROPERTY_NOTIFY && times.mapped && !titled) {
            const auto* change = reinterpret_cast<xcb_property_notify_event_t*>(event.get());
            titled = change->window == mapped && change->atom == session.titleAtom &&
                     HasTitle(session, mapped);
        } else if (type == session.damageEvent + XCB_DAMAGE_NOTIFY && times.mapped) {
            const auto* damage = reinterpret_cast<xcb_damage_notify_event_t*>(event.get());
            if (damage->drawable != mapped) {
                continue;
            }
            if (titled) {
                times.painted = Clock::now();
            } else {
                // Reported again only once what was reported is taken away.
                xcb_damage_subtract(session.connection, damage->damage, XCB_NONE, XCB_NONE);
                xcb_flush(session.connection);
            }
        }
    }
    return times;
}

double Milliseconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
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
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(connection, &xcb_damage_id);
    if (damage == nullptr || damage->present == 0) {
        std::fprintf(stderr, "%s: the display has no DAMAGE extension\n", argv[0]);
        return 2;
    }
    Reply<xcb_damage_query_version_reply_t>(xcb_damage_query_version_reply(
        connection, xcb_damage_query_version(connection, 1, 1), nullptr));
    const char pidName[] = "_NET_WM_PID";
    const Reply<xcb_intern_atom_reply_t> pidAtom(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, sizeof pidName - 1, pidName), nullptr));
    const char titleName[] = "_NET_WM_NAME";
    const Reply<xcb_intern_atom_reply_t> titleAtom(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, sizeof titleName - 1, titleName), nullptr));
    Session session{connection,
                    xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root,
                    pidAtom ? pidAtom->atom : xcb_atom_t{XCB_NONE},
                    titleAtom ? titleAtom->atom : xcb_atom_t{XCB_NONE},
                    std::getenv("STARTUP_PROBE_TITLE"),
                    damage->first_event,
                    0};
    Watch(session, session.root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY);
    xcb_flush(connection);

    const Clock::time_point start = Clock::now();
    session.program = fork();
    if (session.program == 0) {
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    const Times times = WaitForFirstPaint(session, start + std::chrono::seconds(20));
    // Let it settle after its first frame, so the memory it needs to be seen is counted.
    usleep(300'000);
    kill(session.program, SIGTERM);
    int status = 0;
    rusage usage{};
    wait4(session.program, &status, 0, &usage);
    xcb_disconnect(connection);
    if (!times.painted) {
        std::fprintf(stderr, "%s: no window of the program was %s\n", argv[0],
                     times.mapped ? "painted" : "mapped");
        return 1;
    }
    std::printf("%.2f %.2f %ld\n", Milliseconds(start, *times.mapped),
                Milliseconds(start, *times.painted), usage.ru_maxrss);
    return 0;
}
