/*
 * Builds the list of disks from the small text files under the kernel's block folder, and words
 * what the user is told about them. ListDisks reads a device's files through FirstLine, and
 * DiskLine turns one result into a line of text; AccessAdvice needs just a path.
 */
#include "Disks.h"

#include "ViewText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace vexmar::inspector {
namespace {

// A file that cannot be opened gives an empty string, which ListDisks takes as size 0, no model or
// not removable.
QString FirstLine(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QString::fromUtf8(file.readLine()).trimmed();
}

} // namespace

QList<DiskInfo> ListDisks(const QString& sysBlock) {
    QList<DiskInfo> disks;
    const QDir folder(sysBlock);
    for (const QString& name : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString device = folder.filePath(name);
        // The kernel counts size in 512-byte units, whatever the disk's sector size.
        const quint64 bytes = FirstLine(device + "/size").toULongLong() * 512U;
        // A size of 67108864 units gives 34359738368 bytes, 32 GiB. A missing or unreadable size
        // converts to 0 and is skipped here too.
        if (bytes == 0) {
            continue;
        }
        disks.append({name, "/dev/" + name, bytes, FirstLine(device + "/device/model"),
                      FirstLine(device + "/removable") == QLatin1String("1")});
    }
    return disks;
}

QString DiskLine(const DiskInfo& disk) {
    QString line = disk.name + "  " + SizeText(disk.bytes);
    if (!disk.model.isEmpty()) {
        line += "  " + disk.model;
    }
    if (disk.removable) {
        line += QCoreApplication::translate("Disks", "  (removable)");
    }
    return line;
}

QString AccessAdvice(const QString& path) {
    return QCoreApplication::translate(
               "Disks",
               "You may not read %1.\n\n"
               "To read a disk, be a member of the group \"disk\" (for instance sudo adduser "
               "$USER disk, then log out and in again), or start vexmar-inspector with the "
               "privileges to read it. For an image, ask its owner for read access, or work on "
               "a copy of it.")
        .arg(path);
}

} // namespace vexmar::inspector
