#pragma once
// Group box frames drawn from pixels built into the program. The Fusion style reads its frame
// from an image file, and reading any image file makes Qt load every image format plugin (and
// the SVG module) first: several milliseconds before the main window's first paint, and half a
// megabyte, for one faint grey outline. The frame drawn here is that image, pixel for pixel.

class QWidget;

namespace vexmar {

// Under the Fusion style, the window's group boxes draw their frames from the built-in pixels;
// under any other style, and in a window without group boxes, nothing changes.
void DrawGroupBoxFramesBuiltIn(QWidget& window);

} // namespace vexmar
