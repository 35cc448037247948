/*
 * Works out a line height and text widths in pixels straight from the bytes of a TrueType or
 * OpenType file, following the arithmetic of Qt and FreeType. MeasureTexts() opens the face, takes
 * its tables, gets the height from LineHeight() and sends characters through CharacterMap to glyph
 * numbers, whose advances it scales and sums. Reads go through Bytes, which checks bounds. An
 * empty optional means that the answer cannot be given from this file, and it passes up to the
 * caller, so a result is never partial.
 */
#include "FaceMetrics.h"

#include <algorithm>
#include <cstdint>

namespace {

// A stretch of the file; every read past its end gives nothing rather than reading on.
class Bytes {
public:
    Bytes() = default;
    explicit Bytes(std::span<const unsigned char> bytes)
        : bytes_(bytes) {}

    std::size_t size() const { return bytes_.size(); }

    std::optional<std::uint16_t> U16(std::size_t at) const {
        // The offset is compared first, because the subtraction would wrap for one past the end.
        // Font files store numbers with the high byte first.
        if (at > bytes_.size() || bytes_.size() - at < 2) {
            return std::nullopt;
        }
        return static_cast<std::uint16_t>(bytes_[at] << 8 | bytes_[at + 1]);
    }

    // The same 16 bits read as two's complement: 0xFF38 is -200.
    std::optional<std::int16_t> S16(std::size_t at) const {
        const auto value = U16(at);
        return value ? std::optional<std::int16_t>(static_cast<std::int16_t>(*value))
                     : std::nullopt;
    }

    std::optional<std::uint32_t> U32(std::size_t at) const {
        // An offset near the top of size_t can make at + 2 wrap to a valid place, but then the
        // high half has already failed.
        const auto high = U16(at);
        const auto low = U16(at + 2);
        if (!high || !low || at > bytes_.size()) {
            return std::nullopt;
        }
        return static_cast<std::uint32_t>(*high) << 16 | *low;
    }

    // An empty slice exactly at the end is allowed; one byte further is not.
    std::optional<Bytes> Slice(std::size_t at, std::size_t length) const {
        if (at > bytes_.size() || bytes_.size() - at < length) {
            return std::nullopt;
        }
        return Bytes(bytes_.subspan(at, length));
    }

private:
    // A view and not a copy: the Face, the tables and the CharacterMap made from it are valid only
    // while the caller's buffer lives.
    std::span<const unsigned char> bytes_;
};

// Packs the letters in the order U32() reads them, so "head" is 0x68656164 and compares directly
// with a tag in the file. The array of 5 is four letters and the terminator, so a tag of another
// length does not compile.
constexpr std::uint32_t Tag(const char (&name)[5]) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(name[0])) << 24 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(name[1])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(name[2])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(name[3]));
}

class Face {
public:
    static std::optional<Face> Open(Bytes file, unsigned faceIndex) {
        std::size_t start = 0;
        const auto version = file.U32(0);
        if (!version) {
            return std::nullopt;
        }
        // A collection holds its face count at byte 8 and 32-bit face offsets from byte 12, so
        // face 2 has its offset at byte 20. A plain font file has only face 0.
        if (*version == Tag("ttcf")) {
            const auto count = file.U32(8);
            if (!count || faceIndex >= *count) {
                return std::nullopt;
            }
            const auto offset = file.U32(12 + std::size_t{4} * faceIndex);
            if (!offset) {
                return std::nullopt;
            }
            start = *offset;
        } else if (faceIndex != 0) {
            return std::nullopt;
        }
        const auto sfnt = file.U32(start);
        const auto tables = file.U16(start + 4);
        if (!sfnt || !tables ||
            (*sfnt != 0x00010000u && *sfnt != Tag("OTTO") && *sfnt != Tag("true"))) {
            return std::nullopt;
        }
        // The table records follow the 12-byte header.
        return Face(file, start + 12, *tables);
    }

