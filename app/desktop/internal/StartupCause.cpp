#include "StartupCause.h"

#include <QRegularExpression>
#include <QStringList>

namespace vexmar {
namespace {

QString X11Cause() {
    const QString display = qEnvironmentVariable("DISPLAY");
    if (display.isEmpty()) {
        return QStringLiteral("no display to open (DISPLAY is not set)");
    }
    return QStringLiteral("the display \"%1\" cannot be opened").arg(display);
}

QString WaylandCause() {
    const QString display = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (display.isEmpty()) {
        return QStringLiteral("no Wayland compositor to connect to (WAYLAND_DISPLAY is not set)");
    }
    return QStringLiteral("the Wayland display \"%1\" cannot be opened").arg(display);
}

// A plugin that was found but could not connect to what it draws on.
QString UnloadedPluginCause(const QString& plugin) {
    if (plugin == QLatin1String("xcb")) {
        return X11Cause();
    }
    if (plugin.startsWith(QLatin1String("wayland"))) {
        return WaylandCause();
    }
    return QStringLiteral("the display platform \"%1\" could not be started").arg(plugin);
}

QString FirstLine(const QString& text) {
    return text.section(QLatin1Char('\n'), 0, 0).trimmed();
}

} // namespace

QString FailedStartCause(const QList<QtMessage>& earlier, const QString& fatal) {
    static const QRegularExpression notFound(
        QStringLiteral("Could not find the Qt platform plugin \"([^\"]*)\""));
    static const QRegularExpression notLoaded(
        QStringLiteral("Could not load the Qt platform plugin \"([^\"]*)\""));
    static const QRegularExpression installed(
        QStringLiteral("Available platform plugins are: ([^\\n]*?)\\.?\\s*$"));

    // Qt tries each platform it was asked for in turn; every one of them failed.
    QStringList causes;
    bool pluginMissing = false;
    for (const QtMessage& message : earlier) {
        if (const auto match = notFound.match(message.text); match.hasMatch()) {
            causes.append(QStringLiteral("the display platform \"%1\" is not installed")
                              .arg(match.captured(1)));
            pluginMissing = true;
        } else if (const auto unloaded = notLoaded.match(message.text); unloaded.hasMatch()) {
            causes.append(UnloadedPluginCause(unloaded.captured(1)));
        }
    }
    if (causes.isEmpty()) {
        return FirstLine(fatal);
    }
    QString cause = causes.join(QLatin1String("; "));
    if (const auto match = installed.match(fatal); pluginMissing && match.hasMatch()) {
        cause += QStringLiteral(" (installed: %1)").arg(match.captured(1));
    }
    return cause;
}

QString NoScreenCause(const QString& platform, const QList<QtMessage>& earlier) {
    QString cause = QStringLiteral("the display platform \"%1\" has no screen").arg(platform);
    // The plugin's first complaint says why (no framebuffer device, one that cannot be opened).
    // Qt Core's note on a missing runtime folder comes on every such start and says nothing here.
    for (const QtMessage& message : earlier) {
        if ((message.type == QtWarningMsg || message.type == QtCriticalMsg) &&
            !message.text.startsWith(QLatin1String("QStandardPaths:"))) {
            return cause + QLatin1String(": ") + FirstLine(message.text);
        }
    }
    return cause;
}

} // namespace vexmar
