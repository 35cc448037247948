#pragma once
// The help page's colours. Under a light palette it keeps its designed look, a white page with
// blue headings and text in the window-text colour; under a dark one, where that white page
// would glare and its blue headings could not be read, it takes the palette's base, text and
// link colours. Either palette sets only these roles, so the rest still follows the platform.

#include <QColor>
#include <QPalette>

namespace vexmar {

// The smallest contrast at which small text reads well (WCAG level AA).
inline constexpr double kReadableContrast = 4.5;

// The WCAG contrast ratio of two colours by their relative luminance: 1 for the same luminance
// up to 21 for black on white.
double ContrastRatio(const QColor& first, const QColor& second);

// A palette is dark when its window text is lighter than its window.
bool IsDarkPalette(const QPalette& palette);

// The page's window and window-text colours under the platform palette.
QPalette PagePalette(const QPalette& platform);

// A heading's window-text colour under the platform palette. A dark palette's link colour that
// is too dim on its base is blended towards the text colour until it reads.
QPalette HeadingPalette(const QPalette& platform);

} // namespace vexmar
