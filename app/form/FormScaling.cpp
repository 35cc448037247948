/*
 * Sets a window in the form font, then scales its controls by the measured height of "0", not by
 * the resolution. It works on the current geometry, so a second ApplyFormFont on one window would
 * scale it again.
 */
#include "FormScaling.h"

#include "FormFamily.h"

#include <QWidget>
#include <cmath>

namespace vexmar {
namespace {

constexpr int kDesignedDpi = 96;

QRect Scaled(const QRect& rect, int textHeight) {
    return {ScaledToText(rect.x(), textHeight), ScaledToText(rect.y(), textHeight),
            ScaledToText(rect.width(), textHeight), ScaledToText(rect.height(), textHeight)};
}

} // namespace

// At a text height of 16, a length of 10 gives 160 / 13 = 12.3, so 12.
int ScaledToText(int length, int textHeight) {
    return static_cast<int>(
        std::lround(static_cast<double>(length) * textHeight / kDesignedTextHeight));
}

bool IsFormControl(const QWidget& widget) {
    return !widget.objectName().isEmpty() && !widget.objectName().startsWith(QLatin1String("qt_"));
}

QFont DesignedFont(int designedPixelSize) {
    QFont font(FormFamily());
    font.setStyleHint(QFont::SansSerif);
    SetPixelSize(font, designedPixelSize);
    return font;
}

QFont FormFont(const QWidget& window) {
    QFont font = DesignedFont(kDesignedPixelSize);
    // At 120 pixels per inch, 11 * 120 / 96 = 13.75 rounds to 14.
    SetPixelSize(font, static_cast<int>(std::lround(static_cast<double>(kDesignedPixelSize) *
                                                    window.logicalDpiY() / kDesignedDpi)));
    return font;
}

void ApplyFormFont(QWidget& window, bool scaleClientSize) {
    window.setFont(FormFont(window));
    const int textHeight = TextHeight(window.font());
    if (textHeight == kDesignedTextHeight) {
        return;
    }
    // Geometry is relative to the parent, so a nested control scales once, by itself.
    for (QWidget* control : window.findChildren<QWidget*>()) {
        if (!IsFormControl(*control)) {
            continue;
        }
        control->setGeometry(Scaled(control->geometry(), textHeight));
        // An inherited font already follows the window's, and scaling it here would count the
        // height twice. An own font must be sized in pixels: pixelSize() is -1 otherwise.
        if (control->testAttribute(Qt::WA_SetFont)) {
            QFont own = control->font();
            SetPixelSize(own, ScaledToText(own.pixelSize(), textHeight));
            control->setFont(own);
        }
    }
    if (scaleClientSize) {
        window.resize(ScaledToText(window.width(), textHeight),
                      ScaledToText(window.height(), textHeight));
    }
}

} // namespace vexmar
