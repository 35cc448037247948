#pragma once

#include <QIcon>

namespace vexmar {

// The program's icon, for every window, in each size its desktop files install: the designed
// 32 x 32 one from its XPM drawing and the others drawn from its vector form, all taken in when
// the program is built.
QIcon WindowIcon();

// Gives every window the icon, from now on, as Qt's application icon; call once the application
// object exists. The window manager reads the whole icon as it maps a window, and the sizes past
// a task bar's are nine tenths of its bytes: those are added once the first window has been
// exposed, which brings the first paint about a tenth sooner.
void GiveWindowsTheIcon();

} // namespace vexmar
