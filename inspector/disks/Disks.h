#pragma once
// The machine's disks as the kernel lists them in /sys/block: name, size, model, and whether the
// medium is removable. Devices of no size (an empty drive, an unused loop device) are left out.

#include <QList>
#include <QString>

namespace vexmar::inspector {

struct DiskInfo {
    QString name;       // "sda"
    QString devicePath; // "/dev/sda"
    quint64 bytes;
    QString model; // may be empty
    bool removable;
};

QList<DiskInfo> ListDisks(const QString& sysBlock = QStringLiteral("/sys/block"));

// "sda  32 GiB  Example Flash (removable)".
QString DiskLine(const DiskInfo& disk);

// What to tell a user who may not read a disk or an image, with how to get access.
QString AccessAdvice(const QString& path);

} // namespace vexmar::inspector
