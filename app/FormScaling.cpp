#include "FormScaling.h"

#include <QFontMetrics>
#include <QLabel>
#include <QList>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace {

constexpr int kDesignedPixelSize = 11;
constexpr int kDesignedDpi = 96;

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

} // namespace

QFont DesignedFont(int designedPixelSize) {
    QFont font(QStringLiteral("MS Sans Serif"));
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

void FitLabelsToText(QWidget& window) {
    for (QLabel* label : window.findChildren<QLabel*>()) {
        const QRect designed = label->geometry();
        QRect fitted(designed.topLeft(), label->sizeHint());
        if (label->alignment() & Qt::AlignRight) {
            fitted.moveRight(designed.right());
        }
        label->setGeometry(fitted);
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
