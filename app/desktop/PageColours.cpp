/*
 * Derives the colours of a page and its headings from the platform's palette. A light platform
 * gets fixed white and blue; a dark one gets its own colours, with the heading colour adjusted
 * until it reads well on the page. Both palettes make that choice through IsDarkPalette, so they
 * agree.
 */
#include "PageColours.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vexmar {
namespace {

constexpr std::array kGroups{QPalette::Active, QPalette::Inactive, QPalette::Disabled};
constexpr int kBlendSteps = 10;

// Undoes the sRGB transfer curve, because luminance weights apply to linear light, not to stored
// channel values.
double Linear(float channel) {
    const double value = channel;
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double RelativeLuminance(const QColor& colour) {
    const QColor rgb = colour.toRgb();
    return 0.2126 * Linear(rgb.redF()) + 0.7152 * Linear(rgb.greenF()) +
           0.0722 * Linear(rgb.blueF());
}

QColor Blend(const QColor& from, const QColor& to, double share) {
    const auto mix = [share](float a, float b) { return static_cast<float>(a + (b - a) * share); };
    return QColor::fromRgbF(mix(from.redF(), to.redF()), mix(from.greenF(), to.greenF()),
                            mix(from.blueF(), to.blueF()));
}

// Tries shares 0, 0.1 up to 0.9 of the text colour and takes the first that reaches the contrast,
// so the result stays as near to the wanted colour as the steps allow. If none does, the plain
// text colour is returned unchecked.
QColor ReadableOn(const QColor& background, const QColor& wanted, const QColor& text) {
    for (int step = 0; step < kBlendSteps; ++step) {
        const QColor blended = Blend(wanted, text, static_cast<double>(step) / kBlendSteps);
        if (ContrastRatio(blended, background) >= kReadableContrast) {
            return blended;
        }
    }
    return text;
}

} // namespace

double ContrastRatio(const QColor& first, const QColor& second) {
    const double one = RelativeLuminance(first);
    const double other = RelativeLuminance(second);
    // The order of the arguments does not matter. Black and white give 1.05 / 0.05 = 21, equal
    // colours give 1.
    return (std::max(one, other) + 0.05) / (std::min(one, other) + 0.05);
}

bool IsDarkPalette(const QPalette& palette) {
    // Text lighter than its background means dark; equal lightness counts as light.
    return palette.color(QPalette::WindowText).lightness() >
           palette.color(QPalette::Window).lightness();
}

QPalette PagePalette(const QPalette& platform) {
    QPalette page;
    if (!IsDarkPalette(platform)) {
        page.setColor(QPalette::Window, Qt::white);
        return page;
    }
    for (const QPalette::ColorGroup group : kGroups) {
        page.setColor(group, QPalette::Window, platform.color(group, QPalette::Base));
        page.setColor(group, QPalette::WindowText, platform.color(group, QPalette::Text));
    }
    return page;
}

QPalette HeadingPalette(const QPalette& platform) {
    QPalette heading;
    if (!IsDarkPalette(platform)) {
        heading.setColor(QPalette::WindowText, Qt::blue);
        return heading;
    }
    for (const QPalette::ColorGroup group : kGroups) {
        // Contrast is measured against Base because PagePalette paints the dark page's Window in
        // that colour.
        heading.setColor(group, QPalette::WindowText,
                         ReadableOn(platform.color(group, QPalette::Base),
                                    platform.color(group, QPalette::Link),
                                    platform.color(group, QPalette::Text)));
    }
    return heading;
}

} // namespace vexmar
