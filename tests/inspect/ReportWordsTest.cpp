// The words the reports give the library's results.
#include "Describe.h"
#include "TextReport.h"

#include "TestImage.h"

#include <gtest/gtest.h>

namespace {

using vexmar::ChsCheck;
using vexmar::DiskGeometry;
using vexmar::PackedChs;
using vexmar::Verdict;
using vexmar::testing::EntryFor;
using vexmar::testing::InspectImage;
using vexmar::testing::TestImage;

// Rows of stored CHS bytes, an LBA and a geometry go through CheckChs, and its result goes on to
// CheckDetail, so the verdict and its wording are checked together. The other tests compare a
// tuple's text with its separately computed length, and build small partition tables whose sector
// ranges collide or overrun to check the sentence each problem gets.
struct CheckCase {
    const char* name;
    PackedChs stored;
    std::uint64_t lba;
    DiskGeometry geometry;
    Verdict verdict;
    const char* detail;
};

// The stored bytes are the head, then the sector in the low six bits with the cylinder's top two
// bits above it, then the cylinder's low eight. So 0x20, 0x21, 0x00 is 0/32/33, and at 255/63 that
// is (0 * 255 + 32) * 63 + 32 = 2048. The marker rows turn on 1024 * 255 * 63 = 16450560, the
// first sector past cylinder 1023; with 16 heads it is 1032192.
const CheckCase kChecks[] = {
    {"match", {0x20, 0x21, 0x00}, 2048, {255, 63}, Verdict::Match, ""},
    {"match on a 16-head disk", {0x00, 0x21, 0x02}, 2048, {16, 63}, Verdict::Match, ""},
    {"one sector off",
     {0x20, 0x22, 0x00},
     2048,
     {255, 63},
     Verdict::Mismatch,
     "stored 0/32/34 is LBA 2049; the entry's LBA is 2048"},
    {"another geometry's tuple",
     {0x00, 0x21, 0x02},
     2048,
     {255, 63},
     Verdict::Mismatch,
     "stored 2/0/33 is LBA 32162; the entry's LBA is 2048"},
    {"marker as sfdisk writes it", {0xFE, 0xFF, 0xFF}, 16450560, {255, 63}, Verdict::Marker, ""},
    {"marker with head 255", {0xFF, 0xFF, 0xFF}, 3'000'000'000, {255, 63}, Verdict::Marker, ""},
    {"marker H-1/S of a 16-head disk", {0x0F, 0xFF, 0xFF}, 1032192, {16, 63}, Verdict::Marker, ""},
    {"marker for a sector CHS still reaches",
     {0xFE, 0xFF, 0xFF},
     16450559 - 1,
     {255, 63},
     Verdict::Mismatch,
     "stored 1023/254/63 is LBA 16450559; the entry's LBA is 16450558"},
    {"no marker past cylinder 1023",
     {0x00, 0x01, 0x00},
     16450560,
     {255, 63},
     Verdict::Mismatch,
     "stored 0/0/1 is LBA 0; the entry's LBA is 16450560, past cylinder 1023, where the marker "
     "1023/254/63 belongs"},
    {"sector 0",
     {0x00, 0x00, 0x00},
     0,
     {255, 63},
     Verdict::Invalid,
     "stored 0/0/0 has sector 0; sectors count from 1"},
    {"head not below the heads",
     {0x10, 0x01, 0x00},
     1008,
     {16, 63},
     Verdict::Invalid,
     "stored 0/16/1 has head 16, not below the 16 heads"},
    {"sector past the track",
     {0x00, 0x3F, 0x00},
     32,
     {255, 32},
     Verdict::Invalid,
     "stored 0/0/63 has sector 63, past the 32 sectors per track"},
};

TEST(CheckDetail, ExplainsEachVerdictThatNeedsARepair) {
    for (const CheckCase& row : kChecks) {
        SCOPED_TRACE(row.name);
        const ChsCheck check = vexmar::CheckChs(row.stored, row.lba, row.geometry);
        EXPECT_EQ(check.verdict, row.verdict);
        // Match and Marker rows expect an empty detail, as neither needs a repair.
        EXPECT_EQ(vexmar::inspect::CheckDetail(check, row.geometry), row.detail);
    }
}

// The table measures a tuple's column without writing the tuple: the measure must be the length
// written, at every count of digits.
TEST(TupleText, IsAsLongAsItsMeasure) {
    const struct {
        vexmar::ChsTuple tuple;
        const char* text;
    } rows[] = {
        {{0, 0, 1}, "0/0/1"},           {{9, 9, 9}, "9/9/9"},
        {{10, 10, 10}, "10/10/10"},     {{99, 99, 63}, "99/99/63"},
        {{100, 254, 63}, "100/254/63"}, {{1023, 255, 63}, "1023/255/63"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(vexmar::inspect::TupleText(row.tuple), row.text);
        EXPECT_EQ(vexmar::inspect::TupleTextSize(row.tuple), std::string_view(row.text).size())
            << row.text;
    }
}

TEST(EntryProblemLines, NameTheEntryAndWhatIsWrongWithIt) {
    TestImage image(1000);
    // Partition 1 covers sectors 10 to 109 and partition 2 covers 100 to 149, so they share 100 to
    // 109 and each one reports the other. Partition 3 ends at 900 + 200 - 1 = 1099. For partition
    // 4, 0xFFFFFF00 + 0x200 is 0x100000100, which no longer fits in 32 bits.
    image.Set(0, 0, EntryFor(0x83, 10, 100))
        .Set(0, 1, EntryFor(0x83, 100, 50))
        .Set(0, 2, EntryFor(0x83, 900, 200))
        .Set(0, 3, EntryFor(0x83, 0xFFFFFF00U, 0x200));
    const auto lines = vexmar::inspect::EntryProblemLines(InspectImage(image));
    // ASSERT leaves the test on a wrong count, so the indexing below stays within the list.
    ASSERT_EQ(lines.size(), 5U);
    EXPECT_EQ(lines[0], "partition 1 overlaps partition 2");
    EXPECT_EQ(lines[1], "partition 2 overlaps partition 1");
    EXPECT_EQ(lines[2],
              "partition 3 ends past the end of the disk: sector 1099, the disk has 1000 sectors");
    EXPECT_EQ(lines[3], "partition 4 start + count is past 2^32 sectors");

    TestImage nested(400);
    // The extended partition covers sectors 100 to 299, and partition 5 lies inside it at 110 to
    // 149.
    nested.Set(0, 0, EntryFor(0x05, 100, 200)).Set(100, 0, EntryFor(0x83, 10, 40, 100));
    // The link leads to the EBR at 100 + 50 = 150. Partition 6 starts at 151 and runs to 350, past
    // the extended partition's end at 299 but within the disk's 400 sectors, so one line is
    // expected.
    nested.Set(100, 1, EntryFor(0x05, 50, 100, 100)).Set(150, 0, EntryFor(0x83, 1, 200, 150));
    nested.Sign(100).Sign(150);
    EXPECT_EQ(vexmar::inspect::EntryProblemLines(InspectImage(nested)),
              std::vector<std::string>{"partition 6 lies outside the extended partition"});
}

} // namespace
