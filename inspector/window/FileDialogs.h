#pragma once
// How the window's file dialogs open.

#include <QFileDialog>

namespace vexmar::inspector {

// Qt's own dialogs, the same on every desktop, which the tests can drive.
inline constexpr QFileDialog::Options kDialogOptions = QFileDialog::DontUseNativeDialog;

// The images the window opens, raw or in a container; what a file holds is told by its content,
// so these only help find them.
inline const QString kImageFilters =
    QStringLiteral("Disk images (*.img *.raw *.bin *.vhd *.vmdk *.vdi);;"
                   "Raw disks (*.img *.raw *.bin);;VHD images (*.vhd);;VMDK images (*.vmdk);;"
                   "VDI images (*.vdi);;All files (*)");

} // namespace vexmar::inspector
