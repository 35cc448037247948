#pragma once
// A window first opens at its designed place. Where the screen is too small for that (a large
// scale factor, a small screen), a window that fits the screen's available area opens inside
// it, moved only as far as it must; one larger than the area opens at its top left corner, so
// the title bar can be reached. Later openings keep wherever the user left the window.

#include <QPoint>

class QWidget;

namespace vexmar {

// Moves the window to its designed place now and keeps it on the screen at its first opening.
void PlaceAtFirstOpening(QWidget& window, QPoint designed);

} // namespace vexmar
