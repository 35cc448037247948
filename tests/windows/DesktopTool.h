#pragma once
// The desktop's own tools (xdotool, xprop, xwininfo, wmctrl, openbox), run to the end for the
// window tests: they reach what only the X server and the window manager know or can do.

#include <QString>
#include <QStringList>
#include <optional>

// What the tool printed, or nothing when it could not run or reported a failure.
std::optional<QString> RunDesktopTool(const QString& program, const QStringList& arguments);
