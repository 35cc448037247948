// The geometries the BIOS translations present: LBA-assisted heads at each size step and one
// sector either side, the large translation's doublings, which ones name a geometry, and the one
// --translation takes.
#include "BiosTranslation.h"
#include "DiskInspection.h"

#include <gtest/gtest.h>

namespace {

using vexmar::DiskGeometry;
using vexmar::DriveGeometry;
using vexmar::PresentedGeometry;
using vexmar::TranslatedFrom;
using vexmar::Translation;

// Cylinders are the sectors divided by heads * 63, rounded down and cut to 1024. At 1,032,192
// sectors 16 heads give exactly 1024 cylinders; one sector more moves to 32 heads, and 1,032,193 /
// 2016 gives 512. The last step goes to 255 heads, not 256, so 8,257,537 / 16,065 gives 514. A
// disk smaller than one cylinder gets 0 cylinders.
TEST(LbaAssistedGeometry, TakesItsHeadsFromTheSizeStep) {
    const struct {
        const char* name;
        std::uint64_t sectors;
        // Cylinders, heads, sectors per track, in that order.
        DriveGeometry presented;
    } cases[] = {
        {"100 MiB", 204'800, {203, 16, 63}},
        {"one below 504 MiB", 1'032'191, {1023, 16, 63}},
        {"504 MiB", 1'032'192, {1024, 16, 63}},
        {"one past 504 MiB", 1'032'193, {512, 32, 63}},
        {"1000 MiB", 2'048'000, {1015, 32, 63}},
        {"1008 MiB", 2'064'384, {1024, 32, 63}},
        {"one past 1008 MiB", 2'064'385, {512, 64, 63}},
        {"one below 2016 MiB", 4'128'767, {1023, 64, 63}},
        {"2016 MiB", 4'128'768, {1024, 64, 63}},
        {"one past 2016 MiB", 4'128'769, {512, 128, 63}},
        {"4032 MiB", 8'257'536, {1024, 128, 63}},
        {"one past 4032 MiB", 8'257'537, {514, 255, 63}},
        {"12 GiB, cylinders cut to 1024", 25'165'824, {1024, 255, 63}},
        {"one sector", 1, {0, 16, 63}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(vexmar::LbaAssistedGeometry(c.sectors), c.presented);
    }
}

// Each step halves the cylinders, rounding down, and doubles the heads, until at most 1024
// cylinders are left or the heads would pass 256. From 4062/16 the steps are 2031/32 and 1015/64.
// From 65535/16 four steps reach 4095/256, where doubling ends: the cylinders are cut to 1024 and
// the heads presented as 255.
TEST(LargeGeometry, DoublesTheHeadsUntilTheCylindersFit) {
    const struct {
        const char* name;
        DriveGeometry drive;
        DriveGeometry presented;
    } cases[] = {
        {"1024 cylinders need no shift", {1024, 16, 63}, {1024, 16, 63}},
        {"a VHD's 1004/12/17", {1004, 12, 17}, {1004, 12, 17}},
        {"one cylinder too many: halved, rounding down", {1025, 16, 63}, {512, 32, 63}},
        {"once", {2031, 16, 63}, {1015, 32, 63}},
        {"twice", {4062, 16, 63}, {1015, 64, 63}},
        {"three times", {8191, 16, 63}, {1023, 128, 63}},
        {"16 heads doubled four times are presented as 255", {16383, 16, 63}, {1023, 255, 63}},
        {"15 heads reach 240", {16383, 15, 63}, {1023, 240, 63}},
        {"past 256 heads no doubling: cylinders cut", {65535, 16, 63}, {1024, 255, 63}},
        {"129 heads cannot double", {3000, 129, 63}, {1024, 129, 63}},
        {"255 heads cannot double", {5000, 255, 63}, {1024, 255, 63}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(vexmar::LargeGeometry(c.drive), c.presented);
    }
}

// 16,515,063 sectors are nine short of 16384 full cylinders of 1008 sectors, so rounding down
// alone gives 16383; the 100,000,000 sectors need the cap.
TEST(AtaGeometry, Has16HeadsOf63SectorsUpTo16383Cylinders) {
    EXPECT_EQ(vexmar::AtaGeometry(2'048'000), (DriveGeometry{2031, 16, 63}));
    EXPECT_EQ(vexmar::AtaGeometry(16'515'063), (DriveGeometry{16383, 16, 63}));
    EXPECT_EQ(vexmar::AtaGeometry(100'000'000), (DriveGeometry{16383, 16, 63}));
}

// The drive geometry comes from the image first, then the device, then the ATA rule on the size.
// The last is a guess, so it feeds the large translation but gives no untranslated entry. LBA
// assist depends on the size alone and carries an empty drive geometry in each case.
TEST(BiosTranslations, StartFromTheDriveGeometryThatIsKnown) {
    const std::uint64_t mib100 = 204'800;
    const vexmar::ImageGeometry vhd{{1004, 12, 17}, "VHD"};
    // 255 sectors per track do not fit the six bits a BIOS call has for the sector number, so this
    // geometry is passed over as if the image had none.
    const vexmar::ImageGeometry wide{{65535, 16, 255}, "VHD"};
    const struct {
        const char* name;
        std::uint64_t sectors;
        std::uint32_t sectorSize;
        std::optional<vexmar::ImageGeometry> image;
        // A device gives heads and sectors per track only; its cylinders are worked out, as in
        // 25,165,824 / (255 * 63) = 1566.
        std::optional<DiskGeometry> device;
        // Order matters in the comparison: none, LBA, large, with those that do not apply left
        // out.
        std::vector<PresentedGeometry> expected;
    } cases[] = {
        {"nothing known",
         2'048'000,
         512,
         std::nullopt,
         std::nullopt,
         {{Translation::Lba, {1015, 32, 63}, TranslatedFrom::Size, {}},
          {Translation::Large, {1015, 32, 63}, TranslatedFrom::AtaSize, {2031, 16, 63}}}},
        {"an image's geometry, before the device's",
         mib100,
         512,
         vhd,
         DiskGeometry{64, 32},
         {{Translation::None, {1004, 12, 17}, TranslatedFrom::Image, {1004, 12, 17}},
          {Translation::Lba, {203, 16, 63}, TranslatedFrom::Size, {}},
          {Translation::Large, {1004, 12, 17}, TranslatedFrom::Image, {1004, 12, 17}}}},
        {"a device's, its cylinders from the size",
         25'165'824,
         512,
         std::nullopt,
         DiskGeometry{255, 63},
         {{Translation::None, {1024, 255, 63}, TranslatedFrom::Device, {1566, 255, 63}},
          {Translation::Lba, {1024, 255, 63}, TranslatedFrom::Size, {}},
          {Translation::Large, {1024, 255, 63}, TranslatedFrom::Device, {1566, 255, 63}}}},
        {"an image of more than 63 sectors is no drive a BIOS takes",
         mib100,
         512,
         wide,
         std::nullopt,
         {{Translation::Lba, {203, 16, 63}, TranslatedFrom::Size, {}},
          {Translation::Large, {203, 16, 63}, TranslatedFrom::AtaSize, {203, 16, 63}}}},
        {"4096-byte sectors", 2'048'000, 4096, vhd, std::nullopt, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(vexmar::BiosTranslations(c.sectors, c.sectorSize, c.image, c.device), c.expected);
    }
}

TEST(TranslationsPresenting, LeavesOutALargeTranslationThatDoublesNothing) {
    // 203 cylinders need no shift, so all three translations present 203/16/63 and only the filter
    // can tell the large one apart.
    const vexmar::ImageGeometry vmdk{{203, 16, 63}, "VMDK"};
    const auto small = vexmar::BiosTranslations(204'800, 512, vmdk, std::nullopt);
    const auto sixteen = vexmar::TranslationsPresenting(small, {16, 63});
    // Stops the test before the indexing below if the list is shorter.
    ASSERT_EQ(sixteen.size(), 2U);
    EXPECT_EQ(sixteen[0].translation, Translation::None);
    EXPECT_EQ(sixteen[1].translation, Translation::Lba);
    EXPECT_TRUE(vexmar::TranslationsPresenting(small, {255, 63}).empty());

    // Here 2031/16 is doubled once to 1015/32, so the large translation stays in the list beside
    // LBA assist.
    const auto large = vexmar::BiosTranslations(2'048'000, 512, std::nullopt, std::nullopt);
    EXPECT_EQ(vexmar::TranslationsPresenting(large, {32, 63}).size(), 2U);
}

} // namespace

// --translation's geometry: the one its translation presents for the disk read, or why none.
TEST(TranslatedGeometry, GivesTheTranslationsGeometryOrWhyItHasNone) {
    // One object is changed step by step, so each check builds on the fields set before it.
    vexmar::DiskContents contents{{}, {}, std::nullopt, std::nullopt, {}};
    contents.table.sectorCount = 2'048'000;
    contents.table.sectorSize = 512;
    EXPECT_EQ(vexmar::TranslatedGeometry(contents, Translation::Lba), (DiskGeometry{32, 63}));
    EXPECT_EQ(vexmar::TranslatedGeometry(contents, Translation::Large), (DiskGeometry{32, 63}));
    // With neither an image nor a device geometry there is nothing to present untranslated.
    EXPECT_THROW(vexmar::TranslatedGeometry(contents, Translation::None),
                 vexmar::TranslationUnavailable);
    contents.reportedGeometry = DiskGeometry{64, 32};
    EXPECT_EQ(vexmar::TranslatedGeometry(contents, Translation::None), (DiskGeometry{64, 32}));
    // The device's 64/32 is still set, which shows that the image's geometry goes first.
    contents.imageGeometry = vexmar::ImageGeometry{{1004, 12, 17}, "VHD"};
    EXPECT_EQ(vexmar::TranslatedGeometry(contents, Translation::None), (DiskGeometry{12, 17}));
    contents.table.sectorSize = 4096;
    // Caught by hand because the translation asked for and the message are checked, not only the
    // type thrown.
    try {
        vexmar::TranslatedGeometry(contents, Translation::Lba);
        ADD_FAILURE() << "a disk of 4096-byte sectors has a translation";
    } catch (const vexmar::TranslationUnavailable& failure) {
        EXPECT_EQ(failure.Asked(), Translation::Lba);
        EXPECT_STREQ(failure.what(),
                     "a BIOS translates 512-byte sectors; this disk's are of 4096 bytes");
    }
}
