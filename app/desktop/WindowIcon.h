#pragma once

#include <QIcon>

// The program's icon, for every window: its XPM drawing, decoded when the program is compiled.
QIcon WindowIcon();
