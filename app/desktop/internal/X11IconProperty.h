#pragma once
// On Qt's X11 platform, each window that the window manager manages gets the program's icon
// written into its _NET_WM_ICON property straight from the binary's code of it (IconProperty.h),
// a slice at a time through one small buffer, the sizes a task bar shows before the window is
// mapped and the rest once it has been exposed; no pixmap is made.

// Whether the platform is X11, where from now on every window gets the icon so.
bool WriteIconIntoX11Windows();
