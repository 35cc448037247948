#pragma once
// The table's cells painted as the style paints them, but for the text: the style lays a cell's
// text out three times (for its place, for eliding it, and to draw it), which costs the window's
// first picture more than all the rest of the table. A text that surely fits is drawn here, laid
// out once; any other is left to the style, which elides it.

#include "TextWidths.h"

#include <QStyledItemDelegate>
#include <optional>

namespace vexmar::inspector {

class CellDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    TextWidths& WidthsFor(const QFont& font) const;

    mutable QFont measuredFont;
    mutable std::optional<TextWidths> widths;
};

} // namespace vexmar::inspector
