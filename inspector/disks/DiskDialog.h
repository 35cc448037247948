#pragma once
// Choosing one of the machine's disks to open.

#include "Disks.h"

#include <QDialog>

class QListWidget;

namespace vexmar::inspector {

class DiskDialog : public QDialog {
    Q_OBJECT

public:
    explicit DiskDialog(const QList<DiskInfo>& disks, QWidget* parent = nullptr);
    // The device chosen, once the dialog is accepted.
    QString ChosenDevice() const;

private:
    QList<DiskInfo> shown;
    QListWidget* list;
};

} // namespace vexmar::inspector