    // The table, absent where the file has none by that tag or where it runs past the file.
    std::optional<Bytes> Table(std::uint32_t tag) const {
        for (std::size_t i = 0; i < tables_; ++i) {
            // A record is 16 bytes: tag, checksum, offset and length. The first one with the tag
            // decides, even if its table turns out not to fit in the file.
            const std::size_t record = directory_ + 16 * i;
            const auto recordTag = file_.U32(record);
            if (!recordTag) {
                return std::nullopt;
            }
            if (*recordTag == tag) {
                const auto offset = file_.U32(record + 8);
                const auto length = file_.U32(record + 12);
                if (!offset || !length) {
                    return std::nullopt;
                }
                // Offsets count from the start of the file even for a face inside a collection, so
                // the slice is taken from the whole file.
                return file_.Slice(*offset, *length);
            }
        }
        return std::nullopt;
    }

    bool Has(std::uint32_t tag) const { return Table(tag).has_value(); }

private:
    Face(Bytes file, std::size_t directory, std::size_t tables)
        : file_(file)
        , directory_(directory)
        , tables_(tables) {}

    Bytes file_;
    std::size_t directory_;
    std::size_t tables_;
};

// A length in font units at a pixel size, in 26.6 fixed point, cut towards nought as Qt cuts
// reals to it.
std::int64_t ScaledToFixed(int units, int pixelSize, int unitsPerEm) {
    return static_cast<std::int64_t>(static_cast<double>(units) * pixelSize / unitsPerEm * 64.0);
}

// Qt starts from FreeType's hinted ascent and descent, takes hhea's unless both are nought, and
// then OS/2's: the typographic ones where the font asks for them (unless both are nought), else
// Windows' (unless both are nought and an ascent was found before). FreeType's own, where nothing
// else replaces them, are not worked out here.
std::optional<int> LineHeight(const Face& face, int pixelSize, int unitsPerEm) {
    // Both are set together wherever they are set, so a test of ascent alone covers descent.
    std::optional<std::int64_t> ascent;
    std::optional<std::int64_t> descent;
    // Ten bytes take in the fields at 4 and 6, which is what allows the reads below to be
    // dereferenced unchecked.
    if (const auto hhea = face.Table(Tag("hhea")); hhea && hhea->size() >= 10) {
        const std::int16_t up = *hhea->S16(4);
        const std::int16_t down = *hhea->S16(6);
        if (up != 0 || down != 0) {
            ascent = ScaledToFixed(up, pixelSize, unitsPerEm);
            // hhea and the typographic fields give depth below the baseline as a negative number;
            // here descent is kept positive.
            descent = -ScaledToFixed(down, pixelSize, unitsPerEm);
        }
    }
    // The last field read is the two bytes at 76, so 78 bytes cover the unchecked reads in both
    // branches.
    if (const auto os2 = face.Table(Tag("OS/2")); os2 && os2->size() >= 78) {
        constexpr std::uint16_t kUseTypoMetrics = 0x80;
        if (*os2->U16(62) & kUseTypoMetrics) {
            const std::int16_t up = *os2->S16(68);
            const std::int16_t down = *os2->S16(70);
            if (up != 0 || down != 0) {
                ascent = ScaledToFixed(up, pixelSize, unitsPerEm);
                descent = -ScaledToFixed(down, pixelSize, unitsPerEm);
            }
        } else {
            const std::uint16_t up = *os2->U16(74);
            const std::uint16_t down = *os2->U16(76);
            if (up != 0 || down != 0 || !ascent || *ascent == 0) {
                // No usable ascent came from hhea or from here, so FreeType's own would stand, and
                // there is no answer.
                if (up == 0 && down == 0) {
                    return std::nullopt;
                }
                ascent = ScaledToFixed(up, pixelSize, unitsPerEm);
                // No sign change: Windows' descent is stored as a positive depth.
                descent = ScaledToFixed(down, pixelSize, unitsPerEm);
            }
        }
    }
    if (!ascent || *ascent + *descent <= 0) {
        return std::nullopt;
    }
    // Rounds up to whole pixels: 950 + 250 is 18.75 pixels and gives 19. The sum is above 0 here,
    // so the division does not round the wrong way.
    return static_cast<int>((*ascent + *descent + 63) / 64);
}

