/*
 * Pins the byte layout of the MBR: how a cylinder, head and sector pack into three bytes, and
 * where ReadEntry finds each field of a 16-byte entry. The packing rows run both ways, so decoding
 * and encoding must stay inverses.
 */
#include "Mbr.h"

#include "ByteSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

namespace {

using vexmar::ChsTuple;
using vexmar::PackedChs;

struct PackedCase {
    const char* name;
    PackedChs packed;
    ChsTuple chs;
};

// The sector byte holds the sector in its low six bits and cylinder bits 8 and 9 on top: 0x41 is
// sector 1 plus 256 cylinders.
const PackedCase kPacked[] = {
    {"first partition at 2048", {0x20, 0x21, 0x00}, {0, 32, 33}},
    {"cylinder bits 8 and 9 in the sector byte", {0xFE, 0xFF, 0xFF}, {1023, 254, 63}},
    {"cylinder 256 sets bit 6 only", {0x00, 0x41, 0x00}, {256, 0, 1}},
    {"cylinder 512 sets bit 7 only", {0x0F, 0x81, 0x00}, {512, 15, 1}},
    {"head 255", {0xFF, 0x3F, 0x01}, {1, 255, 63}},
};

TEST(PackedChs, DecodesAndEncodes) {
    for (const PackedCase& row : kPacked) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(vexmar::DecodeChs(row.packed), row.chs);
        EXPECT_EQ(vexmar::EncodeChs(row.chs), row.packed);
    }
}

TEST(MbrEntry, ReadsEveryFieldLittleEndian) {
    vexmar::Bytes sector(512);
    const std::uint8_t entry[16] = {0x80, 0x20, 0x21, 0x00, 0x83, 0xAC, 0x2A, 0x02,
                                    0x00, 0x08, 0x00, 0x00, 0x00, 0xA0, 0x00, 0x00};
    // Slot 1, counted from 0; the other slots stay zero, so reading a wrong one shows.
    std::copy(std::begin(entry), std::end(entry), sector.begin() + 446 + 16);
    const vexmar::RawEntry read = vexmar::ReadEntry(sector, 1);
    EXPECT_TRUE(read.IsBootable());
    EXPECT_EQ(read.type, 0x83);
    EXPECT_EQ(read.first, (PackedChs{0x20, 0x21, 0x00}));
    EXPECT_EQ(read.last, (PackedChs{0xAC, 0x2A, 0x02}));
    EXPECT_EQ(read.start, 2048U);
    EXPECT_EQ(read.count, 40960U);
}

} // namespace
