#pragma once
// Drives the windows the way a user does, through the X server and the window manager, where
// only they can do it: the system close keystroke, the frame's close box, a real click that
// modality may refuse, and every window of the real program, which runs in another process.

#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <qwindowdefs.h>

class QProcess;
class QWidget;

// Real key presses through the X server, one after the other, as xdotool names them ("alt+F4").
bool PressOnDesktop(const QStringList& keys);

// A key binding of the window manager's, pressed until it has had its effect. Under heavy load
// openbox now and then leaves a binding unanswered (about once in thirty runs with two tests
// sharing one core), so one more press is allowed; a window that never answers still fails.
bool PressOnDesktopUntil(const QStringList& keys, const std::function<bool()>& done);

bool ClickOnDesktop(QPoint global);
// A click in the middle of the widget, wherever a scale factor puts it in the X server's pixels.
bool ClickOnDesktop(const QWidget& widget);

// Presses the left button at `global`, holds it for `holdMs` and lets go, through the X server
// while the test goes on handling events, as under a user's hand: whatever the press opens is
// open when the button comes up. The button is up again once the returned process has finished.
std::unique_ptr<QProcess> HoldOnDesktop(QPoint global, int holdMs);

// Presses the left button at `from`, moves in two steps (the window manager starts a drag only
// after a first motion) and lets go at `to`.
bool DragOnDesktop(QPoint from, QPoint to);

// The frame's close box: openbox draws it at the right end of the title bar.
QPoint CloseBoxOf(const QWidget& window);

// The ids of the visible windows with exactly this title.
QList<WId> VisibleWindowsTitled(const QString& title);

// Gives the window the focus and returns once the window manager has done so.
bool ActivateOnDesktop(WId window);

// Asks the window manager to close the window, as its close box would.
bool CloseOnDesktop(WId window);
