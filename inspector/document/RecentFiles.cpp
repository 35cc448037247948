/*
 * Keeps a short list of paths in QSettings, read and written back whole at each change.
 */
#include "RecentFiles.h"

#include <QFileInfo>
#include <QSettings>

namespace vexmar::inspector {
namespace {

constexpr int kKept = 8;
const char* const kKey = "recentFiles";

} // namespace

QStringList RecentFiles() {
    return QSettings().value(kKey).toStringList();
}

void RememberFile(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList files = RecentFiles();
    // Removing before prepending moves a known file to the front without a duplicate; a ninth file
    // pushes out the oldest.
    files.removeAll(absolute);
    files.prepend(absolute);
    while (files.size() > kKept) {
        files.removeLast();
    }
    QSettings().setValue(kKey, files);
}

void ForgetFile(const QString& path) {
    QStringList files = RecentFiles();
    // Compared as text, so pass the path as RecentFiles returned it.
    files.removeAll(path);
    QSettings().setValue(kKey, files);
}

} // namespace vexmar::inspector
