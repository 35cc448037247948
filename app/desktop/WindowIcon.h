#pragma once

#include <QIcon>

// The program's icon, for every window, in each size its desktop files install: the designed
// 32 x 32 one from its XPM drawing and the others drawn from its vector form, all taken in when
// the program is built.
QIcon WindowIcon();

// Gives every window the icon, from now on; call once the application object exists. On X11 the
// icon goes from the binary into each window's _NET_WM_ICON property a slice at a time, before
// the window is mapped: through Qt every size would be held as a pixmap and copied twice over
// for each window, most of a megabyte of memory at the start for pictures the program never
// shows. Elsewhere it is Qt's application icon, WindowIcon().
void GiveWindowsTheIcon();
