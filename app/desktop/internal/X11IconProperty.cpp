#include "X11IconProperty.h"

#include "IconProperty.h"

#include <QGuiApplication>
#include <QWindow>
#include <array>
#include <cstdlib>
#include <dlfcn.h>
#include <string_view>
#include <xcb/xcb.h>

namespace {

// A slice as large as xcb's own output buffer: larger requests it writes out from the caller's
// memory without copying, and the property's words go out with no more memory than this.
constexpr std::size_t kSliceWords = 4096;

// The three xcb calls, from the libxcb that Qt's X11 platform has loaded. Linked instead, libxcb
// would come first among the libraries searched for every symbol of Qt's bound at start-up, a
// miss each time that costs the start about a percent.
struct Xcb {
    decltype(&xcb_intern_atom) internAtom;
    decltype(&xcb_intern_atom_reply) internAtomReply;
    decltype(&xcb_change_property) changeProperty;
};

template <typename Function> bool Find(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

// The handle is kept to the end, as Qt keeps the library.
bool FindXcb(Xcb& xcb) {
    void* library = dlopen("libxcb.so.1", RTLD_LAZY | RTLD_NOLOAD);
    return library != nullptr && Find(library, "xcb_intern_atom", xcb.internAtom) &&
           Find(library, "xcb_intern_atom_reply", xcb.internAtomReply) &&
           Find(library, "xcb_change_property", xcb.changeProperty);
}

xcb_atom_t InternAtom(const Xcb& xcb, xcb_connection_t* connection, std::string_view name) {
    xcb_intern_atom_reply_t* reply = xcb.internAtomReply(
        connection,
        xcb.internAtom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data()),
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
    IconWriter(const Xcb& xcb, xcb_connection_t* connection, xcb_atom_t property, QObject* parent)
        : QObject(parent)
        , xcb_(xcb)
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
            xcb_.changeProperty(connection_, mode, id, property_, XCB_ATOM_CARDINAL, 32,
                                static_cast<std::uint32_t>(words), slice.data());
            mode = XCB_PROP_MODE_APPEND;
        }
    }

    Xcb xcb_;
    xcb_connection_t* connection_;
    xcb_atom_t property_;
};

} // namespace

bool WriteIconIntoX11Windows() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    Xcb xcb{};
    if (x11 == nullptr || x11->connection() == nullptr || !FindXcb(xcb)) {
        return false;
    }
    const xcb_atom_t property = InternAtom(xcb, x11->connection(), "_NET_WM_ICON");
    if (property == XCB_ATOM_NONE) {
        return false;
    }
    qGuiApp->installEventFilter(new IconWriter(xcb, x11->connection(), property, qGuiApp));
    return true;
}
