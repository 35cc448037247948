#pragma once
// The windows are laid out for "MS Sans Serif" 11 px at 96 pixels per inch, whose "0" is 13
// pixels high. Their texts are set in the installed family that comes closest to it.

#include <QFont>
#include <QString>

#include <span>

namespace vexmar {

inline constexpr int kDesignedPixelSize = 11;
inline constexpr int kDesignedTextHeight = 13;

// A caption of the main window as its form designs it: as wide as its text in the designed font.
struct DesignedCaption {
    const char* text;
    int width;
};

// The main window's captions, which the family is chosen by. The font is needed before the form
// is built, so they are written out here; a window test holds them to the form.
std::span<const DesignedCaption> DesignedCaptions();

// Of the designed family, the families drawn to its widths and the desktop's own font, the
// installed one whose captions come closest to the designed captions in width and height, as Qt
// measures them; the system's substitute for the designed family competes too, and is what
// remains when nothing else is installed. Chosen at the first call, for the whole run.
QString FormFamily();

// The height of the text "0" in a font, the measure every window is scaled by.
int TextHeight(const QFont& font);

// At a tiny resolution a designed size rounds to nothing, which Qt refuses; the smallest font it
// takes is one pixel.
void SetPixelSize(QFont& font, int pixelSize);

} // namespace vexmar
