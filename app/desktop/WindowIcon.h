#pragma once

#include <QIcon>

// The program's icon, for every window, in each size its desktop files install: the designed
// 32 x 32 one from its XPM drawing, decoded when the program is compiled, and the others drawn
// from its vector form when it is built.
QIcon WindowIcon();
