#include "X11IconProperty.h"

#include "IconProperty.h"

#include <QGuiApplication>
#include <QWindow>
#include <array>
#include <cstdlib>
#include <string_view>
#include <xcb/xcb.h>

namespace {

// A slice as large as xcb's own output buffer: larger requests it writes out from the caller's
// memory without copying, and the property's words go out with no more memory than this.
constexpr std::size_t kSliceWords = 4096;

xcb_atom_t InternAtom(xcb_connection_t* connection, std::string_view name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data()),
        nullptr);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

// Qt sets a window's icon as it makes the window and again as the window's widget is made, each
// time an empty one that deletes the property; the window then hears of the change, and the
// program's icon is written after it.
class IconWriter final : public QObject {
public:
    IconWriter(xcb_connection_t* connection, xcb_atom_t property, QObject* parent)
        : QObject(parent)
        , connection_(connection)
        , property_(property) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowIconChange && watched->isWindowType()) {
            Write(*static_cast<QWindow*>(watched));
        }
        return false;
    }

private:
    // Menus and tool tips bypass the window manager, which alone shows an icon; a window given an
    // icon of its own keeps it.
    void Write(QWindow& window) const {
        const Qt::WindowType type = window.type();
        if (!window.isTopLevel() || type == Qt::Popup || type == Qt::ToolTip ||
            window.handle() == nullptr || !window.icon().isNull()) {
            return;
        }
        const auto id = static_cast<xcb_window_t>(window.winId());
        IconPropertyReader reader(CodedIconProperty());
        std::array<std::uint32_t, kSliceWords> slice;
        std::uint8_t mode = XCB_PROP_MODE_REPLACE;
        while (const std::size_t words = reader.Read(slice)) {
            xcb_change_property(connection_, mode, id, property_, XCB_ATOM_CARDINAL, 32,
                                static_cast<std::uint32_t>(words), slice.data());
            mode = XCB_PROP_MODE_APPEND;
        }
    }

    xcb_connection_t* connection_;
    xcb_atom_t property_;
};

} // namespace

bool WriteIconIntoX11Windows() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr) {
        return false;
    }
    const xcb_atom_t property = InternAtom(x11->connection(), "_NET_WM_ICON");
    if (property == XCB_ATOM_NONE) {
        return false;
    }
    qGuiApp->installEventFilter(new IconWriter(x11->connection(), property, qGuiApp));
    return true;
}
