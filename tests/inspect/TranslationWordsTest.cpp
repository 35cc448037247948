// What the reports say of the BIOS translations and of an image's stored geometry: which
// translation the geometry in use and the table's are, and what the image's geometry means
// beside the table's tuples.
#include "JsonReport.h"
#include "TextReport.h"

#include "TestImage.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using vexmar::DiskGeometry;
using vexmar::ImageGeometry;
using vexmar::testing::EntryFor;
using vexmar::testing::TestImage;

// Small in-memory tables are written for a chosen geometry, given a pretended disk size and run
// through ReadTable, ChooseGeometry and Inspect. The tests then pick single lines out of the text
// report, or search the JSON for fragments, to see which BIOS translations are named and how an
// image's stored geometry is set beside the table's. InspectAs is the common path; its optional
// arguments add a geometry from the user, one stored in the image, or another sector size.
constexpr std::uint64_t kMiB1000 = 2'048'000;
// Counted in 512-byte sectors, 2048 to the MiB: 204,800 * 512 is 104,857,600 bytes.
constexpr std::uint64_t kMiB100 = 204'800;

// Two partitions written for `geometry`; the image holds the MBR alone, and InspectAs gives
// the disk its size.
TestImage WrittenFor(const DiskGeometry& geometry) {
    TestImage image(16);
    image.Set(0, 0, EntryFor(0x83, 2048, 100'000, 0, geometry));
    // It starts where the first one ends, 2048 + 100,000, so they don't overlap. Each entry stores
    // a start and an end tuple, which gives the 4 tuples the expected lines count. The last
    // sector, 202,047, is below cylinder 1023 at each geometry used here, so no tuple has to be a
    // marker.
    image.Set(0, 1, EntryFor(0x83, 102'048, 100'000, 0, geometry));
    return image;
}

// One entry at 16/63, one at 255/63: the table says nothing.
TestImage Disagreeing() {
    TestImage image(16);
    image.Set(0, 0, EntryFor(0x83, 2048, 100'000, 0, {16, 63}));
    // Without a geometry argument the entry is written at 255/63. Each of the two geometries then
    // fits its own entry's 2 tuples out of 4, and neither wins.
    image.Set(0, 1, EntryFor(0x83, 200'000, 1000));
    return image;
}

vexmar::Inspection InspectAs(const TestImage& image, std::uint64_t sectors,
                             std::optional<DiskGeometry> user,
                             const std::optional<ImageGeometry>& stored = std::nullopt,
                             std::uint32_t sectorSize = 512) {
    auto source = image.Source();
    // The table is read with 512-byte sectors whatever sectorSize says, because that is how the
    // test image is laid out.
    vexmar::PartitionTable table = vexmar::ReadTable(source, 512);
    // The size and the sector size must be replaced before the next step, since both
    // ChooseGeometry and Inspect work from this table; left alone, they would describe the tiny
    // image.
    table.sectorCount = sectors;
    table.sectorSize = sectorSize;
    return vexmar::Inspect(table, vexmar::ChooseGeometry(table, user, std::nullopt, {}, stored));
}

// Gives the report's lines that start with prefix, in order, each with the newline that getline
// removed. It is empty when no line matches, which lets a test check that a line is absent.
std::string LinesOf(const vexmar::Inspection& inspection, std::string_view prefix) {
    std::ostringstream out;
    vexmar::inspect::PrintInspection(out, "disk.img", inspection);
    std::istringstream in(out.str());
    std::string lines;
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with(prefix)) {
            lines += line + "\n";
        }
    }
    return lines;
}

std::string JsonText(const vexmar::Inspection& inspection) {
    std::ostringstream out;
    vexmar::inspect::PrintJson(out, "disk.img", inspection);
    return out.str();
}

TEST(TranslationWords, NameTheTranslationsThatPresentTheGeometry) {
    const ImageGeometry vmdk{{203, 16, 63}, "VMDK"};
    const ImageGeometry vhd{{1004, 12, 17}, "VHD"};
    // For LBA-assisted translation the heads come from the size: 2,048,000 / (1024 * 63) is about
    // 31.7, so 32 heads are needed, while 204,800 and 1,000,001 sectors both get by with 16. Large
    // translation halves the drive's cylinders and doubles its heads until the cylinders fit in
    // 1024: 2031/16/63 becomes 1015/32/63. So 32/63 has two names in the 1000 MiB rows. The size
    // of 1,000,001 is no multiple of 2048, hence the wording in sectors.
    const struct {
        const char* name;
        TestImage image;
        std::uint64_t sectors;
        std::optional<DiskGeometry> user;
        std::optional<ImageGeometry> stored;
        const char* lines; // the Geometry and Inferred lines
    } cases[] = {
        {"LBA-assisted, and large from the ATA geometry", WrittenFor({32, 63}), kMiB1000,
         std::nullopt, std::nullopt,
         "Geometry: 32 heads, 63 sectors per track (inferred from the table); 32/63: LBA-assisted "
         "translation of a 1000 MiB disk and large translation of the ATA drive geometry "
         "2031/16/63\n"
         "Inferred: 32/63 (heads/sectors fitting all 4 stored CHS tuples)\n"},
        {"the table's beside the user's", WrittenFor({32, 63}), kMiB1000, DiskGeometry{255, 63},
         std::nullopt,
         "Geometry: 255 heads, 63 sectors per track (given on the command line)\n"
         "Inferred: 32/63 (heads/sectors fitting all 4 stored CHS tuples); 32/63: LBA-assisted "
         "translation of a 1000 MiB disk and large translation of the ATA drive geometry "
         "2031/16/63\n"},
        {"no translation of the image's own", WrittenFor({16, 63}), kMiB100, std::nullopt, vmdk,
         "Geometry: 16 heads, 63 sectors per track (inferred from the table); 16/63: no "
         "translation of the VMDK image's 203/16/63 and LBA-assisted translation of a 100 MiB "
         "disk\n"
         "Inferred: 16/63 (heads/sectors fitting all 4 stored CHS tuples)\n"},
        {"the image's, used when the table says nothing", Disagreeing(), kMiB100, std::nullopt, vhd,
         "Geometry: 12 heads, 17 sectors per track (stored in the image's container); 12/17: no "
         "translation of the VHD image's 1004/12/17\n"
         "Inferred: nothing certain; the best, 255/63, 16/63, fit only 2 of the 4 stored CHS "
         "tuples\n"},
        {"no translation presents it", WrittenFor({255, 63}), kMiB100, std::nullopt, std::nullopt,
         "Geometry: 255 heads, 63 sectors per track (inferred from the table)\n"
         "Inferred: 255/63 (heads/sectors fitting all 4 stored CHS tuples)\n"},
        {"a size of no whole MiB", WrittenFor({16, 63}), 1'000'001, std::nullopt, std::nullopt,
         "Geometry: 16 heads, 63 sectors per track (inferred from the table); 16/63: LBA-assisted "
         "translation of a disk of 1000001 sectors\n"
         "Inferred: 16/63 (heads/sectors fitting all 4 stored CHS tuples)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const vexmar::Inspection inspection = InspectAs(c.image, c.sectors, c.user, c.stored);
        // Both lines are compared as one string, so a translation named on the wrong one fails. It
        // belongs on the Geometry line when the geometry in use has it, and on the Inferred line
        // when the user's geometry has displaced the table's.
        EXPECT_EQ(LinesOf(inspection, "Geometry:") + LinesOf(inspection, "Inferred:"), c.lines);
    }
}

TEST(TranslationWords, SayWhatTheImagesGeometryMeansBesideTheTables) {
    // The rows differ in how the stored heads and sectors relate to the table's: different, equal,
    // or with no certain table geometry to compare. In the last row 255 sectors per track can't be
    // presented at all, since a CHS tuple has six bits for the sector, 63 at most.
    const struct {
        const char* name;
        TestImage image;
        ImageGeometry stored;
        const char* line;
    } cases[] = {
        {"written at another geometry",
         WrittenFor({255, 63}),
         {{1004, 12, 17}, "VHD"},
         "Image: the VHD stores 1004/12/17 (cylinders/heads/sectors); the image presents "
         "1004/12/17 to the emulated controller; the table's tuples follow 255/63\n"},
        {"written at its own",
         WrittenFor({16, 63}),
         {{203, 16, 63}, "VMDK"},
         "Image: the VMDK stores 203/16/63 (cylinders/heads/sectors), which the table's tuples "
         "follow\n"},
        {"a table that says nothing",
         Disagreeing(),
         {{203, 16, 63}, "VDI"},
         "Image: the VDI stores 203/16/63 (cylinders/heads/sectors), which the image presents to "
         "the emulated controller\n"},
        {"more sectors than a BIOS takes",
         WrittenFor({255, 63}),
         {{65535, 16, 255}, "VHD"},
         "Image: the VHD stores 65535/16/255 (cylinders/heads/sectors), which no BIOS presents "
         "untranslated (it takes 1 to 255 heads and 1 to 63 sectors per track); the table's "
         "tuples follow 255/63\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LinesOf(InspectAs(c.image, kMiB100, std::nullopt, c.stored), "Image:"), c.line);
    }
    // With no geometry stored in the image there is no Image line.
    EXPECT_EQ(LinesOf(InspectAs(WrittenFor({255, 63}), kMiB100, std::nullopt), "Image:"), "");
}

TEST(TranslationJson, ListsTheTranslationsAndTheImagesGeometry) {
    // The table's 255/63 is neither the image's 12/17 nor the 16/63 that the size gives, so both
    // lists of matching translations are empty. The image's 1004 cylinders already fit in 1024, so
    // large translation leaves its geometry unchanged. By size, 204,800 / (16 * 63) gives the 203
    // whole cylinders.
    const std::string json = JsonText(InspectAs(WrittenFor({255, 63}), kMiB100, std::nullopt,
                                                ImageGeometry{{1004, 12, 17}, "VHD"}));
    for (const char* key : {
             "\"image\": {\"format\": \"VHD\", \"cylinders\": 1004, \"heads\": 12, \"sectors\": "
             "17, \"text\": \"the VHD stores 1004/12/17 (cylinders/heads/sectors); the image "
             "presents 1004/12/17 to the emulated controller; the table's tuples follow 255/63\"}",
             "\"translations\": [{\"kind\": \"none\", \"cylinders\": 1004, \"heads\": 12, "
             "\"sectors\": 17, \"from\": \"image\", \"drive\": [1004, 12, 17], \"text\": \"no "
             "translation of the VHD image's 1004/12/17\"}, {\"kind\": \"lba\", \"cylinders\": "
             "203, \"heads\": 16, \"sectors\": 63, \"from\": \"size\", \"drive\": null, \"text\": "
             "\"LBA-assisted translation of a 100 MiB disk\"}, {\"kind\": \"large\", "
             "\"cylinders\": 1004, \"heads\": 12, \"sectors\": 17, \"from\": \"image\", "
             "\"drive\": [1004, 12, 17], \"text\": \"large translation of the VHD image's "
             "1004/12/17\"}]",
             "\"translated_as\": []",
             "\"table_translated_as\": []",
         }) {
        // The fragments may stand anywhere in the JSON; a failure shows its first 1500 characters.
        EXPECT_NE(json.find(key), std::string::npos) << key << "\n" << json.substr(0, 1500);
    }
    // The user's 255/63 is in use and matches no translation, while the table's own 32/63 matches
    // two, so the two lists must differ.
    const std::string lba =
        JsonText(InspectAs(WrittenFor({32, 63}), kMiB1000, DiskGeometry{255, 63}));
    EXPECT_NE(lba.find("\"image\": null"), std::string::npos) << lba.substr(0, 1500);
    for (const char* key :
         {"\"translated_as\": []", "\"table_translated_as\": [\"lba\", \"large\"]"}) {
        EXPECT_NE(lba.find(key), std::string::npos) << key << "\n" << lba.substr(0, 1500);
    }

    // A BIOS counts 512-byte sectors: a disk of 4096-byte ones has no translation to name.
    const vexmar::Inspection wide =
        InspectAs(WrittenFor({32, 63}), kMiB1000 / 8, std::nullopt, std::nullopt, 4096);
    EXPECT_NE(JsonText(wide).find("\"translations\": []"), std::string::npos);
    EXPECT_EQ(LinesOf(wide, "Geometry:"),
              "Geometry: 32 heads, 63 sectors per track (inferred from the table)\n");
}

} // namespace
