#include "FormScaling.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QList>
#include <QSet>
#include <QStyle>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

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

// The designed family and its TrueType successor, then families drawn to the advance widths of
// Helvetica, which are close to the designed font's: Arial's were drawn to Helvetica's, and the
// others copy one of the two. Where the designed family is missing, its name stands for the family
// the system substitutes for it.
struct CandidateFamily {
    const char* name;
    bool helveticaWidths;
};
constexpr std::array<CandidateFamily, 9> kCandidateFamilies{{{"MS Sans Serif", false},
                                                             {"Microsoft Sans Serif", false},
                                                             {"Liberation Sans", true},
                                                             {"Arimo", true},
                                                             {"Arial", true},
                                                             {"Nimbus Sans", true},
                                                             {"FreeSans", true},
                                                             {"TeX Gyre Heros", true},
                                                             {"Helvetica", true}}};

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

using CaptionWidths = std::array<int, kDesignedCaptions.size()>;

// How far a font's text is from the designed font's, as a sum of fractions: its text height
// from the designed one, and each designed caption from its designed width in a window scaled
// by that height.
double DistanceFromDesign(int textHeight, const CaptionWidths& widths) {
    const double scale = static_cast<double>(textHeight) / kDesignedTextHeight;
    double distance = std::abs(scale - 1.0);
    for (std::size_t i = 0; i < kDesignedCaptions.size(); ++i) {
        distance += std::abs(widths[i] / (kDesignedCaptions[i].width * scale) - 1.0);
    }
    return distance;
}

// Whether a family whose captions have these widths comes closer than `distance` at some text
// height. Past the heights tried, the height's own share of the distance is already as far.
bool CouldComeCloser(const CaptionWidths& widths, double distance) {
    const auto heightShare = [](int height) {
        return std::abs(static_cast<double>(height) / kDesignedTextHeight - 1.0);
    };
    for (int height = 1; height <= kDesignedTextHeight || heightShare(height) < distance;
         ++height) {
        if (DistanceFromDesign(height, widths) < distance) {
            return true;
        }
    }
    return false;
}

struct Measurement {
    double distance;
    std::optional<CaptionWidths> widths;
};

// The height needs one glyph, the captions load and hint a dozen more: a font whose height alone
// puts it at least as far as the closest so far cannot win, and its captions go unmeasured.
Measurement MeasureFont(const QFont& font, double closestDistance) {
    const int textHeight = TextHeight(font);
    const double heightDistance =
        std::abs(static_cast<double>(textHeight) / kDesignedTextHeight - 1.0);
    if (heightDistance >= closestDistance) {
        return {heightDistance, std::nullopt};
    }
    const QFontMetrics metrics(font);
    CaptionWidths widths{};
    for (std::size_t i = 0; i < kDesignedCaptions.size(); ++i) {
        widths[i] = metrics.horizontalAdvance(QLatin1String(kDesignedCaptions[i].text));
    }
    return {DistanceFromDesign(textHeight, widths), widths};
}

class FamilyChoice {
public:
    // One look at the installed families. QFontDatabase::hasFamily would first have fontconfig
    // resolve each name as an alias, about a million instructions a name; for these names the
    // resolution keeps the name itself in front (fontconfig adds the families of the same widths
    // after it, as Liberation Sans after Arial), so the answers are the same.
    FamilyChoice() {
        for (const QString& family : QFontDatabase::families()) {
            installed_.insert(Key(family));
        }
    }

    bool IsInstalled(const QString& family) const { return installed_.contains(Key(family)); }

    // Whether a family was measured, or left unmeasured as one that cannot come closer.
    bool IsSettled(const QString& family) const { return settled_.contains(Key(family)); }

    void Measure(const QString& requested, bool helveticaWidths) {
        settled_.insert(Key(requested));
        // Their captions are exactly as wide at the designed size (a window test checks those
        // installed): once one of them is measured, another differs from it in its text height
        // only, and how far each height would put it follows from the captions measured.
        if (helveticaWidths && helveticaWidths_ &&
            !CouldComeCloser(*helveticaWidths_, closestDistance_)) {
            return;
        }
        QFont font(requested);
        font.setStyleHint(QFont::SansSerif);
        SetPixelSize(font, kDesignedPixelSize);
        const QString family = QFontInfo(font).family();
        settled_.insert(Key(family));
        const Measurement measurement = MeasureFont(font, closestDistance_);
        if (helveticaWidths && measurement.widths) {
            helveticaWidths_ = measurement.widths;
        }
        if (measurement.distance < closestDistance_) {
            closest_ = family;
            closestDistance_ = measurement.distance;
        }
    }

    // Nothing is closer than the designed widths themselves; the rest need not be loaded.
    bool FoundExactMatch() const { return closestDistance_ == 0.0; }

    QString Closest() const { return closest_; }

private:
    // A family as QFontDatabase and QFontInfo name it, without the foundry they add where several
    // foundries make one family, and without regard to case.
    static QString Key(const QString& family) {
        const qsizetype foundry = family.indexOf(QLatin1String(" ["));
        return (foundry < 0 ? family : family.left(foundry)).toCaseFolded();
    }

    QSet<QString> installed_;
    QSet<QString> settled_;
    std::optional<CaptionWidths> helveticaWidths_;
    QString closest_;
    double closestDistance_ = std::numeric_limits<double>::infinity();
};

QString ClosestFamily() {
    FamilyChoice choice;
    // The designed family comes first: where it is not installed it stands for the substitute,
    // which stays unless another family is closer.
    for (const CandidateFamily& candidate : kCandidateFamilies) {
        const QString family = QString::fromLatin1(candidate.name);
        if (&candidate == &kCandidateFamilies.front() || choice.IsInstalled(family)) {
            choice.Measure(family, candidate.helveticaWidths);
        }
        if (choice.FoundExactMatch()) {
            return choice.Closest();
        }
    }
    // The desktop's font, unless its family is settled already. Looked up at its own size, which
    // finds the same family: that font is the one every field lays its text out in as it is
    // made, before it takes its window's font, so the lookup costs nothing more.
    const QFont desktop = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    if (choice.IsInstalled(desktop.family())) {
        if (const QString family = QFontInfo(desktop).family(); !choice.IsSettled(family)) {
            choice.Measure(family, false);
        }
    }
    return choice.Closest();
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
