#include "DesktopTool.h"

#include <QProcess>

std::optional<QString> RunDesktopTool(const QString& program, const QStringList& arguments) {
    QProcess tool;
    // A tool's complaint explains the failing check that follows; it belongs in the test's log.
    tool.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    tool.start(program, arguments);
    if (!tool.waitForFinished() || tool.exitStatus() != QProcess::NormalExit ||
        tool.exitCode() != 0) {
        return std::nullopt;
    }
    return QString::fromLocal8Bit(tool.readAllStandardOutput());
}
