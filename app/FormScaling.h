#pragma once
// The windows are laid out for "MS Sans Serif" 11 px at 96 pixels per inch, whose "0" is 13
// pixels high. Where the system substitutes another family, or runs at another resolution, a
// window keeps its proportions by scaling its controls by the real height of "0" over 13, and
// the texts that a substitute font makes wider or taller than designed get the room they need.

#include <QFont>

class QLabel;
class QWidget;

inline constexpr int kDesignedTextHeight = 13;

// The designed family at a pixel size of the form description, for a control's own font; like
// the rest of the form, ApplyFormFont scales it to the window.
QFont DesignedFont(int designedPixelSize);

// The window font: the designed family at 11 pixels, at the window's resolution.
QFont FormFont(const QWidget& window);

// The height of the text "0" in a font, the measure every window is scaled by.
int TextHeight(const QFont& font);

// Gives a window the form font; when its text height is not the designed one, scales every
// control's position, size and own font, and the window's client size too if asked to.
// Window positions are never scaled.
void ApplyFormFont(QWidget& window, bool scaleClientSize);

// Every label of the window as large as its text; right-aligned labels keep their right edges.
void FitLabelsToText(QWidget& window);

// A label as large as its one line of text plus a margin of 4 pixels, the text at the top left.
void SizeToText(QLabel& label);

// A label at least as wide as its text, keeping its height.
void WidenToText(QLabel& label);

// A word-wrapped label too small for its text grows to show all of it, and everything below it
// on the page, the page included, moves down or grows with it.
void GrowParagraphsToFit(QWidget& page);