// Returns 0 when the map is readable but has no glyph for the code, and nothing when the map
// cannot be read or the code is beyond 16 bits.
std::optional<std::uint32_t> GlyphInFormat4(Bytes map, std::uint32_t code) {
    const auto segmentsTwice = map.U16(6);
    if (!segmentsTwice || *segmentsTwice == 0 || code > 0xFFFF) {
        return std::nullopt;
    }
    const std::size_t ends = 14;
    // The arrays lie one after another, with 2 bytes of padding after the end codes. For two
    // segments, segmentsTwice is 4 and the arrays start at 14, 20, 24 and 28.
    const std::size_t starts = ends + *segmentsTwice + 2;
    const std::size_t deltas = starts + *segmentsTwice;
    const std::size_t rangeOffsets = deltas + *segmentsTwice;
    for (std::size_t segment = 0; segment < *segmentsTwice; segment += 2) {
        const auto end = map.U16(ends + segment);
        if (!end) {
            return std::nullopt;
        }
        // Segments are sorted by end code, so the first that ends at or after the code is the only
        // one that can hold it; if it starts later, the code falls in a gap.
        if (code > *end) {
            continue;
        }
        const auto start = map.U16(starts + segment);
        const auto delta = map.U16(deltas + segment);
        const auto rangeOffset = map.U16(rangeOffsets + segment);
        if (!start || !delta || !rangeOffset) {
            return std::nullopt;
        }
        if (code < *start) {
            return 0;
        }
        if (*rangeOffset == 0) {
            // The delta works modulo 65536: code 65 with delta 65508 makes 65573, which wraps to
            // glyph 37.
            return (code + *delta) & 0xFFFFu;
        }
        // The range offset counts in bytes from its own place in the file, hence the sum starts at
        // rangeOffsets + segment.
        const auto glyph = map.U16(rangeOffsets + segment + *rangeOffset + 2 * (code - *start));
        if (!glyph) {
            return std::nullopt;
        }
        // Glyph 0 means missing and must stay 0; adding the delta would turn it into some other
        // glyph.
        return *glyph == 0 ? 0 : (*glyph + *delta) & 0xFFFFu;
    }
    return 0;
}

// Groups are 12 bytes each from byte 16. A group from 0x20 with first glyph 3 gives 0x41 the glyph
// 3 + 33 = 36. The number is not checked against the font's glyph count here; MeasureTexts() does
// that. A group count too large for the data ends in an empty result at the first record that
// cannot be read.
std::optional<std::uint32_t> GlyphInFormat12(Bytes map, std::uint32_t code) {
    const auto groups = map.U32(12);
    if (!groups) {
        return std::nullopt;
    }
    for (std::uint32_t group = 0; group < *groups; ++group) {
        const std::size_t at = 16 + std::size_t{12} * group;
        const auto first = map.U32(at);
        const auto last = map.U32(at + 4);
        const auto glyph = map.U32(at + 8);
        if (!first || !last || !glyph) {
            return std::nullopt;
        }
        if (code >= *first && code <= *last) {
            return *glyph + (code - *first);
        }
    }
    return 0;
}

// The character map Qt looks glyphs up in: the last of the file's Unicode ones.
class CharacterMap {
public:
    static std::optional<CharacterMap> Open(Bytes cmap) {
        const auto count = cmap.U16(2);
        if (!count) {
            return std::nullopt;
        }
        std::optional<CharacterMap> chosen;
        for (std::size_t i = 0; i < *count; ++i) {
            const std::size_t record = 4 + 8 * i;
            const auto platform = cmap.U16(record);
            const auto encoding = cmap.U16(record + 2);
            const auto offset = cmap.U32(record + 4);
            if (!platform || !encoding || !offset) {
                return std::nullopt;
            }
            // Apple's variation sequences (encoding 5) map no characters on their own.
            const bool unicode = (*platform == 0 && *encoding != 5) ||
                                 (*platform == 3 && (*encoding == 1 || *encoding == 10));
            if (!unicode) {
                continue;
            }
            const auto format = cmap.U16(*offset);
            if (!format) {
                return std::nullopt;
            }
            if (*format != 4 && *format != 12) {
                // The last Unicode map counts even if its format is not read here, so an earlier
                // choice is dropped rather than used in its place.
                chosen.reset();
                continue;
            }
            // The slice runs to the end of cmap and ignores the map's own length field. The format
            // was just read at this offset, so the subtraction cannot wrap and the slice exists.
            const auto map = cmap.Slice(*offset, cmap.size() - *offset);
            chosen = CharacterMap(*map, *format);
        }
        return chosen;
    }

