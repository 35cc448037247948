// Text measured from a font file's tables: the line height from hhea or OS/2 as Qt picks them,
// widths from the advances through FreeType's fixed point, glyphs from either kind of character
// map, faces of a collection, and refusal of what does not hold together. The fonts are made here,
// a few tables each, in units of 1000 to the em at 11 pixels: one unit is 0.011 pixels.

#include "FaceMetrics.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

void Put16(Bytes& bytes, std::size_t at, int value) {
    if (bytes.size() < at + 2) {
        bytes.resize(at + 2);
    }
    bytes[at] = static_cast<unsigned char>((value >> 8) & 0xFF);
    bytes[at + 1] = static_cast<unsigned char>(value & 0xFF);
}

void Put32(Bytes& bytes, std::size_t at, std::uint32_t value) {
    Put16(bytes, at, static_cast<int>(value >> 16));
    Put16(bytes, at + 2, static_cast<int>(value & 0xFFFF));
}

struct Table {
    std::string tag;
    Bytes bytes;
};

// The face's table directory at `start`, its tables after it.
Bytes Face(const std::vector<Table>& tables, std::size_t start = 0) {
    Bytes face(start + 12 + 16 * tables.size());
    Put32(face, start, 0x00010000);
    Put16(face, start + 4, static_cast<int>(tables.size()));
    for (std::size_t i = 0; i < tables.size(); ++i) {
        const std::size_t record = start + 12 + 16 * i;
        for (std::size_t c = 0; c < 4; ++c) {
            face[record + c] = static_cast<unsigned char>(tables[i].tag[c]);
        }
        Put32(face, record + 8, static_cast<std::uint32_t>(face.size()));
        Put32(face, record + 12, static_cast<std::uint32_t>(tables[i].bytes.size()));
        face.insert(face.end(), tables[i].bytes.begin(), tables[i].bytes.end());
    }
    return face;
}

Table Head() {
    Bytes head(54);
    Put16(head, 18, 1000);
    return {"head", head};
}

Table Hhea(int ascender, int descender, int longMetrics) {
    Bytes hhea(36);
    Put16(hhea, 4, ascender);
    Put16(hhea, 6, descender);
    Put16(hhea, 34, longMetrics);
    return {"hhea", hhea};
}

Table Os2(bool typographic, int typoAscender, int typoDescender, int winAscent, int winDescent) {
    Bytes os2(78);
    Put16(os2, 62, typographic ? 0x80 : 0);
    Put16(os2, 68, typoAscender);
    Put16(os2, 70, typoDescender);
    Put16(os2, 74, winAscent);
    Put16(os2, 76, winDescent);
    return {"OS/2", os2};
}

Table Maxp(int glyphs) {
    Bytes maxp(6);
    Put32(maxp, 0, 0x00005000);
    Put16(maxp, 4, glyphs);
    return {"maxp", maxp};
}

// One Unicode map of format 4: 'A' to 'C' as glyphs 1 to 3 by a delta, 'a' and 'b' as glyphs 2
// and 1 through the glyph array, then the closing segment.
Bytes Format4() {
    Bytes map(16 + 3 * 8 + 4);
    Put16(map, 0, 4);
    Put16(map, 2, static_cast<int>(map.size()));
    Put16(map, 6, 3 * 2);
    const std::size_t ends = 14;
    const std::size_t starts = ends + 6 + 2;
    const std::size_t deltas = starts + 6;
    const std::size_t offsets = deltas + 6;
    const int segmentEnds[] = {'C', 'b', 0xFFFF};
    const int segmentStarts[] = {'A', 'a', 0xFFFF};
    const int segmentDeltas[] = {1 - 'A', 0, 1};
    for (std::size_t i = 0; i < 3; ++i) {
        Put16(map, ends + 2 * i, segmentEnds[i]);
        Put16(map, starts + 2 * i, segmentStarts[i]);
        Put16(map, deltas + 2 * i, segmentDeltas[i]);
    }
    // From its own place, the glyph array lies past the last of the range offsets.
    Put16(map, offsets + 2, 4);
    Put16(map, offsets + 6, 2);
    Put16(map, offsets + 8, 1);
    return map;
}

