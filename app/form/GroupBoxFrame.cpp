#include "GroupBoxFrame.h"

#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <qdrawutil.h>

#include <algorithm>

namespace vexmar {
namespace {

// The Fusion frame image's four corners of kCorner × kCorner pixels, as 0xAARRGGBB; the rest
// repeats the rows and columns where they meet. Along each side run a line, a shade inside it and a
// tint over the inside; the corners round the line off. The top row and the left column stay clear.
constexpr int kCorner = 6;
constexpr QRgb k_ = 0x00000000; // clear
constexpr QRgb kL = 0x32757575; // the line
constexpr QRgb kS = 0x07000000; // the shade inside the line
constexpr QRgb kT = 0x03000000; // the tint over the inside
constexpr QRgb kCorners[2 * kCorner][2 * kCorner] = {
    {k_, k_, k_, k_, k_, k_, k_, k_, k_, k_, k_, k_},
    {k_, 0x0d272727, 0x345d5d5d, 0x346c6c6c, kL, kL, kL, kL, kL, 0x346c6c6c, 0x37666666,
     0x0c151515},
    {k_, 0x39626262, 0x1f5a5a5a, 0x0a000000, 0x08000000, kS, kS, kS, 0x08000000, 0x0a000000,
     0x1e5e5e5e, 0x355b5b5b},
    {k_, 0x346c6c6c, 0x09000000, kT, kT, kT, kT, kT, kT, kT, 0x09000000, 0x346c6c6c},
    {k_, kL, 0x08000000, kT, kT, kT, kT, kT, kT, kT, 0x08000000, kL},
    {k_, kL, kS, kT, kT, kT, kT, kT, kT, kT, kS, kL},
    {k_, kL, kS, kT, kT, kT, kT, kT, kT, kT, kS, kL},
    {k_, kL, kS, kT, kT, kT, kT, kT, kT, kT, kS, kL},
    {k_, kL, 0x08000000, kT, kT, kT, kT, kT, kT, kT, 0x08000000, kL},
    {k_, 0x346c6c6c, 0x09000000, kT, kT, kT, kT, kT, kT, kT, 0x09000000, 0x346c6c6c},
    {k_, 0x355b5b5b, 0x1e5e5e5e, 0x0a000000, 0x08000000, kS, kS, kS, 0x08000000, 0x0a000000,
     0x1f5a5a5a, 0x39626262},
    {k_, 0x0c151515, 0x37666666, 0x346c6c6c, kL, kL, kL, kL, kL, 0x346c6c6c, 0x345d5d5d,
     0x0d272727},
};

// The whole image, its middle rows and columns repeating the corners' innermost ones. It keeps
// the image's own size, 98 × 38: where a box is hardly taller than the corners, what the
// stretching blends into the edge depends on it.
QPixmap FrameImage() {
    constexpr int kWidth = 98;
    constexpr int kHeight = 38;
    const auto cornerIndex = [](int i, int length) {
        if (i < kCorner) {
            return i;
        }
        return i < length - kCorner ? kCorner - 1 : i - (length - 2 * kCorner);
    };
    // Premultiplied, as a pixmap keeps it, so that making the pixmap converts nothing.
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < kHeight; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < kWidth; ++x) {
            line[x] = qPremultiply(kCorners[cornerIndex(y, kHeight)][cornerIndex(x, kWidth)]);
        }
    }
    return QPixmap::fromImage(image);
}

class BuiltInFrameStyle : public QProxyStyle {
public:
    BuiltInFrameStyle()
        : QProxyStyle(QStyleFactory::create(QStringLiteral("fusion"))) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element != PE_FrameGroupBox) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        if (frame_.isNull()) {
            frame_ = FrameImage();
        }
        qDrawBorderPixmap(painter, FrameRect(*option, widget),
                          QMargins(kCorner, kCorner, kCorner, kCorner), frame_);
    }

private:
    // Fusion starts the frame below the title, or a small gap below the top for a box with
    // neither title nor check box.
    QRect FrameRect(const QStyleOption& option, const QWidget* widget) const {
        constexpr int kGap = 3;
        const auto* box = qobject_cast<const QGroupBox*>(widget);
        const bool bare = box != nullptr && !box->isCheckable() && box->title().isEmpty();
        const int top =
            bare ? kGap
                 : std::max(pixelMetric(PM_ExclusiveIndicatorHeight), option.fontMetrics.height()) +
                       kGap;
        return option.rect.adjusted(0, top, 0, 0);
    }

    mutable QPixmap frame_;
};

} // namespace

void DrawGroupBoxFramesBuiltIn(QWidget& window) {
    const QList<QGroupBox*> boxes = window.findChildren<QGroupBox*>();
    if (boxes.isEmpty() ||
        QApplication::style()->name().compare(QStringLiteral("fusion"), Qt::CaseInsensitive) != 0) {
        return;
    }
    auto* style = new BuiltInFrameStyle;
    style->setParent(&window);
    for (auto* box : boxes) {
        box->setStyle(style);
    }
}

} // namespace vexmar
