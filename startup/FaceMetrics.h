#pragma once
// What a line of text measures in one face of a TrueType or OpenType file, read from the file's
// own tables (head, hhea, OS/2, maxp, cmap, hmtx) the way Qt's FreeType engine measures it at a
// pixel size under light or no hinting, where advances are the unhinted ones: the line as high as
// its ascent and descent together, rounded up to whole pixels, each text as wide as its glyphs'
// advances together, rounded to whole pixels. Kerning is left out. Loading the face in Qt costs
// fontconfig's matching of its rendering settings and the hinting of every glyph; this reads a
// few kilobytes. Any file is safe to give: whatever does not hold together is refused.

#include <optional>
#include <span>
#include <string_view>
#include <vector>

struct TextMeasures {
    int lineHeight;
    std::vector<int> widths;

    bool operator==(const TextMeasures&) const = default;
};

// The measures of `texts` (each byte a Latin-1 character) in face `faceIndex` of `file` at
// `pixelSize`; none where the file is no font of those tables, where that face keeps bitmaps of
// its own (Qt takes their heights instead), or where it lacks a glyph for one of the characters.
std::optional<TextMeasures> MeasureTexts(std::span<const unsigned char> file, unsigned faceIndex,
                                         int pixelSize, std::span<const std::string_view> texts);
