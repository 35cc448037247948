#pragma once
// The files opened last, newest first, kept in the user's settings between runs by their absolute
// paths, so that they open from any folder.

#include <QStringList>

namespace vexmar::inspector {

QStringList RecentFiles();
void RememberFile(const QString& path);
void ForgetFile(const QString& path);

} // namespace vexmar::inspector
