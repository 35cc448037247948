/*
 * Shows the given disks in a list, one line of DiskLine text each, and lets the user accept one or
 * cancel. The constructor fills the list in the order of shown and nothing sorts it later;
 * ChosenDevice relies on that to turn the current row back into a device path.
 */
#include "DiskDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace vexmar::inspector {

DiskDialog::DiskDialog(const QList<DiskInfo>& disks, QWidget* parent)
    : QDialog(parent)
    , shown(disks)
    , list(new QListWidget(this)) {
    setWindowTitle(tr("Open Disk"));
    setAccessibleName(tr("Open Disk"));
    auto* caption = new QLabel(
        disks.isEmpty() ? tr("The kernel lists no disks.") : tr("&Disks of this machine:"), this);
    caption->setBuddy(list);
    list->setAccessibleName(tr("Disks"));
    for (const DiskInfo& disk : disks) {
        list->addItem(DiskLine(disk));
    }
    list->setCurrentRow(0);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Open | QDialogButtonBox::Cancel, this);
    // With no disks there is nothing to accept, so Cancel is the button left to use.
    buttons->button(QDialogButtonBox::Open)->setEnabled(!disks.isEmpty());
    buttons->button(QDialogButtonBox::Open)->setAccessibleName(tr("Open"));
    buttons->button(QDialogButtonBox::Cancel)->setAccessibleName(tr("Cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(list, &QListWidget::itemActivated, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption);
    layout->addWidget(list);
    layout->addWidget(buttons);
}

// An empty list has no current row: currentRow() is then -1 and the result an empty string.
QString DiskDialog::ChosenDevice() const {
    const int row = list->currentRow();
    return row >= 0 && row < shown.size() ? shown[row].devicePath : QString();
}

} // namespace vexmar::inspector