// The same characters as one map of format 12, in two groups.
Bytes Format12() {
    Bytes map(16 + 2 * 12);
    Put16(map, 0, 12);
    Put32(map, 4, static_cast<std::uint32_t>(map.size()));
    Put32(map, 12, 2);
    const std::uint32_t groups[][3] = {{'A', 'C', 1}, {'a', 'a', 2}};
    for (std::size_t i = 0; i < 2; ++i) {
        for (std::size_t field = 0; field < 3; ++field) {
            Put32(map, 16 + 12 * i + 4 * field, groups[i][field]);
        }
    }
    return map;
}

Table Cmap(const Bytes& map, int platform = 3, int encoding = 1) {
    Bytes cmap(4 + 8);
    Put16(cmap, 2, 1);
    Put16(cmap, 4, platform);
    Put16(cmap, 6, encoding);
    Put32(cmap, 8, static_cast<std::uint32_t>(cmap.size()));
    cmap.insert(cmap.end(), map.begin(), map.end());
    return {"cmap", cmap};
}

// Advances of 500, 600 and 700 units for glyphs 0 to 2; glyph 3 has only a side bearing and so
// the last advance, 700.
Table Hmtx() {
    Bytes hmtx(3 * 4 + 2);
    Put16(hmtx, 0, 500);
    Put16(hmtx, 4, 600);
    Put16(hmtx, 8, 700);
    return {"hmtx", hmtx};
}

std::vector<Table> Tables(const Table& cmap) {
    return {Head(), Hhea(750, -250, 3), Maxp(4), cmap, Hmtx()};
}

Bytes Font() {
    return Face(Tables(Cmap(Format4())));
}

std::optional<TextMeasures> Measure(const Bytes& font, std::vector<std::string_view> texts,
                                    unsigned face = 0) {
    return MeasureTexts(font, face, 11, texts);
}

TEST(FaceMetrics, LineHeightFromTheTablesQtTakes) {
    struct Case {
        const char* name;
        std::optional<Table> os2;
        Table hhea;
        std::optional<int> height;
    };
    const std::vector<Case> cases{
        // 8.25 and 2.75 pixels: a whole 11, not rounded up.
        {"hhea alone", std::nullopt, Hhea(750, -250, 3), 11},
        // 7.7 and 2.321 pixels, each cut to 1/64 first: a whole 10, where rounding gives 11.
        {"hhea cut to 26.6", std::nullopt, Hhea(700, -211, 3), 10},
        {"Windows' over hhea", Os2(false, 700, -300, 900, 300), Hhea(750, -250, 3), 14},
        {"Windows' nought keep hhea", Os2(false, 700, -300, 0, 0), Hhea(750, -250, 3), 11},
        {"typographic where asked for", Os2(true, 700, -200, 900, 300), Hhea(750, -250, 3), 10},
        {"typographic nought keep hhea", Os2(true, 0, 0, 900, 300), Hhea(750, -250, 3), 11},
        {"Windows' without hhea", Os2(false, 0, 0, 900, 300), Hhea(0, 0, 3), 14},
        // FreeType's own heights are left to Qt.
        {"nothing to go by", std::nullopt, Hhea(0, 0, 3), std::nullopt},
        {"only nought", Os2(false, 0, 0, 0, 0), Hhea(0, 0, 3), std::nullopt},
    };
    for (const Case& each : cases) {
        std::vector<Table> tables{Head(), each.hhea, Maxp(4), Cmap(Format4()), Hmtx()};
        if (each.os2) {
            tables.push_back(*each.os2);
        }
        const auto measures = Measure(Face(tables), {"A"});
        ASSERT_EQ(measures.has_value(), each.height.has_value()) << each.name;
        if (measures) {
            EXPECT_EQ(measures->lineHeight, *each.height) << each.name;
        }
    }
}

TEST(FaceMetrics, WidthsAddUnhintedAdvancesAndRoundOnce) {
    // 'A' advances 600 units, 6.594 pixels in FreeType's fixed point; 'B' and 'C' 700, 7.688:
    // rounded one by one, "AB" would be 15.
    const auto measures = Measure(Font(), {"A", "B", "AB", "ABC", "CCC", ""});
    ASSERT_TRUE(measures);
    EXPECT_EQ(measures->widths, (std::vector<int>{7, 8, 14, 22, 23, 0}));
}

