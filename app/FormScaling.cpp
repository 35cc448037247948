#include "FormScaling.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QList>
#include <QStyle>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {

constexpr int kDesignedPixelSize = 11;
constexpr int kDesignedDpi = 96;

struct DesignedCaption {
    const char* text;
    int width;
};

// The captions of the main window's labels, which its form makes as wide as their text in the
// designed font.
constexpr std::array<DesignedCaption, 6> kDesignedCaptions{{{"Heads :", 37},
                                                            {"Sectors :", 42},
                                                            {"Cylinder :", 43},
                                                            {"Head :", 32},
                                                            {"Sector :", 37},
                                                            {"Sector : ", 40}}};

// The designed family and its TrueType successor, then families drawn to the widths of Arial or
// of Helvetica, which are close to the designed font's. Where the designed family is missing,
// its name stands for the family the system substitutes for it.
constexpr std::array<const char*, 9> kCandidateFamilies{
    "MS Sans Serif", "Microsoft Sans Serif", "Liberation Sans", "Arimo", "Arial", "Nimbus Sans",
    "FreeSans",      "TeX Gyre Heros",       "Helvetica"};

int Scaled(int length, int textHeight) {
    return static_cast<int>(
        std::lround(static_cast<double>(length) * textHeight / kDesignedTextHeight));
}

QRect Scaled(const QRect& rect, int textHeight) {
    return {Scaled(rect.x(), textHeight), Scaled(rect.y(), textHeight),
            Scaled(rect.width(), textHeight), Scaled(rect.height(), textHeight)};
}

// At a tiny resolution a designed size rounds to nothing, which Qt refuses; the smallest font it
// takes is one pixel.
void SetPixelSize(QFont& font, int pixelSize) {
    font.setPixelSize(std::max(1, pixelSize));
}

// The controls of the form description; the parts Qt builds inside a control (a scroll area's
// viewport, the arrows of a spinner) are laid out by that control.
bool IsFormControl(const QWidget& widget) {
    return !widget.objectName().isEmpty() && !widget.objectName().startsWith(QLatin1String("qt_"));
}

// How far a font's text is from the designed font's, as a sum of fractions: its text height
// from the designed one, and each designed caption from its designed width in a window scaled
// by that height. The height needs one glyph, the captions load and hint a dozen more: a font
// whose height alone puts it at least as far as the closest so far cannot win, and its captions
// go unmeasured.
double DistanceFromDesign(const QFont& font, double closestDistance) {
    const QFontMetrics metrics(font);
    const double scale = static_cast<double>(TextHeight(font)) / kDesignedTextHeight;
    double distance = std::abs(scale - 1.0);
    if (distance >= closestDistance) {
        return distance;
    }
    for (const DesignedCaption& caption : kDesignedCaptions) {
        const double width = metrics.horizontalAdvance(QLatin1String(caption.text));
        distance += std::abs(width / (caption.width * scale) - 1.0);
    }
    return distance;
}

QString ClosestFamily() {
    // The designed family comes first: where it is not installed it stands for the substitute,
    // which stays unless another family is closer.
    QStringList requested;
    for (const char* family : kCandidateFamilies) {
        requested.append(QString::fromLatin1(family));
    }
    requested.append(QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
    QString closest;
    double closestDistance = std::numeric_limits<double>::infinity();
    for (const QString& family : requested) {
        // Measuring loads a font: only installed families are measured, and the substitute once.
        if (family != requested.front() && !QFontDatabase::hasFamily(family)) {
            continue;
        }
        QFont font(family);
        font.setStyleHint(QFont::SansSerif);
        SetPixelSize(font, kDesignedPixelSize);
        font.setFamily(QFontInfo(font).family());
        if (const double distance = DistanceFromDesign(font, closestDistance);
            distance < closestDistance) {
            closest = font.family();
            closestDistance = distance;
        }
        // Nothing is closer than the designed widths themselves; the rest need not be loaded.
        if (closestDistance == 0.0) {
            break;
        }
    }
    return closest;
}

} // namespace

QString FormFamily() {
    static const QString family = ClosestFamily();
    return family;
}

QFont DesignedFont(int designedPixelSize) {
    QFont font(FormFamily());
    font.setStyleHint(QFont::SansSerif);
    SetPixelSize(font, designedPixelSize);
    return font;
}

QFont FormFont(const QWidget& window) {
    QFont font = DesignedFont(kDesignedPixelSize);
    SetPixelSize(font, static_cast<int>(std::lround(static_cast<double>(kDesignedPixelSize) *
                                                    window.logicalDpiY() / kDesignedDpi)));
    return font;
}

int TextHeight(const QFont& font) {
    return QFontMetrics(font).size(Qt::TextSingleLine, QStringLiteral("0")).height();
}

void ApplyFormFont(QWidget& window, bool scaleClientSize) {
    window.setFont(FormFont(window));
    const int textHeight = TextHeight(window.font());
    if (textHeight == kDesignedTextHeight) {
        return;
    }
    for (QWidget* control : window.findChildren<QWidget*>()) {
        if (!IsFormControl(*control)) {
            continue;
        }
        control->setGeometry(Scaled(control->geometry(), textHeight));
        if (control->testAttribute(Qt::WA_SetFont)) {
            QFont own = control->font();
            SetPixelSize(own, Scaled(own.pixelSize(), textHeight));
            control->setFont(own);
        }
    }
    if (scaleClientSize) {
        window.resize(Scaled(window.width(), textHeight), Scaled(window.height(), textHeight));
    }
}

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
    const int clearance = std::max(1, Scaled(1, TextHeight(window.font())));
    QList<QLabel*> labels;
    for (QLabel* label : window.findChildren<QLabel*>()) {
        if (!label->wordWrap() && IsFormControl(*label)) {
            labels.append(label);
        }
    }
    for (const QList<QLabel*>& column : Columns(labels)) {
        const QRect room = RoomIn(*column.front()->parentWidget());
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