    std::optional<std::uint32_t> Glyph(std::uint32_t code) const {
        return format_ == 4 ? GlyphInFormat4(map_, code) : GlyphInFormat12(map_, code);
    }

private:
    CharacterMap(Bytes map, std::uint16_t format)
        : map_(map)
        , format_(format) {}

    Bytes map_;
    std::uint16_t format_;
};

// FreeType's 16.16 scale from font units to 26.6 pixels, and its rounding product.
std::int64_t FreeTypeScale(int pixelSize, int unitsPerEm) {
    return ((std::int64_t{pixelSize} * 64 << 16) + unitsPerEm / 2) / unitsPerEm;
}

// Rounds to nearest for products that are not negative, which holds here: advances are unsigned
// and the scale is positive.
std::int64_t FreeTypeMulDiv(std::int64_t a, std::int64_t b, std::int64_t c) {
    return (a * b + c / 2) / c;
}

} // namespace

// One result covers the whole list: a single character without a glyph in any text leaves the call
// with no answer. Widths come back in the order of the texts.
std::optional<TextMeasures> MeasureTexts(std::span<const unsigned char> file, unsigned faceIndex,
                                         int pixelSize, std::span<const std::string_view> texts) {
    const auto face = Face::Open(Bytes(file), faceIndex);
    // EBLC, CBLC and bdat belong to embedded bitmap glyphs, whose metrics the outline arithmetic
    // below does not give.
    if (!face || pixelSize <= 0 || face->Has(Tag("EBLC")) || face->Has(Tag("CBLC")) ||
        face->Has(Tag("bdat"))) {
        return std::nullopt;
    }
    const auto head = face->Table(Tag("head"));
    const auto hhea = face->Table(Tag("hhea"));
    const auto maxp = face->Table(Tag("maxp"));
    const auto cmap = face->Table(Tag("cmap"));
    const auto hmtx = face->Table(Tag("hmtx"));
    if (!head || !hhea || !maxp || !cmap || !hmtx) {
        return std::nullopt;
    }
    const auto unitsPerEm = head->U16(18);
    const auto longMetrics = hhea->U16(34);
    const auto glyphCount = maxp->U16(4);
    // FreeType refuses a face whose em is outside these.
    if (!unitsPerEm || *unitsPerEm < 16 || *unitsPerEm > 16384 || !longMetrics ||
        *longMetrics == 0 || !glyphCount) {
        return std::nullopt;
    }
    const auto lineHeight = LineHeight(*face, pixelSize, *unitsPerEm);
    const auto characters = CharacterMap::Open(*cmap);
    if (!lineHeight || !characters) {
        return std::nullopt;
    }
    const std::int64_t scale = FreeTypeScale(pixelSize, *unitsPerEm);
    TextMeasures measures{*lineHeight, {}};
    for (const std::string_view text : texts) {
        std::int64_t width = 0;
        for (const char character : text) {
            // Each byte is looked up as a character of its own, which suits ASCII texts. The cast
            // keeps a negative char from becoming a huge code.
            const auto glyph = characters->Glyph(static_cast<unsigned char>(character));
            if (!glyph || *glyph == 0 || *glyph >= *glyphCount) {
                return std::nullopt;
            }
            // hmtx starts with 4-byte records of advance and side bearing. Glyphs past the last
            // record share its advance, so with one long metric, as in many fixed-width fonts,
            // every glyph uses record 0.
            const auto advance =
                hmtx->U16(std::size_t{4} * std::min<std::uint32_t>(*glyph, *longMetrics - 1u));
            if (!advance) {
                return std::nullopt;
            }
            // FreeType's unhinted advance in 16.16 pixels, which Qt keeps in 26.6.
            width += FreeTypeMulDiv(*advance, scale, 64) >> 10;
        }
        // Only the sum is rounded to whole pixels. Ten advances of 569 (8.9 pixels) make 5690 and
        // give 89, where rounding them one by one would give 90.
        measures.widths.push_back(static_cast<int>((width + 32) / 64));
    }
    return measures;
}
