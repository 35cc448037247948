#pragma once
// Drives the windows the way a user does: through the X server and the window manager where
// only they can do it (the system close keystroke, the frame's close box), and through Qt's
// input simulation everywhere else. A modal window runs its own event loop, so what happens
// inside it is scheduled before it opens.

#include <QApplication>
#include <QPoint>
#include <QProcess>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>

// Real key presses through the X server, as xdotool names them ("alt+F4").
inline bool PressOnDesktop(const QString& keys) {
    return QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), keys}) == 0;
}

// A key binding of the window manager's, pressed until it has had its effect. Under heavy load
// openbox now and then leaves a binding unanswered (about once in thirty runs with two tests
// sharing one core), so one more press is allowed; a window that never answers still fails.
template <typename Done> bool PressOnDesktopUntil(const QString& keys, Done done) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (PressOnDesktop(keys) && QTest::qWaitFor(done, 1000)) {
            return true;
        }
    }
    return false;
}

inline bool ClickOnDesktop(QPoint global) {
    return QProcess::execute(QStringLiteral("xdotool"),
                             {QStringLiteral("mousemove"), QString::number(global.x()),
                              QString::number(global.y()), QStringLiteral("click"),
                              QStringLiteral("1")}) == 0;
}

// Presses the left button at `from`, moves in two steps (the window manager starts a drag only
// after a first motion) and lets go at `to`.
inline bool DragOnDesktop(QPoint from, QPoint to) {
    const auto xdotool = [](const QStringList& arguments) {
        const bool done = QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
        QTest::qWait(50);
        return done;
    };
    const QPoint start = from + QPoint(8, 8);
    return xdotool({"mousemove", QString::number(from.x()), QString::number(from.y())}) &&
           xdotool({"mousedown", "1"}) &&
           xdotool({"mousemove", QString::number(start.x()), QString::number(start.y())}) &&
           xdotool({"mousemove", QString::number(to.x()), QString::number(to.y())}) &&
           xdotool({"mouseup", "1"});
}

// The frame's close box: openbox draws it at the right end of the title bar.
inline QPoint CloseBoxOf(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    const int titleHeight = window.geometry().top() - frame.top();
    return {frame.right() - titleHeight / 2 - 1, frame.top() + titleHeight / 2};
}

// The atoms of a window's list property, as the window manager keeps them: its state
// ("_NET_WM_STATE_ABOVE") or what it lets the user do ("_NET_WM_ACTION_RESIZE").
inline QStringList WindowManagerAtoms(const QWidget& window, const QString& property) {
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"),
                {QStringLiteral("-id"), QString::number(window.winId()), property});
    xprop.waitForFinished();
    const QString line = QString::fromLatin1(xprop.readAllStandardOutput());
    return line.section(QLatin1Char('='), 1)
        .simplified()
        .split(QStringLiteral(", "), Qt::SkipEmptyParts);
}

// The window the window manager has given the focus to. It can lag behind Qt's own idea of the
// active window, and a key meant for the window manager goes to the window it thinks active.
inline WId WindowManagerActiveWindow() {
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"),
                {QStringLiteral("-root"), QStringLiteral("_NET_ACTIVE_WINDOW")});
    xprop.waitForFinished();
    const QString line = QString::fromLatin1(xprop.readAllStandardOutput());
    return line.section(QLatin1Char('#'), 1).trimmed().toULongLong(nullptr, 16);
}

// Calls handler(modal) once a modal window other than `current` is open and active. It gives
// up after a few seconds, or when `scope` is destroyed, so a window that never opens fails the
// test instead of hanging it or reaching a later one.
template <typename Handler>
void WhenModalOpens(const QObject* scope, const QWidget* current, Handler handler,
                    int triesLeft = 500) {
    QTimer::singleShot(10, scope, [=] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal != nullptr && modal != current && modal->isActiveWindow()) {
            handler(modal);
        } else if (triesLeft > 0) {
            WhenModalOpens(scope, current, handler, triesLeft - 1);
        }
    });
}
