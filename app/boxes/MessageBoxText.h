#pragma once
// What the error box shows of a failure's message. The box must lie on the screen and show all
// it says: a message too long for that loses the middle of the field text it quotes, never the
// explanation after it, and a word too wide for a line gets places where it may break.

#include <QString>

class QFontMetrics;
class QSize;

namespace vexmar {

// A full stop is added after a last character above '.'.
QString ErrorBoxText(const QString& message);

// The text as shown in the font of `metrics`, word-wrapped at the width of `room` and at most as
// high. A text that fits, no taller than the room and with no word wider, comes back unchanged,
// character for character. A word wider gets places to break. A text taller gives the part
// between a leading quote and the last quote (or the whole text, if it quotes nothing) gives up
// its middle to "…", keeping its start, its end and all around it.
QString FitToRoom(const QString& text, const QFontMetrics& metrics, QSize room);

} // namespace vexmar
