/*
 * Checks what ReadTable makes of small disk images built in memory: the entries in order with
 * their absolute starts, the label, the sector count and the disk ID, or the text of the
 * PartitionError it throws. ExtendedImage and DescendingChain supply chains of EBRs, which the
 * tests read as built or after changing a field or a link. A test that changes an image it has
 * already read takes a new source before it reads again.
 */
#include "Table.h"

#include "TestImage.h"

#include <gtest/gtest.h>

namespace {

using vexmar::EntryRole;
using vexmar::PartitionError;
using vexmar::testing::EntryFor;
using vexmar::testing::TestImage;

// 05 at 100 for 200 sectors; logical 5 in the EBR at 100, logical 6 in the EBR at 150.
TestImage ExtendedImage() {
    TestImage image(400);
    image.Set(0, 0, EntryFor(0x83, 1, 99)).Set(0, 1, EntryFor(0x05, 100, 200));
    // A logical partition's start counts from its own EBR, 100 + 10 = 110, but a link's from the
    // extended partition's start, 100 + 50 = 150. The last argument of EntryFor is that base,
    // which goes into the CHS fields only.
    image.Set(100, 0, EntryFor(0x83, 10, 40, 100)).Set(100, 1, EntryFor(0x05, 50, 100, 100));
    // The constructor signs sector 0 alone, so both EBRs need a Sign of their own for the chain to
    // be read.
    image.Set(150, 0, EntryFor(0x82, 5, 95, 150)).Sign(100).Sign(150);
    return image;
}

TEST(ReadTable, FollowsTheEbrChainWithRelativeStarts) {
    TestImage image = ExtendedImage();
    // The disk ID is little-endian: 0x78 at byte 440 is its lowest byte and 0x12 at 443 its
    // highest.
    image.At(0, 440) = 0x78;
    image.At(0, 443) = 0x12;
    auto source = image.Source();
    const vexmar::PartitionTable table = vexmar::ReadTable(source, 512);
    EXPECT_EQ(table.diskId, 0x12000078U);
    EXPECT_EQ(table.sectorCount, 400U);
    EXPECT_EQ(table.label, vexmar::Label::Dos);
    struct Expected {
        int number;
        EntryRole role;
        std::uint64_t tableSector, start, count;
    };
    // Entries come table by table, sector 0 first and then along the chain. A link bears the
    // number of the logical partition in the same EBR, so 5 appears twice.
    const Expected expected[] = {
        {1, EntryRole::Primary, 0, 1, 99},     {2, EntryRole::Extended, 0, 100, 200},
        {5, EntryRole::Logical, 100, 110, 40}, {5, EntryRole::Link, 100, 150, 100},
        {6, EntryRole::Logical, 150, 155, 95},
    };
    ASSERT_EQ(table.entries.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(table.entries[i].number, expected[i].number);
        EXPECT_EQ(table.entries[i].role, expected[i].role);
        EXPECT_EQ(table.entries[i].tableSector, expected[i].tableSector);
        EXPECT_EQ(table.entries[i].start, expected[i].start);
        EXPECT_EQ(table.entries[i].count, expected[i].count);
    }
}

// The links name their EBRs from the extended partition's start alone: a damaged count of the
// extended partition, even 0, leaves the chain to follow.
TEST(ReadTable, FollowsTheChainWhateverTheExtendedPartitionsCount) {
    for (const std::uint32_t count : {200U, 50U, 0U}) {
        SCOPED_TRACE(count);
        TestImage image = ExtendedImage();
        // With 50 sectors the extended partition ends at 149, just before the second EBR; with 0
        // it does not even hold the first.
        image.Set(0, 1, EntryFor(0x05, 100, count));
        auto source = image.Source();
        const vexmar::PartitionTable table = vexmar::ReadTable(source, 512);
        ASSERT_EQ(table.entries.size(), 5U);
        EXPECT_EQ(table.entries[4].number, 6);
        EXPECT_EQ(table.entries[4].start, 155U);
    }
}

// The EBRs at 100, 250 and 150: the chain steps back down the disk, which is no loop; linked on
// from 150 to 250 it is one.
TestImage DescendingChain() {
    TestImage image(400);
    image.Set(0, 0, EntryFor(0x05, 100, 300));
    image.Set(100, 0, EntryFor(0x83, 10, 40, 100)).Set(100, 1, EntryFor(0x05, 150, 50, 100));
    // This link, too, counts from the extended partition's start and not from its own EBR: 100 +
    // 50 = 150, a step back.
    image.Set(250, 0, EntryFor(0x83, 10, 40, 250)).Set(250, 1, EntryFor(0x05, 50, 100, 100));
    image.Set(150, 0, EntryFor(0x83, 10, 40, 150));
    return image.Sign(100).Sign(250).Sign(150);
}

TEST(ReadTable, FollowsAChainBackDownTheDiskUntilItLoops) {
    TestImage image = DescendingChain();
    auto source = image.Source();
    const vexmar::PartitionTable table = vexmar::ReadTable(source, 512);
    std::vector<std::uint64_t> logicalStarts;
    for (const vexmar::TableEntry& entry : table.entries) {
        if (entry.role == EntryRole::Logical) {
            logicalStarts.push_back(entry.start);
        }
    }
    EXPECT_EQ(logicalStarts, (std::vector<std::uint64_t>{110, 260, 160}));

    // 100 + 150 = 250, an EBR the chain has already passed. The error names that sector, not 150,
    // where the link is stored.
    image.Set(150, 1, EntryFor(0x05, 150, 50, 100));
    auto looping = image.Source();
    try {
        (void)vexmar::ReadTable(looping, 512);
        ADD_FAILURE() << "read a chain that loops";
    } catch (const PartitionError& failure) {
        EXPECT_STREQ(failure.what(), "the EBR chain loops back to sector 250");
    }
}

TEST(ReadTable, ReadsSectorsOfTheGivenSize) {
    TestImage image(64, 4096);
    // Starts count in sectors of 4096 bytes: the EBR at 8 begins at byte 32768, and its logical
    // partition at sector 8 + 1 = 9.
    image.Set(0, 0, EntryFor(0x05, 8, 40)).Set(8, 0, EntryFor(0x83, 1, 30, 8)).Sign(8);
    auto source = image.Source();
    const vexmar::PartitionTable table = vexmar::ReadTable(source, 4096);
    EXPECT_EQ(table.sectorCount, 64U);
    ASSERT_EQ(table.entries.size(), 2U);
    EXPECT_EQ(table.entries[1].start, 9U);
}

TEST(ReadTable, TellsAProtectiveMbrFromAHybrid) {
    TestImage image(100);
    image.Set(0, 0, EntryFor(0xEE, 1, 99));
    auto protective = image.Source();
    EXPECT_EQ(vexmar::ReadTable(protective, 512).label, vexmar::Label::GptProtective);
    // One ordinary entry beside the EE entry is enough to turn the label from GptProtective to
    // Hybrid.
    image.Set(0, 1, EntryFor(0x0C, 50, 20));
    auto hybrid = image.Source();
    EXPECT_EQ(vexmar::ReadTable(hybrid, 512).label, vexmar::Label::Hybrid);
}

struct BrokenCase {
    const char* name;
    vexmar::Bytes bytes;
    const char* reason;
};

std::vector<BrokenCase> BrokenImages() {
    // Gives the second EBR a link to sector linkTo, which must be at least 100 because the
    // subtraction is unsigned. For 150 it stores 50, and the EBR names itself.
    const auto withLink = [](std::uint32_t linkTo) {
        TestImage image = ExtendedImage();
        image.Set(150, 1, EntryFor(0x05, linkTo - 100, 10, 100));
        return image.Contents();
    };
    TestImage unsignedEbr = ExtendedImage();
    unsignedEbr.At(150, 511) = 0;
    TestImage extendedPastEnd(400);
    // The link leads to 100 + 500 = 600 on a disk of 400 sectors. The EBR at 100 is signed below,
    // so that reading gets as far as this link.
    extendedPastEnd.Set(0, 0, EntryFor(0x05, 100, 1000)).Set(100, 1, EntryFor(0x05, 500, 10, 100));
    extendedPastEnd.Sign(100);
    TestImage extendedAtZero(400);
    extendedAtZero.Set(0, 0, EntryFor(0x05, 0, 100));
    TestImage unsignedMbr(4);
    unsignedMbr.At(0, 510) = 0;
    return {
        {"empty", {}, "is empty"},
        {"100 bytes", vexmar::Bytes(100), "too short for a partition table: 100 bytes"},
        {"no signature", unsignedMbr.Contents(), "sector 0 does not end in 55 AA"},
        {"chain back to its first EBR", withLink(100), "the EBR chain loops back to sector 100"},
        {"chain to itself", withLink(150), "the EBR chain loops back to sector 150"},
        {"link past the image", extendedPastEnd.Contents(),
         "the EBR at sector 600 lies past the end of the disk (400 sectors)"},
        {"extended partition over the MBR", extendedAtZero.Contents(),
         "the extended partition starts at sector 0, the MBR's own"},
        {"EBR without signature", unsignedEbr.Contents(),
         "the EBR at sector 150 has no 55 AA signature"},
    };
}

TEST(ReadTable, RefusesWhatIsNoReadableTable) {
    for (const BrokenCase& row : BrokenImages()) {
        SCOPED_TRACE(row.name);
        vexmar::MemorySource source(row.bytes);
        try {
            (void)vexmar::ReadTable(source, 512);
            ADD_FAILURE() << "read a table";
        } catch (const PartitionError& failure) {
            // The reason need only occur somewhere in the message, so a row may give just a part
            // of it, such as "is empty".
            EXPECT_NE(std::string(failure.what()).find(row.reason), std::string::npos)
                << failure.what();
        }
    }
}

} // namespace
