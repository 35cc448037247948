#pragma once
// The files opened last, newest first, kept in the user's settings between runs.

#include <QStringList>

namespace vexmar::inspector {

QStringList RecentFiles();
void RememberFile(const QString& path);

} // namespace vexmar::inspector
