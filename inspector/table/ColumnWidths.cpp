#include "ColumnWidths.h"

#include "InspectionModel.h"
#include "TextWidths.h"

#include <QHeaderView>
#include <QTableView>
#include <algorithm>

namespace vexmar::inspector {
namespace {

// The delegate rounds a text's width up, the font's integer widths round it to the nearest.
constexpr int kRounding = 2;

// What the delegate adds around a cell's text, the same in every column: asked once for a cell
// without the warning sign and once for one with it.
class Extras {
public:
    Extras(const QTableView& view, const InspectionModel& shown, const TextWidths& measure)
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
    const TextWidths& widths;
    int plain = -1;
    int sign = -1;
};

} // namespace

void FitColumns(QTableView& table, const InspectionModel& model) {
    TextWidths widths(table.font());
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
