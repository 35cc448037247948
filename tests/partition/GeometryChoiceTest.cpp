#include "GeometryChoice.h"

#include "TestImage.h"

#include <gtest/gtest.h>

namespace {

using vexmar::DiskGeometry;
using vexmar::GeometrySource;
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
    // The second partition ends past cylinder 1023, in a marker that says nothing.
    EXPECT_EQ(choice.pairs, 3U);
    EXPECT_EQ(choice.candidates, (std::vector<DiskGeometry>{{16, 63}}));
}

TEST(ChooseGeometry, ListsEveryCandidateAndPrefersTheMostSectorsThenHeads) {
    // 0/32/33 at 2048 says 63 sectors and more than 32 heads, nothing more.
    TestImage image(16);
    image.Set(0, 0, {0, {0x20, 0x21, 0x00}, 0x83, {0xFE, 0xFF, 0xFF}, 2048, 90'000});
    const auto choice = vexmar::ChooseGeometry(TableOf(image), std::nullopt, std::nullopt);
    EXPECT_EQ(choice.pairs, 1U);
    ASSERT_EQ(choice.candidates.size(), 255U - 32U);
    EXPECT_EQ(choice.candidates.front(), (DiskGeometry{255, 63}));
    EXPECT_EQ(choice.candidates.back(), (DiskGeometry{33, 63}));
}

TEST(ChooseGeometry, InfersFromMostPairsWhenOneEntryIsWrong) {
    TestImage oneWrong = SixteenHeadImage();
    oneWrong.Set(0, 2, EntryFor(0x83, 1'200'000, 1000));
    const auto choice = vexmar::ChooseGeometry(TableOf(oneWrong), std::nullopt, std::nullopt);
    EXPECT_EQ(choice.source, GeometrySource::Table);
    EXPECT_EQ(choice.geometry, (DiskGeometry{16, 63}));
    EXPECT_EQ(choice.pairs, 5U);
    EXPECT_EQ(choice.fitted, 3U);
    EXPECT_TRUE(choice.PairsDisagree());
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
    const auto fallback = vexmar::ChooseGeometry(table, std::nullopt, std::nullopt);
    EXPECT_EQ(fallback.source, GeometrySource::Default);
    EXPECT_EQ(fallback.geometry, (DiskGeometry{255, 63}));
    const auto user =
        vexmar::ChooseGeometry(TableOf(SixteenHeadImage()), DiskGeometry{240, 63}, std::nullopt);
    EXPECT_EQ(user.source, GeometrySource::User);
    EXPECT_EQ(user.geometry, (DiskGeometry{240, 63}));
}

TEST(ChooseGeometry, SkipsMarkersAndEmptyTuples) {
    TestImage image(16);
    image.Set(0, 0, {0, {0, 0, 0}, 0x83, {0xFE, 0xFF, 0xFF}, 2048, 90'000'000});
    const auto choice = vexmar::ChooseGeometry(TableOf(image), std::nullopt, std::nullopt);
    EXPECT_EQ(choice.pairs, 0U);
    EXPECT_EQ(choice.source, GeometrySource::Default);
}

} // namespace
