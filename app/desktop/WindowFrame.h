#pragma once
// The frame the window manager has drawn around a shown window, in Qt's pixels.
//
// The widget learns of its window's frame only at a move or a resize, and the window manager can
// redraw a frame without either: a new theme draws new frames around windows that stay where
// they are, and the widget keeps the old ones. The native window reads the frame again whenever
// the window manager changes it. While the window manager is still framing a window, though, the
// native window's figures can be ahead of the window's place, or no frame at all; the widget has
// seen no frame then, and a window counts as framed only once it has.

#include <QMargins>

class QWidget;

namespace vexmar {

// No margins until the window manager has framed the window.
QMargins WindowFrame(const QWidget& window);

} // namespace vexmar
