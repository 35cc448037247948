// Whether a plan may be written on an inferred geometry that other geometries explain as well.
#include "Repair.h"

#include <gtest/gtest.h>

namespace {

using vexmar::RawEntry;

// As sfdisk writes a disk past 8 GiB: a first partition at 2048 (0/32/33, which says 63 sectors
// and more than 32 heads) ending in the marker 1023/254/63, a second one all past cylinder 1023.
// Made as the reader makes it: an image of 40 million sectors would not fit in a test's memory.
vexmar::PartitionTable LargeDisk(const RawEntry& first, const RawEntry& second) {
    const auto entry = [](int number, const RawEntry& raw) {
        return vexmar::TableEntry{number,   vexmar::EntryRole::Primary,           raw,
                                  0,        static_cast<std::size_t>(number - 1), raw.start,
                                  raw.count};
    };
    return {512,
            41'000'000,
            0,
            vexmar::Label::Dos,
            {entry(1, first), entry(2, second)},
            {},
            vexmar::BootKind::Unknown};
}

const RawEntry kFirst{0, {0x20, 0x21, 0x00}, 0x83, {0xFE, 0xFF, 0xFF}, 2048, 20'000'000};
const RawEntry kSecond{0, {0xFE, 0xFF, 0xFF}, 0x83, {0xFE, 0xFF, 0xFF}, 20'002'048, 20'000'000};

bool MayWrite(const vexmar::PartitionTable& table) {
    const vexmar::Inspection inspection =
        vexmar::Inspect(table, vexmar::ChooseGeometry(table, std::nullopt, std::nullopt));
    EXPECT_FALSE(inspection.geometry.WarrantsWriting());
    const auto plan = vexmar::PlanRepair(inspection);
    EXPECT_EQ(plan.size(), 1U);
    return vexmar::MayWritePlan(inspection, plan);
}

TEST(MayWritePlan, WritesWhatIsRightUnderEveryBestCandidate) {
    // A broken marker: 1023/254/63 is right under every geometry the table may have.
    RawEntry brokenMarker = kSecond;
    brokenMarker.last[2] = 0x7F;
    EXPECT_TRUE(MayWrite(LargeDisk(kFirst, brokenMarker)));

    // A broken first tuple: what sector 2048 is depends on the sectors per track, which nothing
    // else in the table tells.
    RawEntry brokenStart = kFirst;
    brokenStart.first[0] = 0x21;
    EXPECT_FALSE(MayWrite(LargeDisk(brokenStart, kSecond)));

    // Generic markers alone: the default is used, named as such, and the broken marker is
    // still right under every geometry they fit.
    const RawEntry markers{0, {0xFE, 0xFF, 0xFF}, 0x83, {0xFE, 0xFF, 0xFF}, 17'000'000, 3'000'000};
    const vexmar::PartitionTable allMarkers = LargeDisk(markers, brokenMarker);
    EXPECT_EQ(vexmar::ChooseGeometry(allMarkers, std::nullopt, std::nullopt).source,
              vexmar::GeometrySource::Default);
    EXPECT_TRUE(MayWrite(allMarkers));
}

} // namespace
