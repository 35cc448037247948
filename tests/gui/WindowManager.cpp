/*
 * Asks xprop what the window manager has recorded and parses the text it prints. The overloads for
 * a widget hand its native id to those for a WId. When xprop gives no result the text is empty,
 * which reads as no atoms, not kept above, and active window 0.
 */
#include "WindowManager.h"

#include "DesktopTool.h"

#include <QWidget>

namespace {

QString Xprop(const QStringList& arguments) {
    return RunDesktopTool(QStringLiteral("xprop"), arguments).value_or(QString());
}

} // namespace

QStringList WindowManagerAtoms(WId window, const QString& property) {
    // A line like "NAME(ATOM) = A, B" gives A and B; a line without an equals sign gives an empty
    // list.
    return Xprop({QStringLiteral("-id"), QString::number(window), property})
        .section(QLatin1Char('='), 1)
        .simplified()
        .split(QStringLiteral(", "), Qt::SkipEmptyParts);
}

QStringList WindowManagerAtoms(const QWidget& window, const QString& property) {
    return WindowManagerAtoms(window.winId(), property);
}

bool KeptAbove(WId window) {
    return WindowManagerAtoms(window, QStringLiteral("_NET_WM_STATE"))
        .contains(QLatin1String("_NET_WM_STATE_ABOVE"));
}

bool KeptAbove(const QWidget& window) {
    return KeptAbove(window.winId());
}

WId WindowManagerActiveWindow() {
    return Xprop({QStringLiteral("-root"), QStringLiteral("_NET_ACTIVE_WINDOW")})
        .section(QLatin1Char('#'), 1)
        .trimmed()
        .toULongLong(nullptr, 16);
}
