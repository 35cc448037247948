#include "GeometryChoice.h"

#include "Inspection.h"
#include "TestImage.h"

#include <gtest/gtest.h>
#include <map>
#include <random>

namespace {

using vexmar::DiskGeometry;
using vexmar::GeometrySource;
using Stored = std::vector<vexmar::StoredGeometry>;
using vexmar::testing::EntryFor;
using vexmar::testing::TestImage;

vexmar::PartitionTable TableOf(const TestImage& image) {
    auto source = image.Source();
    return vexmar::ReadTable(source, 512);
}

TestImage SixteenHeadImage() {
    TestImage image(16);
    image.Set(0, 0, EntryFor(0x83, 2048, 100'000, 0, {16, 63}));
    image.Set(0, 1, EntryFor(0x83, 102'048, 1'000'000, 0, {16, 63}));
    return image;
}

TEST(ChooseGeometry, InfersTheGeometryThatFitsEveryStoredTuple) {
    const auto choice =
        vexmar::ChooseGeometry(TableOf(SixteenHeadImage()), std::nullopt, DiskGeometry{255, 63});
    EXPECT_EQ(choice.source, GeometrySource::Table);
    EXPECT_EQ(choice.geometry, (DiskGeometry{16, 63}));
    // The second partition ends past cylinder 1023, in a marker: evidence too.
    EXPECT_EQ(choice.pairs, 4U);
    EXPECT_EQ(choice.candidates, (std::vector<DiskGeometry>{{16, 63}}));
    EXPECT_TRUE(choice.WarrantsWriting());
}

TEST(ChooseGeometry, ReadsTheGeometryFromTheMarkersForm) {
    // As fdisk writes a 4 GiB disk of 16 heads in one partition: 2/0/33 at 2048 fits every
    // H * S of 1008, and the marker 1023/15/63 at its end names 16/63.
    TestImage image(16);
    image.Set(0, 0, EntryFor(0x83, 2048, 8'388'608 - 2048, 0, {16, 63}));
    const auto choice = vexmar::ChooseGeometry(TableOf(image), std::nullopt, std::nullopt);
    EXPECT_EQ(choice.source, GeometrySource::Table);
    EXPECT_EQ(choice.candidates, (std::vector<DiskGeometry>{{16, 63}}));
    EXPECT_FALSE(choice.PairsDisagree());
    EXPECT_TRUE(choice.decisive);
}

TEST(ChooseGeometry, TakesTheGeometryTheMarkersNameAmongEqualCandidates) {
    // 0/32/33 at 2048 fits 63 sectors and any heads past 32; 1023/254/63, which some tools
    // write whatever the geometry, fits them all too: it prefers 255/63 but decides nothing.
    TestImage image(16);
    image.Set(0, 0, {0, {0x20, 0x21, 0x00}, 0x83, {0xFE, 0xFF, 0xFF}, 2048, 20'000'000});
    const auto choice = vexmar::ChooseGeometry(TableOf(image), std::nullopt, std::nullopt);
    EXPECT_EQ(choice.candidates.size(), 255U - 32U);
    EXPECT_EQ(choice.geometry, (DiskGeometry{255, 63}));
    EXPECT_EQ(choice.source, GeometrySource::Table);
    EXPECT_FALSE(choice.namedByNone);
    EXPECT_FALSE(choice.decisive);
    EXPECT_FALSE(choice.WarrantsWriting());
}

TEST(ChooseGeometry, ListsEveryCandidateAndPrefersTheMostSectorsThenHeads) {
    // 0/32/33 at 2048 says 63 sectors and more than 32 heads; an empty last tuple says nothing.
    TestImage image(16);
    image.Set(0, 0, {0, {0x20, 0x21, 0x00}, 0x83, {0, 0, 0}, 2048, 20'000'000});
    const auto choice = vexmar::ChooseGeometry(TableOf(image), std::nullopt, std::nullopt);
    EXPECT_EQ(choice.pairs, 1U);
    ASSERT_EQ(choice.candidates.size(), 255U - 32U);
    EXPECT_EQ(choice.candidates.front(), (DiskGeometry{255, 63}));
    EXPECT_EQ(choice.candidates.back(), (DiskGeometry{33, 63}));
    EXPECT_FALSE(choice.decisive);
}

TEST(ChooseGeometry, InfersFromMostPairsWhenOneEntryIsWrong) {
    TestImage oneWrong = SixteenHeadImage();
    oneWrong.Set(0, 2, EntryFor(0x83, 1'200'000, 1000));
    const auto choice = vexmar::ChooseGeometry(TableOf(oneWrong), std::nullopt, std::nullopt);
    EXPECT_EQ(choice.source, GeometrySource::Table);
    EXPECT_EQ(choice.geometry, (DiskGeometry{16, 63}));
    EXPECT_EQ(choice.pairs, 6U);
    EXPECT_EQ(choice.fitted, 4U);
    EXPECT_TRUE(choice.PairsDisagree());
    EXPECT_TRUE(choice.WarrantsWriting());
}

TEST(ChooseGeometry, FallsBackInOrderWhenTheTableSaysNothing) {
    // Two pairs written for 16/63 and two for 255/63: no geometry fits more than half.
    TestImage disagreeing(16);
    disagreeing.Set(0, 0, EntryFor(0x83, 2048, 100'000, 0, {16, 63}));
    disagreeing.Set(0, 1, EntryFor(0x83, 200'000, 1000));
    const vexmar::PartitionTable table = TableOf(disagreeing);
    const auto device = vexmar::ChooseGeometry(table, std::nullopt, DiskGeometry{64, 32});
    EXPECT_TRUE(device.PairsDisagree());
    EXPECT_EQ(device.source, GeometrySource::Device);
    EXPECT_EQ(device.geometry, (DiskGeometry{64, 32}));
    EXPECT_FALSE(device.WarrantsWriting());
    const auto fallback = vexmar::ChooseGeometry(table, std::nullopt, std::nullopt);
    EXPECT_EQ(fallback.source, GeometrySource::Default);
    EXPECT_EQ(fallback.geometry, (DiskGeometry{255, 63}));
    EXPECT_FALSE(fallback.WarrantsWriting());
    const auto user =
        vexmar::ChooseGeometry(TableOf(SixteenHeadImage()), DiskGeometry{240, 63}, std::nullopt);
    EXPECT_EQ(user.source, GeometrySource::User);
    EXPECT_EQ(user.geometry, (DiskGeometry{240, 63}));
    EXPECT_TRUE(user.WarrantsWriting());
}

// The boot records' geometry comes after the table's, and settles among its equal candidates.
TEST(ChooseGeometry, TakesTheBootRecordsGeometryAfterTheTables) {
    // Past 8 GiB, all markers in 255/63's form: every geometry whose cylinder 1023 ends before
    // them fits, and the markers alone would name 255/63.
    TestImage markers(16);
    markers.Set(0, 0, EntryFor(0x83, 20'000'000, 100'000));
    const vexmar::PartitionTable pastChs = TableOf(markers);
    const auto boot =
        vexmar::ChooseGeometry(pastChs, std::nullopt, DiskGeometry{64, 32}, Stored{{{16, 63}, 2}});
    EXPECT_EQ(boot.source, GeometrySource::BootRecords);
    EXPECT_EQ(boot.geometry, (DiskGeometry{16, 63}));
    EXPECT_TRUE(boot.WarrantsWriting());

    // Tuples below cylinder 1023 that fit only 16/63 outrank the boot records.
    const auto table = vexmar::ChooseGeometry(TableOf(SixteenHeadImage()), std::nullopt,
                                              std::nullopt, Stored{{{255, 63}, 1}});
    EXPECT_EQ(table.source, GeometrySource::Table);
    EXPECT_EQ(table.geometry, (DiskGeometry{16, 63}));

    // A table that says nothing: the boot records come before the device, but never warrant a
    // write on their own.
    TestImage disagreeing(16);
    disagreeing.Set(0, 0, EntryFor(0x83, 2048, 100'000, 0, {16, 63}));
    disagreeing.Set(0, 1, EntryFor(0x83, 200'000, 1000));
    const auto alone = vexmar::ChooseGeometry(TableOf(disagreeing), std::nullopt,
                                              DiskGeometry{64, 32}, Stored{{{16, 63}, 1}});
    EXPECT_EQ(alone.source, GeometrySource::BootRecords);
    EXPECT_EQ(alone.geometry, (DiskGeometry{16, 63}));
    EXPECT_FALSE(alone.WarrantsWriting());
}

// The geometry an image's container stores comes after the table's and the boot records', before
// the device's, and never warrants a write: it is what the emulator shows, not what was written.
TEST(ChooseGeometry, TakesTheImagesGeometryAfterTheBootRecordsBeforeTheDevice) {
    TestImage disagreeing(16);
    disagreeing.Set(0, 0, EntryFor(0x83, 2048, 100'000, 0, {16, 63}));
    disagreeing.Set(0, 1, EntryFor(0x83, 200'000, 1000));
    TestImage markers(16);
    markers.Set(0, 0, EntryFor(0x83, 20'000'000, 100'000));
    const vexmar::ImageGeometry vhd{{1004, 12, 17}, "VHD"};
    const vexmar::ImageGeometry vmdk{{16383, 16, 63}, "VMDK"};
    // More than 63 sectors per track: no table has that geometry.
    const vexmar::ImageGeometry wide{{65535, 16, 255}, "VHD"};
    const DiskGeometry device{64, 32};
    const TestImage sixteen = SixteenHeadImage();
    const struct {
        const char* name;
        const TestImage& image;
        Stored boot;
        vexmar::ImageGeometry stored;
        GeometrySource source;
        DiskGeometry geometry;
        bool warrants;
    } cases[] = {
        {"the table's own first", sixteen, {}, vhd, GeometrySource::Table, {16, 63}, true},
        {"the boot records' next",
         disagreeing,
         Stored{{{240, 63}, 2}},
         vhd,
         GeometrySource::BootRecords,
         {240, 63},
         false},
        {"then the image's", disagreeing, {}, vhd, GeometrySource::Image, {12, 17}, false},
        {"among generic markers, before the device's",
         markers,
         {},
         vmdk,
         GeometrySource::Image,
         {16, 63},
         false},
        {"one of 255 sectors is passed over",
         disagreeing,
         {},
         wide,
         GeometrySource::Device,
         device,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto choice =
            vexmar::ChooseGeometry(TableOf(c.image), std::nullopt, device, c.boot, c.stored);
        EXPECT_EQ(choice.source, c.source);
        EXPECT_EQ(choice.geometry, c.geometry);
        EXPECT_EQ(choice.WarrantsWriting(), c.warrants);
        EXPECT_EQ(choice.image, c.stored);
    }
}

// What the table's tuples follow, whatever geometry is used: nothing where they say too little.
TEST(ChooseGeometry, NamesTheTablesGeometryBesideTheOneUsed) {
    const vexmar::PartitionTable sixteen = TableOf(SixteenHeadImage());
    EXPECT_EQ(vexmar::ChooseGeometry(sixteen, DiskGeometry{255, 63}, std::nullopt).TableGeometry(),
              (DiskGeometry{16, 63}));
    EXPECT_EQ(vexmar::ChooseGeometry(sixteen, std::nullopt, std::nullopt).TableGeometry(),
              (DiskGeometry{16, 63}));
    TestImage markers(16);
    markers.Set(0, 0, EntryFor(0x83, 20'000'000, 100'000));
    EXPECT_EQ(vexmar::ChooseGeometry(TableOf(markers), std::nullopt, std::nullopt).TableGeometry(),
              std::nullopt);
    TestImage disagreeing(16);
    disagreeing.Set(0, 0, EntryFor(0x83, 2048, 100'000, 0, {16, 63}));
    disagreeing.Set(0, 1, EntryFor(0x83, 200'000, 1000));
    EXPECT_EQ(
        vexmar::ChooseGeometry(TableOf(disagreeing), std::nullopt, std::nullopt).TableGeometry(),
        std::nullopt);
}

// Generic markers fit every geometry whose cylinder 1023 ends before them and name none: what
// is used among those geometries comes from elsewhere, and is named.
TEST(ChooseGeometry, NamesWhatDecidesAmongGenericMarkers) {
    TestImage pastAll(16);
    pastAll.Set(0, 0, EntryFor(0x83, 20'000'000, 100'000));
    // A tuple below cylinder 1023 that fits no geometry beside them.
    TestImage oneBroken = pastAll;
    oneBroken.Set(0, 1, {0, {0xFE, 0xFF, 0xE8}, 0x83, {0, 0, 0}, 2048, 1000});
    // Cylinder 1023 of 255/63 ends past these markers: it is no candidate.
    TestImage smaller(16);
    smaller.Set(0, 0, {0, {0xFE, 0xFF, 0xFF}, 0x83, {0xFE, 0xFF, 0xFF}, 5'000'000, 100'000});
    const Stored disagreeing{{{240, 63}, 2}, {{255, 63}, 1}};
    const struct {
        const char* name;
        const TestImage& image;
        std::optional<DiskGeometry> device;
        Stored boot;
        GeometrySource source;
        DiskGeometry geometry;
        bool warrants;
    } cases[] = {
        {"nothing else", pastAll, std::nullopt, {}, GeometrySource::Default, {255, 63}, false},
        {"a device", pastAll, DiskGeometry{64, 32}, {}, GeometrySource::Device, {64, 32}, false},
        {"the boot records",
         pastAll,
         DiskGeometry{64, 32},
         Stored{{{16, 63}, 2}},
         GeometrySource::BootRecords,
         {16, 63},
         true},
        {"boot records disagreeing",
         pastAll,
         std::nullopt,
         disagreeing,
         GeometrySource::Default,
         {255, 63},
         false},
        {"boot records disagreeing, a device",
         pastAll,
         DiskGeometry{64, 32},
         disagreeing,
         GeometrySource::Device,
         {64, 32},
         false},
        {"beside a tuple that fits nothing",
         oneBroken,
         std::nullopt,
         {},
         GeometrySource::Default,
         {255, 63},
         false},
        {"the widest they allow",
         smaller,
         std::nullopt,
         {},
         GeometrySource::Table,
         {77, 63},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto choice =
            vexmar::ChooseGeometry(TableOf(c.image), std::nullopt, c.device, c.boot);
        EXPECT_TRUE(choice.namedByNone);
        EXPECT_EQ(choice.source, c.source);
        EXPECT_EQ(choice.geometry, c.geometry);
        EXPECT_EQ(choice.WarrantsWriting(), c.warrants);
        EXPECT_EQ(choice.BootRecordsDisagree(), c.boot.size() > 1);
    }
}

// Under the user's geometry, the other one that the whole table and its boot records fit, which
// a repair moves them away from.
TEST(ChooseGeometry, SaysWhichOtherGeometryTheTableFitsWholly) {
    TestImage small(16);
    small.Set(0, 0, EntryFor(0x83, 2048, 100'000, 0, {64, 32}));
    small.Set(0, 1, EntryFor(0x83, 102'048, 500'000, 0, {64, 32}));
    TestImage oneWrong = small;
    oneWrong.Set(0, 2, EntryFor(0x83, 700'000, 1000));
    TestImage markers(16);
    markers.Set(0, 0, EntryFor(0x83, 20'000'000, 100'000));
    const DiskGeometry common{255, 63};
    const struct {
        const char* name;
        const TestImage& image;
        DiskGeometry user;
        Stored boot;
        std::optional<DiskGeometry> wholeFit;
    } cases[] = {
        {"the table alone", small, common, {}, DiskGeometry{64, 32}},
        {"the table and its boot records", small, common, Stored{{{64, 32}, 2}},
         DiskGeometry{64, 32}},
        {"the user's own", small, {64, 32}, {}, std::nullopt},
        {"a boot record storing the user's", small, common, Stored{{common, 1}}, std::nullopt},
        {"boot records disagreeing", small, common, Stored{{{64, 32}, 1}, {common, 1}},
         std::nullopt},
        {"a tuple that fits neither", oneWrong, common, {}, std::nullopt},
        {"generic markers alone", markers, {64, 32}, {}, std::nullopt},
        {"generic markers and boot records", markers, common, Stored{{{16, 63}, 2}},
         DiskGeometry{16, 63}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto choice = vexmar::ChooseGeometry(TableOf(c.image), c.user, std::nullopt, c.boot);
        EXPECT_EQ(choice.source, GeometrySource::User);
        EXPECT_EQ(choice.geometry, c.user);
        EXPECT_EQ(choice.wholeFit, c.wholeFit);
        EXPECT_TRUE(choice.WarrantsWriting());
    }
}

TEST(ChooseGeometry, WritesOnlyOnTwoThirdsOfTheTuples) {
    // Three entries of 16/63, then the third's last tuple broken (5 of 6: writes), then the
    // second's too (4 of 6: still twice as many as not), then one of two on its own.
    TestImage image(16);
    image.Set(0, 0, EntryFor(0x83, 2048, 100'000, 0, {16, 63}));
    image.Set(0, 1, EntryFor(0x83, 102'048, 100'000, 0, {16, 63}));
    image.Set(0, 2, EntryFor(0x83, 202'048, 100'000, 0, {16, 63}));
    image.At(0, vexmar::EntryOffset(2) + vexmar::kLastChsOffset) ^= 0x04;
    EXPECT_TRUE(
        vexmar::ChooseGeometry(TableOf(image), std::nullopt, std::nullopt).WarrantsWriting());
    image.At(0, vexmar::EntryOffset(1) + vexmar::kLastChsOffset) ^= 0x04;
    const auto four = vexmar::ChooseGeometry(TableOf(image), std::nullopt, std::nullopt);
    EXPECT_EQ(four.fitted, 4U);
    EXPECT_TRUE(four.WarrantsWriting());

    TestImage alone(16);
    alone.Set(0, 0, EntryFor(0x83, 2048, 100'000, 0, {16, 63}));
    alone.At(0, vexmar::EntryOffset(0) + vexmar::kLastChsOffset) ^= 0x04;
    EXPECT_FALSE(
        vexmar::ChooseGeometry(TableOf(alone), std::nullopt, std::nullopt).WarrantsWriting());
}

TEST(ChooseGeometry, CountsTheMarkerButNotAnEmptyTuple) {
    TestImage image(16);
    image.Set(0, 0, {0, {0, 0, 0}, 0x83, {0xFE, 0xFF, 0xFF}, 2048, 90'000'000});
    const auto choice = vexmar::ChooseGeometry(TableOf(image), std::nullopt, std::nullopt);
    EXPECT_EQ(choice.pairs, 1U);
    EXPECT_EQ(choice.fitted, 1U);
    EXPECT_EQ(choice.geometry, (DiskGeometry{255, 63}));
}

// The tally must count, for every geometry, exactly the tuples that the check calls a match or
// a marker, and of those the generic markers: random tuples near random geometries' sectors,
// some generic markers among them, compared with the check itself.
TEST(GeometryTally, AgreesWithTheCheckForEveryGeometry) {
    std::mt19937_64 random(12);
    for (int round = 0; round < 40; ++round) {
        const DiskGeometry writer{static_cast<std::uint32_t>(random() % 255 + 1),
                                  static_cast<std::uint32_t>(random() % 63 + 1)};
        std::vector<std::pair<vexmar::PackedChs, std::uint64_t>> pairs;
        vexmar::GeometryTally tally;
        for (int i = 0; i < 6; ++i) {
            const std::uint64_t lba = random() % (std::uint64_t{1} << (random() % 34));
            vexmar::PackedChs packed = vexmar::testing::ChsFor(lba, writer);
            if (random() % 3 == 0) {
                packed[random() % 3] = static_cast<std::uint8_t>(random());
            } else if (random() % 4 == 0) {
                packed = {static_cast<std::uint8_t>(0xFE + random() % 2), 0xFF, 0xFF};
            }
            pairs.emplace_back(packed, lba);
            tally.Add(vexmar::DecodeChs(packed), lba);
        }
        std::size_t most = 0;
        std::vector<DiskGeometry> best;
        std::map<std::pair<std::uint32_t, std::uint32_t>, std::size_t> generic;
        for (std::uint32_t sectors = 1; sectors <= 63; ++sectors) {
            for (std::uint32_t heads = 1; heads <= 255; ++heads) {
                std::size_t explained = 0;
                for (const auto& [packed, lba] : pairs) {
                    const vexmar::Verdict verdict =
                        vexmar::CheckChs(packed, lba, {heads, sectors}).verdict;
                    explained +=
                        verdict == vexmar::Verdict::Match || verdict == vexmar::Verdict::Marker;
                    generic[{heads, sectors}] += verdict == vexmar::Verdict::Marker &&
                                                 vexmar::IsGenericMarker(vexmar::DecodeChs(packed));
                }
                if (explained > most) {
                    most = explained;
                    best.clear();
                }
                if (explained == most && explained > 0) {
                    best.push_back({heads, sectors});
                }
            }
        }
        std::vector<DiskGeometry> tallied;
        for (const auto& count : tally.Best()) {
            EXPECT_EQ(count.explained, most);
            EXPECT_EQ(count.generic, (generic[{count.geometry.heads, count.geometry.sectors}]));
            tallied.push_back(count.geometry);
        }
        const auto order = [](const DiskGeometry& a, const DiskGeometry& b) {
            return a.sectors != b.sectors ? a.sectors < b.sectors : a.heads < b.heads;
        };
        std::sort(tallied.begin(), tallied.end(), order);
        EXPECT_EQ(tallied, best) << "round " << round;
    }
}

} // namespace
