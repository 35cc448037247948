#pragma once
// The windows are laid out for "MS Sans Serif" 11 px at 96 pixels per inch, whose "0" is 13
// pixels high. Their texts are set in the installed family that comes closest to it. Where that
// family, or another resolution, gives another text height, a window keeps its proportions by
// scaling its controls by the real height of "0" over 13; a text that the family makes wider or
// taller than designed gets the room it needs, while fields and buttons keep theirs.

#include <QFont>
#include <QString>

class QLabel;
class QWidget;

inline constexpr int kDesignedTextHeight = 13;

// Of the designed family, the families drawn to its widths and the desktop's own font, the
// installed one whose captions come closest to the designed captions in width and height; the
// system's substitute for the designed family competes too, and is what remains when nothing
// else is installed. Chosen at the first call, for the whole run.
QString FormFamily();

// The form family at a pixel size of the form description, for a control's own font; like the
// rest of the form, ApplyFormFont scales it to the window.
QFont DesignedFont(int designedPixelSize);

// The window font: the form family at 11 pixels, at the window's resolution.
QFont FormFont(const QWidget& window);

// The height of the text "0" in a font, the measure every window is scaled by.
int TextHeight(const QFont& font);

// Gives a window the form font; when its text height is not the designed one, scales every
// control's position, size and own font, and the window's client size too if asked to.
// Window positions are never scaled.
void ApplyFormFont(QWidget& window, bool scaleClientSize);

// Every one-line label of the window shows its whole text clear of the other controls and of
// its group box's frame. One too narrow for its text grows into the free space beside it,
// keeping its aligned edge where there is room for that; one whose text would touch the frame
// above it moves down, as far as the control below leaves room. Labels whose aligned edges were
// lined up stay lined up. A trailing space, which draws nothing, may be cut.
void FitLabelsToText(QWidget& window);

// A label as large as its one line of text plus a margin of 4 pixels, the text at the top left.
void SizeToText(QLabel& label);

// A label at least as wide as its text, keeping its height.
void WidenToText(QLabel& label);

// A word-wrapped label too small for its text grows to show all of it, and everything below it
// on the page, the page included, moves down or grows with it.
void GrowParagraphsToFit(QWidget& page);
