#pragma once

#include <QIcon>

namespace vexmar {

// The program's icon, for every window, in each size its desktop files install: the designed
// 32 x 32 one from its XPM drawing and the others drawn from its vector form, all taken in when
// the program is built.
QIcon WindowIcon();

// Gives every window the icon, from now on, as Qt's application icon; call once the application
// object exists.
void GiveWindowsTheIcon();

} // namespace vexmar
