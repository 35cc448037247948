#include "RecentFiles.h"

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
    QStringList files = RecentFiles();
    files.removeAll(path);
    files.prepend(path);
    while (files.size() > kKept) {
        files.removeLast();
    }
    QSettings().setValue(kKey, files);
}

} // namespace vexmar::inspector
