/*
 * Paints a view's cells, taking a shortcut for one line of text that is sure to fit: the style
 * draws the cell without its text, and the painter then adds the text directly. Other cells go to
 * the style whole. Widths are estimated from measurements kept between calls for one font.
 */
#include "CellDelegate.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <utility>

namespace vexmar::inspector {

// Holds one font's widths at a time: a different font replaces them, and a reference returned
// earlier then refers to the new ones.
TextWidths& CellDelegate::WidthsFor(const QFont& font) const {
    if (!widths || font != measuredFont) {
        measuredFont = font;
        widths.emplace(font);
    }
    return *widths;
}

void CellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const {
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    const QWidget* widget = cell.widget;
    QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
    // Where the style puts the text: after the sign and its margins, within margins of its own.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    // With a margin of 3, a cell 100 wide starting at 0 leaves 94 for the text from 3; an icon 16
    // wide moves the start to 25 and leaves 72.
    QRect textRect = cell.rect.adjusted(margin, 0, -margin, 0);
    if (cell.features.testFlag(QStyleOptionViewItem::HasDecoration)) {
        textRect.setLeft(textRect.left() + cell.icon.actualSize(cell.decorationSize).width() +
                         2 * margin);
    }
    const bool plain = cell.direction == Qt::LeftToRight &&
                       !cell.features.testFlag(QStyleOptionViewItem::WrapText) &&
                       !cell.state.testFlag(QStyle::State_Editing) && !cell.text.isEmpty();
    // An unplain cell is never measured. The allowance added to the estimate sends a text that
    // barely fits to the style as well, which can elide it.
    if (!plain || WidthsFor(cell.font).Estimate(cell.text) + kKerning > textRect.width()) {
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
        return;
    }
    // The background, the sign and the focus frame, as the style draws them without a text.
    const QString text = std::exchange(cell.text, QString());
    // Without its text and this flag the style draws no text, which would otherwise appear twice.
    cell.features.setFlag(QStyleOptionViewItem::HasDisplay, false);
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);

    const QPalette::ColorGroup group =
        !cell.state.testFlag(QStyle::State_Enabled) ? QPalette::Disabled
        : cell.state.testFlag(QStyle::State_Active) ? QPalette::Normal
                                                    : QPalette::Inactive;
    // The view paints its other cells with the same painter, so font and pen are put back
    // afterwards.
    painter->save();
    painter->setFont(cell.font);
    painter->setPen(cell.palette.color(group, cell.state.testFlag(QStyle::State_Selected)
                                                  ? QPalette::HighlightedText
                                                  : QPalette::Text));
    painter->drawText(textRect, static_cast<int>(cell.displayAlignment) | Qt::TextSingleLine, text);
    painter->restore();
}

} // namespace vexmar::inspector
