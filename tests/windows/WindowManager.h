#pragma once
// What the window manager keeps about a window, read back from the X server. A window of the
// test's own is passed as its widget; one of another process, by its id.

#include <QMargins>
#include <QRect>
#include <QString>
#include <QStringList>
#include <qwindowdefs.h>

// The atoms of a window's list property: its state ("_NET_WM_STATE_ABOVE"), its type
// ("_NET_WM_WINDOW_TYPE_DIALOG") or what it lets the user do ("_NET_WM_ACTION_RESIZE").
QStringList WindowManagerAtoms(WId window, const QString& property);
QStringList WindowManagerAtoms(const QWidget& window, const QString& property);

// Whether the window manager keeps the window above others.
bool KeptAbove(WId window);
bool KeptAbove(const QWidget& window);

// The frame the window manager has drawn around the window, in the X server's pixels; none before
// it has framed the window. Qt's own copies, the widget's and the native window's, can lag behind
// a frame the window manager redrew, or hold a passing state while it frames a window.
QMargins FrameExtents(WId window);

// The window's outer rectangle, frame included, in the X server's pixels: where the user sees it.
QRect OuterRectangleOnDesktop(WId window);

// The window the window manager has given the focus to. It can lag behind Qt's own idea of the
// active window, and a key meant for the window manager goes to the window it thinks active.
WId WindowManagerActiveWindow();

// The window manager's settings for this run (run-under-x.sh gives openbox a file of its own),
// changed as a user changes them in openbox's settings tool: the file is rewritten and openbox
// reloads it, which redraws the frames of the windows already open. The settings are put back
// when this goes.
class WindowManagerSettings {
public:
    WindowManagerSettings();
    ~WindowManagerSettings();
    WindowManagerSettings(const WindowManagerSettings&) = delete;
    WindowManagerSettings& operator=(const WindowManagerSettings&) = delete;

    // The theme the frames are drawn in, and the point size of the title bars' text. Returns once
    // openbox has loaded the theme.
    bool SetTheme(const QString& theme, int titlePointSize);

private:
    QString path_;
    QString original_;
    bool changed_ = false;
};
