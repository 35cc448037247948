/*
 * Turns each user action into a run of xdotool or wmctrl and reports whether the tool succeeded.
 * Presses, clicks, drags and activation wait for the tool to end; only the held button runs beside
 * the test, as a process the caller owns. Places go to the tools in the X server's pixels, and the
 * click on a widget converts to them first. A true result says the tool ran well, not that the
 * program has reacted, so callers wait for the effect themselves.
 */
#include "DesktopDriving.h"

#include "DesktopTool.h"
#include "WindowTesting.h"

#include <QProcess>
#include <QTest>
#include <QWidget>

namespace {

bool Xdotool(const QStringList& arguments) {
    return RunDesktopTool(QStringLiteral("xdotool"), arguments).has_value();
}

} // namespace

bool PressOnDesktop(const QStringList& keys) {
    return Xdotool(
        QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("20")} + keys);
}

// Each press gets a second to work. An effect that comes later than that meets a second press, so
// the keys must bear being pressed twice.
bool PressOnDesktopUntil(const QStringList& keys, const std::function<bool()>& done) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (PressOnDesktop(keys) && WaitUntil(done, 1000)) {
            return true;
        }
    }
    return false;
}

bool ClickOnDesktop(QPoint global) {
    return Xdotool({QStringLiteral("mousemove"), QString::number(global.x()),
                    QString::number(global.y()), QStringLiteral("click"), QStringLiteral("1")});
}

bool ClickOnDesktop(const QWidget& widget) {
    // The middle stays fractional until it is scaled: a widget 57 wide has its middle at 28.5,
    // which a factor of 2 makes 57, where a rounded 28 would give 56.
    const QPointF middle = widget.mapToGlobal(QRectF(widget.rect()).center());
    return ClickOnDesktop((middle * widget.devicePixelRatioF()).toPoint());
}

// One xdotool run does the press, the wait and the release. Its sleep takes seconds, so 250 ms is
// passed as 0.25. Destroying the process early kills it, perhaps before the button is up.
std::unique_ptr<QProcess> HoldOnDesktop(QPoint global, int holdMs) {
    auto hold = std::make_unique<QProcess>();
    hold->setProcessChannelMode(QProcess::ForwardedChannels);
    hold->start(QStringLiteral("xdotool"),
                {QStringLiteral("mousemove"), QString::number(global.x()),
                 QString::number(global.y()), QStringLiteral("mousedown"), QStringLiteral("1"),
                 QStringLiteral("sleep"), QString::number(holdMs / 1000.0),
                 QStringLiteral("mouseup"), QStringLiteral("1")});
    return hold;
}

bool DragOnDesktop(QPoint from, QPoint to) {
    const auto step = [](const QStringList& arguments) {
        const bool done = Xdotool(arguments);
        // Handles the test's own events for a moment, so the windows can follow each motion before
        // the next.
        QTest::qWait(50);
        return done;
    };
    const QPoint start = from + QPoint(8, 8);
    return step({"mousemove", QString::number(from.x()), QString::number(from.y())}) &&
           step({"mousedown", "1"}) &&
           step({"mousemove", QString::number(start.x()), QString::number(start.y())}) &&
           step({"mousemove", QString::number(to.x()), QString::number(to.y())}) &&
           step({"mouseup", "1"});
}

QPoint CloseBoxOf(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    // The geometry leaves out the frame, so the difference is the height of the title bar. With 20
    // pixels, the point is 11 left of the frame's last column and 10 below its top.
    const int titleHeight = window.geometry().top() - frame.top();
    return {frame.right() - titleHeight / 2 - 1, frame.top() + titleHeight / 2};
}

QList<WId> VisibleWindowsTitled(const QString& title) {
    // xdotool reports finding no window as a failure: that is an empty list here.
    const QString found =
        RunDesktopTool(QStringLiteral("xdotool"),
                       {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                        QStringLiteral("--name"), QLatin1Char('^') + title + QLatin1Char('$')})
            .value_or(QString());
    QList<WId> windows;
    for (const QString& id : found.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        windows.append(id.toULongLong());
    }
    return windows;
}

bool ActivateOnDesktop(WId window) {
    return Xdotool(
        {QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(window)});
}

bool CloseOnDesktop(WId window) {
    // With -i wmctrl takes the window by its id instead of searching the titles.
    return RunDesktopTool(QStringLiteral("wmctrl"),
                          {QStringLiteral("-i"), QStringLiteral("-c"), QString::number(window)})
        .has_value();
}
