#pragma once
// The toolbar's icons: the desktop icon theme's where it has them, otherwise the ones bundled
// with the program, so that no button is ever blank.

#include <QIcon>

namespace vexmar::inspector {

// The theme's icon of the freedesktop name, or the bundled one of the same name.
QIcon ToolIcon(const QString& name);

} // namespace vexmar::inspector
