#include "WindowManager.h"

#include "DesktopTool.h"
#include "WindowTesting.h"

#include <QFile>
#include <QRegularExpression>
#include <QWidget>

namespace {

QString Xprop(const QStringList& arguments) {
    return RunDesktopTool(QStringLiteral("xprop"), arguments).value_or(QString());
}

const QRegularExpression kThemeName(QStringLiteral("<theme>\\s*<name>([^<]*)</name>"));

// The theme openbox has loaded, as it tells the root window.
QString LoadedTheme() {
    return Xprop({QStringLiteral("-root"), QStringLiteral("_OB_THEME")})
        .section(QLatin1Char('"'), 1, 1);
}

// Writes the settings, has openbox reload them and waits until it has loaded their theme. Once
// it has, it redraws every frame before it handles anything more from the program.
bool ApplyWindowManagerSettings(const QString& path, const QString& settings) {
    const QString theme = kThemeName.match(settings).captured(1);
    QFile file(path);
    const QByteArray bytes = settings.toUtf8();
    return !theme.isEmpty() && file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size() && file.flush() &&
           RunDesktopTool(QStringLiteral("openbox"), {QStringLiteral("--reconfigure")}) &&
           WaitUntil([&] { return LoadedTheme() == theme; }, 5000);
}

// Replaces what the pattern's one group matched, in each place it matches; false if none.
bool ReplaceEach(QString& text, const QRegularExpression& pattern, const QString& replacement) {
    bool found = false;
    for (qsizetype from = 0;;) {
        const QRegularExpressionMatch match = pattern.match(text, from);
        if (!match.hasMatch()) {
            return found;
        }
        found = true;
        text.replace(match.capturedStart(1), match.capturedLength(1), replacement);
        from = match.capturedStart(1) + replacement.size();
    }
}

} // namespace

QStringList WindowManagerAtoms(WId window, const QString& property) {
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

QMargins FrameExtents(WId window) {
    // Left, right, top, bottom.
    const QStringList extents = WindowManagerAtoms(window, QStringLiteral("_NET_FRAME_EXTENTS"));
    if (extents.size() != 4) {
        return {};
    }
    return {extents[0].toInt(), extents[2].toInt(), extents[1].toInt(), extents[3].toInt()};
}

QRect OuterRectangleOnDesktop(WId window) {
    const QString info =
        RunDesktopTool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window)})
            .value_or(QString());
    const auto field = [&](const QString& name) {
        const QRegularExpressionMatch match =
            QRegularExpression(QRegularExpression::escape(name) + QStringLiteral(":\\s*(-?\\d+)"))
                .match(info);
        return match.captured(1).toInt();
    };
    const QRect client(field(QStringLiteral("Absolute upper-left X")),
                       field(QStringLiteral("Absolute upper-left Y")),
                       field(QStringLiteral("Width")), field(QStringLiteral("Height")));
    return client.marginsAdded(FrameExtents(window));
}

WId WindowManagerActiveWindow() {
    return Xprop({QStringLiteral("-root"), QStringLiteral("_NET_ACTIVE_WINDOW")})
        .section(QLatin1Char('#'), 1)
        .trimmed()
        .toULongLong(nullptr, 16);
}

WindowManagerSettings::WindowManagerSettings()
    : path_(qEnvironmentVariable("VEXMAR_OPENBOX_CONFIG")) {
    QFile file(path_);
    if (file.open(QIODevice::ReadOnly)) {
        original_ = QString::fromUtf8(file.readAll());
    }
}

WindowManagerSettings::~WindowManagerSettings() {
    if (changed_) {
        ApplyWindowManagerSettings(path_, original_);
    }
}

bool WindowManagerSettings::SetTheme(const QString& theme, int titlePointSize) {
    QString settings = original_;
    const bool named = ReplaceEach(settings, kThemeName, theme);
    const bool sized = ReplaceEach(
        settings,
        QRegularExpression(
            QStringLiteral("<font place=\"(?:Active|Inactive)Window\">(?:(?!</font>).)*?"
                           "<size>(\\d+)</size>"),
            QRegularExpression::DotMatchesEverythingOption),
        QString::number(titlePointSize));
    if (!named || !sized) {
        return false;
    }
    changed_ = true;
    return ApplyWindowManagerSettings(path_, settings);
}
