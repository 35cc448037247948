/*
 * Adds up character widths, asking the font once for each of the first 128 characters.
 */
#include "TextWidths.h"

#include <QString>

namespace vexmar::inspector {

TextWidths::TextWidths(const QFont& font)
    : metrics(font) {
    // -1 means not measured yet, since 0 is a possible width.
    known.fill(-1);
}

int TextWidths::Estimate(const QString& text) {
    int width = 0;
    for (const QChar c : text) {
        if (c.unicode() >= known.size()) {
            return metrics.horizontalAdvance(text);
        }
        int& each = known[c.unicode()];
        if (each < 0) {
            each = metrics.horizontalAdvance(c);
        }
        width += each;
    }
    return width;
}

} // namespace vexmar::inspector
