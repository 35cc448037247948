#pragma once
// The windows are laid out for "MS Sans Serif" 11 px at 96 pixels per inch, whose "0" is 13
// pixels high. Their texts are set in the installed family that comes closest to it.

#include "FamilyMeasures.h"

#include <QFont>
#include <QString>

#include <optional>
#include <span>
#include <vector>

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
// installed one whose captions come closest to the designed captions in width and height; the
// system's substitute for the designed family competes too, and is what remains when nothing
// else is installed. Chosen at the first call, for the whole run, by what
// MeasureCandidatesFromFiles measured where it has finished before.
QString FormFamily();

// Every candidate as the family choice asks for it, the desktop's font last: as Qt's generic
// desktop gives it, with no style hint.
std::span<const FamilyRequest> CandidateRequests();

// The candidates measured from their font files, without Qt (FamilyMeasures.h), in the order of
// CandidateRequests().
std::vector<std::optional<MeasuredFamily>> MeasureCandidates();

// For the fontconfig warm-up thread once fontconfig has loaded: keeps MeasureCandidates() for the
// first FormFamily(), if it comes later, which then loads through Qt only the faces they leave
// out.
void MeasureCandidatesFromFiles();

// The choice FormFamily() makes, by `measured` (as MeasureCandidates() gives them) where they
// answer for a candidate and by loading its face through Qt where they do not or are empty.
QString ClosestFamily(std::span<const std::optional<MeasuredFamily>> measured);

// The height of the text "0" in a font, the measure every window is scaled by.
int TextHeight(const QFont& font);

// At a tiny resolution a designed size rounds to nothing, which Qt refuses; the smallest font it
// takes is one pixel.
void SetPixelSize(QFont& font, int pixelSize);
