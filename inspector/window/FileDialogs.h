#pragma once
// How the window's file dialogs open.

#include <QFileDialog>

namespace vexmar::inspector {

// Qt's own dialogs, the same on every desktop, which the tests can drive.
inline constexpr QFileDialog::Options kDialogOptions = QFileDialog::DontUseNativeDialog;

} // namespace vexmar::inspector
