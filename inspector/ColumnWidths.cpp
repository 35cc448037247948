#include "ColumnWidths.h"

#include "InspectionModel.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QTableView>
#include <algorithm>
#include <array>

namespace vexmar::inspector {
namespace {

// Kerning moves a text's width from the sum of its characters' widths by a pixel or two at most,
// so that no text is wider than that sum and this.
constexpr int kKerning = 2;
// The delegate rounds a text's width up, the font's integer widths round it to the nearest.
constexpr int kRounding = 2;

// Text widths from the widths of their characters, which the font answers from its cache: a
// whole text is shaped first, which is slow for thousands of cells.
class Widths {
public:
    explicit Widths(const QFont& font)
        : metrics(font) {
        known.fill(-1);
    }
    int Estimate(const QString& text) {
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
    int Exact(const QString& text) const { return metrics.horizontalAdvance(text); }

private:
    QFontMetrics metrics;
    std::array<int, 128> known{};
};

// What the delegate adds around a cell's text, the same in every column: asked once for a cell
// without the warning sign and once for one with it.
class Extras {
public:
    Extras(const QTableView& view, const InspectionModel& shown, const Widths& measure)
        : table(view)
        , model(shown)
        , widths(measure) {}
    int Of(int row, int column, const QString& text) {
        int& extra = model.CellHasSign(row, column) ? sign : plain;
        if (extra < 0) {
            extra = table.sizeHintForIndex(model.index(row, column)).width() - widths.Exact(text);
        }
        return extra;
    }

private:
    const QTableView& table;
    const InspectionModel& model;
    const Widths& widths;
    int plain = -1;
    int sign = -1;
};

} // namespace

void FitColumns(QTableView& table, const InspectionModel& model) {
    Widths widths(table.font());
    Extras extras(table, model, widths);
    QHeaderView& header = *table.horizontalHeader();
    for (int column = 0; column < ColumnCount; ++column) {
        int widest = 0;
        for (int row = 0; row < model.rowCount(); ++row) {
            const QString text = model.CellText(row, column);
            widest = std::max(widest, widths.Estimate(text) + extras.Of(row, column, text));
        }
        header.resizeSection(
            column, std::max(header.sectionSizeHint(column), widest + kKerning + kRounding));
    }
}

} // namespace vexmar::inspector