TEST(FaceMetrics, GlyphsPastTheLongMetricsTakeTheLastAdvance) {
    auto tables = Tables(Cmap(Format4()));
    tables[1] = Hhea(750, -250, 2);
    // 'B' and 'C' both advance as glyph 1, 600 units.
    const auto measures = Measure(Face(tables), {"C", "BC"});
    ASSERT_TRUE(measures);
    EXPECT_EQ(measures->widths, (std::vector<int>{7, 13}));
}

TEST(FaceMetrics, BothKindsOfCharacterMapGiveTheSameGlyphs) {
    const std::vector<std::string_view> texts{"ABC", "a", "Ca"};
    const auto format4 = Measure(Face(Tables(Cmap(Format4()))), texts);
    const auto format12 = Measure(Face(Tables(Cmap(Format12(), 3, 10))), texts);
    const auto unicodePlatform = Measure(Face(Tables(Cmap(Format4(), 0, 3))), texts);
    ASSERT_TRUE(format4);
    EXPECT_EQ(format4->widths, (std::vector<int>{22, 8, 15}));
    EXPECT_EQ(format12, format4);
    EXPECT_EQ(unicodePlatform, format4);
    // 'b' maps through the glyph array in the one and not at all in the other.
    EXPECT_EQ(Measure(Face(Tables(Cmap(Format4()))), {"b"})->widths, std::vector<int>{7});
    EXPECT_FALSE(Measure(Face(Tables(Cmap(Format12(), 3, 10))), {"b"}));
}

TEST(FaceMetrics, RefusesWhatQtWouldMeasureOtherwise) {
    EXPECT_FALSE(Measure(Font(), {"AZ"})) << "a character without a glyph";
    auto bitmaps = Tables(Cmap(Format4()));
    bitmaps.push_back({"EBLC", Bytes(8)});
    EXPECT_FALSE(Measure(Face(bitmaps), {"A"})) << "bitmaps of its own";
    EXPECT_FALSE(Measure(Face(Tables(Cmap(Format4(), 1, 0))), {"A"})) << "no Unicode map";
    auto fewGlyphs = Tables(Cmap(Format4()));
    fewGlyphs[2] = Maxp(3);
    EXPECT_FALSE(Measure(Face(fewGlyphs), {"C"})) << "a glyph past the face's count";
    EXPECT_FALSE(MeasureTexts(Font(), 0, 0, {})) << "no pixel size";
}

// A face appended to a collection, its offset in the collection's header: each face's tables lie
// where its own directory says, counted from the collection's start.
void AppendFace(Bytes& collection, std::size_t face, const std::vector<Table>& tables) {
    const std::size_t start = collection.size();
    const Bytes bytes = Face(tables, start);
    Put32(collection, 12 + 4 * face, static_cast<std::uint32_t>(start));
    collection.insert(collection.end(), bytes.begin() + static_cast<long>(start), bytes.end());
}

TEST(FaceMetrics, FacesOfACollection) {
    Bytes collection(12 + 2 * 4);
    Put32(collection, 0, 0x74746366);
    Put32(collection, 8, 2);
    AppendFace(collection, 0, Tables(Cmap(Format4())));
    auto taller = Tables(Cmap(Format4()));
    taller[1] = Hhea(1000, -500, 3);
    AppendFace(collection, 1, taller);

    EXPECT_EQ(Measure(collection, {"A"}, 0), Measure(Font(), {"A"}));
    ASSERT_TRUE(Measure(collection, {"A"}, 1));
    EXPECT_EQ(Measure(collection, {"A"}, 1)->lineHeight, 17);
    EXPECT_FALSE(Measure(collection, {"A"}, 2));
    EXPECT_FALSE(Measure(Font(), {"A"}, 1)) << "a second face of a file of one";
}

TEST(FaceMetrics, AnyFileCutShortOrPointingPastItsEndIsSafe) {
    const Bytes font = Font();
    for (std::size_t length = 0; length < font.size(); ++length) {
        const Bytes cut(font.begin(), font.begin() + static_cast<long>(length));
        // Only what lies past the tables read can go without changing the answer.
        const auto measures = Measure(cut, {"ABC"});
        EXPECT_TRUE(!measures || measures == Measure(font, {"ABC"})) << length;
    }
    // Every byte of the directory and of the character map set to its largest in turn.
    for (std::size_t at = 0; at < font.size(); ++at) {
        Bytes spoilt = font;
        spoilt[at] = 0xFF;
        Measure(spoilt, {"ABCab"});
    }
}

} // namespace
