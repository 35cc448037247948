#include "LabelFitting.h"

#include "FormFamily.h"
#include "FormScaling.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QList>
#include <QStyle>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <limits>

namespace vexmar {
namespace {

// What a one-line label shows, in its own coordinates: the line its text is laid out in, and
// the pixels the glyphs of that text cover.
struct Caption {
    QRect line;
    QRect ink;
};

bool IsAlignedLeft(const QLabel& label) {
    return (label.alignment() & Qt::AlignHorizontal_Mask) == Qt::AlignLeft;
}

// Past the end of a left-aligned text, a trailing space draws nothing.
QString DrawnText(const QLabel& label) {
    QString text = label.text();
    if (IsAlignedLeft(label)) {
        while (!text.isEmpty() && text.back().isSpace()) {
            text.chop(1);
        }
    }
    return text;
}

Caption CaptionOf(const QLabel& label) {
    const QFontMetrics metrics(label.font());
    const QRect line = QStyle::alignedRect(
        label.layoutDirection(), label.alignment(),
        QSize(metrics.horizontalAdvance(label.text()), metrics.height()), label.contentsRect());
    return {line, metrics.tightBoundingRect(DrawnText(label))
                      .translated(line.left(), line.top() + metrics.ascent())};
}

// The width that shows a label's whole text, or its designed width where that is more.
int NeededWidth(const QLabel& label) {
    const int frame = label.width() - label.contentsRect().width();
    return std::max(label.width(),
                    QFontMetrics(label.font()).horizontalAdvance(DrawnText(label)) + frame);
}

// Fainter than this, a difference in a shade or in opacity does not show.
constexpr int kInvisibleShade = 8;

bool LooksAlike(QRgb one, QRgb other) {
    return std::abs(qRed(one) - qRed(other)) <= kInvisibleShade &&
           std::abs(qGreen(one) - qGreen(other)) <= kInvisibleShade &&
           std::abs(qBlue(one) - qBlue(other)) <= kInvisibleShade &&
           std::abs(qAlpha(one) - qAlpha(other)) <= kInvisibleShade;
}

// The inside of a group box's frame as its style paints it: the style's contents rectangle
// may be crossed by the frame line (Fusion's is, where its check box is taller than the
// title). Found by walking out from the middle of the box, painted without its controls, to
// the first pixel that shows.
QRect InsideFrame(QGroupBox& box) {
    const qreal ratio = box.devicePixelRatioF();
    QImage painted(box.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    painted.fill(Qt::transparent);
    painted.setDevicePixelRatio(ratio);
    box.render(&painted, QPoint(), QRegion(), QWidget::RenderFlags());
    const QPoint middle = painted.rect().center();
    const QRgb inside = painted.pixel(middle);
    const auto lastInside = [&](QPoint step) {
        QPoint at = middle;
        while (painted.rect().contains(at + step) && LooksAlike(painted.pixel(at + step), inside)) {
            at += step;
        }
        return at;
    };
    // The logical pixels that lie wholly within the device pixels found.
    const auto first = [ratio](int device) { return static_cast<int>(std::ceil(device / ratio)); };
    const auto last = [ratio](int device) {
        return static_cast<int>(std::floor((device + 1) / ratio)) - 1;
    };
    return QRect(QPoint(first(lastInside({-1, 0}).x()), first(lastInside({0, -1}).y())),
                 QPoint(last(lastInside({1, 0}).x()), last(lastInside({0, 1}).y())));
}

QRect RoomIn(QWidget& parent) {
    if (auto* box = qobject_cast<QGroupBox*>(&parent)) {
        return InsideFrame(*box);
    }
    return parent.rect();
}

// Where a label's row leaves it room, as the first and one past the last column: the room
// inside its parent, up to the nearest control beside it, each kept `clearance` pixels away.
std::pair<int, int> FreeColumns(const QLabel& label, const QRect& room, int clearance) {
    int left = room.left() + clearance;
    int right = room.right() + 1 - clearance;
    const QRect own = label.geometry();
    for (const QWidget* sibling :
         label.parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QRect other = sibling->geometry();
        if (sibling == &label || !IsFormControl(*sibling) || other.bottom() < own.top() ||
            other.top() > own.bottom()) {
            continue;
        }
        if (other.center().x() < own.center().x()) {
            left = std::max(left, other.right() + 1 + clearance);
        } else {
            right = std::min(right, other.left() - clearance);
        }
    }
    return {left, right};
}

int AlignedEdge(const QLabel& label) {
    return IsAlignedLeft(label) ? label.x() : label.geometry().right() + 1;
}

// The labels of one parent whose aligned edges the form lines up, each in form order. Scaling
// rounds each label's place and width by itself, which may set lined-up edges a pixel apart.
QList<QList<QLabel*>> Columns(const QList<QLabel*>& labels) {
    QList<QList<QLabel*>> columns;
    for (QLabel* label : labels) {
        const auto column = std::ranges::find_if(columns, [&](const QList<QLabel*>& candidate) {
            const QLabel& member = *candidate.front();
            return member.parentWidget() == label->parentWidget() &&
                   IsAlignedLeft(member) == IsAlignedLeft(*label) &&
                   std::abs(AlignedEdge(member) - AlignedEdge(*label)) <= 1;
        });
        if (column == columns.end()) {
            columns.append({label});
        } else {
            column->append(label);
        }
    }
    return columns;
}

// A column's aligned edge stays where every text fits beside it; otherwise it moves only as far
// as the widest text needs, and no further than the free space of every row allows.
void FitColumn(const QList<QLabel*>& column, const QRect& room, int clearance) {
    const bool left = IsAlignedLeft(*column.front());
    int edge = AlignedEdge(*column.front());
    int limit = left ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    for (const QLabel* label : column) {
        const auto [first, end] = FreeColumns(*label, room, clearance);
        if (left) {
            edge = std::min({edge, AlignedEdge(*label), end - NeededWidth(*label)});
            limit = std::max(limit, first);
        } else {
            edge = std::max({edge, AlignedEdge(*label), first + NeededWidth(*label)});
            limit = std::min(limit, end);
        }
    }
    edge = left ? std::max(edge, limit) : std::min(edge, limit);
    for (QLabel* label : column) {
        const int width = NeededWidth(*label);
        label->setGeometry(left ? edge : edge - width, label->y(), width, label->height());
    }
}

// A text that would touch the frame above it moves down, as far as the control below leaves
// room for it; the label then gives up the empty rows below its text that would run into that
// control.
void ClearFrameAbove(QLabel& label, const QRect& room, int clearance) {
    const QRect own = label.geometry();
    const QRect ink = CaptionOf(label).ink.translated(own.topLeft());
    int down = room.top() + clearance - ink.top();
    if (down <= 0) {
        return;
    }
    int bottom = own.bottom() + down;
    for (const QWidget* sibling :
         label.parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QRect other = sibling->geometry();
        if (sibling != &label && IsFormControl(*sibling) && other.top() > ink.bottom() &&
            other.left() <= own.right() && other.right() >= own.left()) {
            down = std::min(down, other.top() - clearance - 1 - ink.bottom());
            bottom = std::min(bottom, other.top() - 1);
        }
    }
    down = std::max(0, down);
    label.setGeometry(own.x(), own.y() + down, own.width(),
                      std::min(own.height(), bottom - own.y() - down + 1));
}

} // namespace

void FitLabelsToText(QWidget& window) {
    const int clearance = std::max(1, ScaledToText(1, TextHeight(window.font())));
    QList<QLabel*> labels;
    for (QLabel* label : window.findChildren<QLabel*>()) {
        if (!label->wordWrap() && IsFormControl(*label)) {
            labels.append(label);
        }
    }
    // A group box is painted to find its room; the labels it holds are not, so one painting
    // serves all of its columns.
    QHash<QWidget*, QRect> rooms;
    for (const QList<QLabel*>& column : Columns(labels)) {
        QWidget* parent = column.front()->parentWidget();
        if (!rooms.contains(parent)) {
            rooms.insert(parent, RoomIn(*parent));
        }
        const QRect room = rooms.value(parent);
        FitColumn(column, room, clearance);
        for (QLabel* label : column) {
            ClearFrameAbove(*label, room, clearance);
        }
    }
}

void SizeToText(QLabel& label) {
    label.resize(QFontMetrics(label.font()).size(Qt::TextSingleLine, label.text()) + QSize(4, 4));
}

void WidenToText(QLabel& label) {
    label.resize(std::max(label.width(), label.sizeHint().width()), label.height());
}

void GrowParagraphsToFit(QWidget& page) {
    QList<QLabel*> paragraphs;
    for (QLabel* label : page.findChildren<QLabel*>()) {
        if (label->wordWrap()) {
            paragraphs.append(label);
        }
    }
    std::ranges::sort(paragraphs, {}, [](const QLabel* label) { return label->y(); });
    for (QLabel* paragraph : paragraphs) {
        const int missing = paragraph->heightForWidth(paragraph->width()) - paragraph->height();
        if (missing <= 0) {
            continue;
        }
        for (QWidget* below : page.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (below->y() > paragraph->geometry().bottom()) {
                below->move(below->x(), below->y() + missing);
            }
        }
        paragraph->resize(paragraph->width(), paragraph->height() + missing);
        page.resize(page.width(), page.height() + missing);
    }
}

} // namespace vexmar
