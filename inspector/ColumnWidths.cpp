#include "ColumnWidths.h"

#include <QAbstractItemModel>
#include <QFontMetrics>
#include <QHeaderView>
#include <QTableView>
#include <algorithm>
#include <array>
#include <vector>

namespace vexmar::inspector {
namespace {

// The texts measured whole in each column, the widest by the sum of their characters' widths:
// kerning moves a text's width from that sum by a pixel or two at most, so that a text whose sum
// falls that far short of a width measured whole cannot be wider.
constexpr std::size_t kMeasuredWhole = 16;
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

struct Cell {
    QString text;
    int extra; // what the delegate adds around the text
    int estimate;
};

} // namespace

void FitColumns(QTableView& table) {
    const QAbstractItemModel* model = table.model();
    Widths widths(table.font());
    std::vector<Cell> cells;
    for (int column = 0; column < model->columnCount(); ++column) {
        int plainExtra = -1;
        int iconExtra = -1;
        cells.clear();
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row, column);
            Cell cell{index.data(Qt::DisplayRole).toString(), 0, 0};
            int& extra = index.data(Qt::DecorationRole).isValid() ? iconExtra : plainExtra;
            if (extra < 0) {
                extra = table.sizeHintForIndex(index).width() - widths.Exact(cell.text);
            }
            cell.extra = extra;
            cell.estimate = widths.Estimate(cell.text) + extra;
            cells.push_back(std::move(cell));
        }
        const std::size_t measured = std::min(cells.size(), kMeasuredWhole);
        std::partial_sort(cells.begin(), cells.begin() + static_cast<std::ptrdiff_t>(measured),
                          cells.end(),
                          [](const Cell& a, const Cell& b) { return a.estimate > b.estimate; });
        int widestMeasured = 0;
        for (std::size_t i = 0; i < measured; ++i) {
            const Cell& cell = cells[i];
            if (cell.estimate + kKerning < widestMeasured) {
                break;
            }
            const auto first = cells.begin() + static_cast<std::ptrdiff_t>(i);
            if (std::none_of(cells.begin(), first, [&](const Cell& other) {
                    return other.text == cell.text && other.extra == cell.extra;
                })) {
                widestMeasured = std::max(widestMeasured, widths.Exact(cell.text) + cell.extra);
            }
        }
        table.horizontalHeader()->resizeSection(
            column, std::max(table.horizontalHeader()->sectionSizeHint(column),
                             widestMeasured + kRounding));
    }
}

} // namespace vexmar::inspector
