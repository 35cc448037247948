#include "X11IconProperty.h"

#include "IconProperty.h"
#include "LoadedLibrary.h"

#include <QGuiApplication>
#include <QPointer>
#include <QWindow>
#include <array>
#include <cstdlib>
#include <limits>
#include <string_view>
#include <xcb/xcb.h>

namespace {

// A slice as large as xcb's own output buffer: larger requests it writes out from the caller's
// memory without copying, and the property's words go out with no more memory than this.
constexpr std::size_t kSliceWords = 4096;

// The three xcb calls, from the libxcb that Qt's X11 platform has loaded (LoadedLibrary.h).
struct Xcb {
    decltype(&xcb_intern_atom) internAtom;
    decltype(&xcb_intern_atom_reply) internAtomReply;
    decltype(&xcb_change_property) changeProperty;
};

bool FindXcb(Xcb& xcb) {
    void* library = LoadedLibrary("libxcb.so.1");
    return library != nullptr && FindFunction(library, "xcb_intern_atom", xcb.internAtom) &&
           FindFunction(library, "xcb_intern_atom_reply", xcb.internAtomReply) &&
           FindFunction(library, "xcb_change_property", xcb.changeProperty);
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

// The largest side a task bar shows before the window is mapped, at twice the scale too. The
// window manager reads the whole property as it maps the window, and the larger sizes, over nine
// tenths of its third of a megabyte, would delay the mapping by a few percent of the start: they
// are added once the window has been exposed, and the window manager reads the property again.
constexpr std::uint32_t kSideBeforeMapping = 48;

// How many of the property's words the sizes up to `side` take, from its front.
std::size_t WordsOfSizesUpTo(std::uint32_t side) {
    IconPropertyReader reader(CodedIconProperty());
    std::array<std::uint32_t, 2> size{};
    std::size_t words = 0;
    while (reader.Read(size) == size.size() && size[0] <= side) {
        const std::size_t pixels = std::size_t{size[0]} * size[1];
        reader.Skip(pixels);
        words += size.size() + pixels;
    }
    return words;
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
        , property_(property)
        , wordsBeforeMapping_(WordsOfSizesUpTo(kSideBeforeMapping)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!watched->isWindowType()) {
            return false;
        }
        auto* window = static_cast<QWindow*>(watched);
        if (event->type() == QEvent::WindowIconChange && GetsTheIcon(*window)) {
            WriteIconOf(window);
        } else if (event->type() == QEvent::Expose && waitingForTheRest_.contains(window)) {
            waitingForTheRest_.removeAll(window);
            // After the exposed window's first picture, which the expose paints.
            QMetaObject::invokeMethod(
                this,
                [this, window = QPointer<QWindow>(window)] {
                    if (window != nullptr && window->handle() != nullptr) {
                        Write(*window, wordsBeforeMapping_, XCB_PROP_MODE_APPEND);
                    }
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    // Menus and tool tips bypass the window manager, which alone shows an icon; a window given an
    // icon of its own keeps it.
    static bool GetsTheIcon(const QWindow& window) {
        const Qt::WindowType type = window.type();
        return window.isTopLevel() && type != Qt::Popup && type != Qt::ToolTip &&
               window.handle() != nullptr && window.icon().isNull();
    }

    void WriteIconOf(QWindow* window) {
        waitingForTheRest_.removeIf([window](const QPointer<QWindow>& waiting) {
            return waiting == nullptr || waiting == window;
        });
        if (window->isExposed()) {
            Write(*window, 0, XCB_PROP_MODE_REPLACE);
            return;
        }
        Write(*window, 0, XCB_PROP_MODE_REPLACE, wordsBeforeMapping_);
        waitingForTheRest_.append(window);
    }

    // Writes the property's words from `first`, up to `end` of them.
    void Write(QWindow& window, std::size_t first, std::uint8_t mode,
               std::size_t end = std::numeric_limits<std::size_t>::max()) const {
        const auto id = static_cast<xcb_window_t>(window.winId());
        IconPropertyReader reader(CodedIconProperty());
        reader.Skip(first);
        std::array<std::uint32_t, kSliceWords> slice;
        for (std::size_t at = first; at < end;) {
            const std::size_t words =
                reader.Read(std::span(slice).first(std::min(slice.size(), end - at)));
            if (words == 0) {
                break;
            }
            xcb_.changeProperty(connection_, mode, id, property_, XCB_ATOM_CARDINAL, 32,
                                static_cast<std::uint32_t>(words), slice.data());
            mode = XCB_PROP_MODE_APPEND;
            at += words;
        }
    }

    Xcb xcb_;
    xcb_connection_t* connection_;
    xcb_atom_t property_;
    std::size_t wordsBeforeMapping_;
    QList<QPointer<QWindow>> waitingForTheRest_;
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
