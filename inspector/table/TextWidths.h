#pragma once
// Text widths from the widths of their characters, which the font answers from its cache: a
// whole text is shaped first, which is slow for thousands of cells. Kerning moves a text's width
// from that sum by a pixel or two at most (kKerning), so that no text is wider than the sum and
// that.

#include <QFontMetrics>
#include <array>

class QString;

namespace vexmar::inspector {

inline constexpr int kKerning = 2;

class TextWidths {
public:
    explicit TextWidths(const QFont& font);
    // The sum of the characters' widths; a text beyond Latin-1's first half is measured whole.
    int Estimate(const QString& text);
    int Exact(const QString& text) const { return metrics.horizontalAdvance(text); }

private:
    QFontMetrics metrics;
    std::array<int, 128> known{};
};

} // namespace vexmar::inspector
