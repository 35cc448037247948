#pragma once
// Where the form family, or another resolution, gives another text height than the designed
// one, a window keeps its proportions by scaling its controls by the real height of "0" over
// the designed 13.

#include <QFont>

class QWidget;

namespace vexmar {

// The form family at a pixel size of the form description, for a control's own font; like the
// rest of the form, ApplyFormFont scales it to the window.
QFont DesignedFont(int designedPixelSize);

// The window font: the form family at 11 pixels, at the window's resolution.
QFont FormFont(const QWidget& window);

// A designed length in a window whose "0" is textHeight pixels high.
int ScaledToText(int length, int textHeight);

// The controls of the form description; the parts Qt builds inside a control (a scroll area's
// viewport, the arrows of a spinner) are laid out by that control.
bool IsFormControl(const QWidget& widget);

// Gives a window the form font; when its text height is not the designed one, scales every
// control's position, size and own font, and the window's client size too if asked to.
// Window positions are never scaled.
void ApplyFormFont(QWidget& window, bool scaleClientSize);

} // namespace vexmar
