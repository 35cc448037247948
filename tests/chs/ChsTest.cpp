#include "Chs.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using vexmar::ChsTuple;
using vexmar::DiskGeometry;

struct ChsCase {
    const char* name;
    DiskGeometry geometry;
    ChsTuple chs;
    std::uint32_t lba;
};

// Each row converts both ways, and exactly.
const ChsCase kRoundTrips[] = {
    {"first sector", {255, 63}, {0, 0, 1}, 0},
    {"usual first partition", {255, 63}, {0, 32, 33}, 2048},
    {"small disk geometry", {16, 63}, {2, 0, 33}, 2048},
    {"last sector CHS can address", {255, 63}, {1023, 254, 63}, 16450559},
    {"last 32-bit LBA", {255, 63}, {267349, 89, 4}, 0xFFFFFFFFU},
    // 65536 * 65536 wraps to 0: a product of heads and sectors would divide by zero.
    {"heads times sectors past 32 bits", {65536, 65536}, {0, 1, 1}, 65536},
};

TEST(Chs, ConvertsBothWays) {
    for (const ChsCase& row : kRoundTrips) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(vexmar::LbaFromChs(row.chs, row.geometry), row.lba);
        EXPECT_EQ(vexmar::ChsFromLba(row.lba, row.geometry), row.chs);
        // Within 32 bits the exact conversion agrees.
        EXPECT_EQ(vexmar::ExactLbaFromChs(row.chs, row.geometry), row.lba);
    }
}

TEST(Chs, WrapsAtEveryStep) {
    // (1 * 2^31 + 0) * 2 + 1 - 1 wraps to 0; sector 0 before the first sector wraps to the last.
    EXPECT_EQ(vexmar::LbaFromChs({1, 0, 1}, {0x80000000U, 2}), 0U);
    EXPECT_EQ(vexmar::LbaFromChs({0, 0, 0}, {255, 63}), 0xFFFFFFFFU);
}

// Past 32 bits the converter's conversion wraps; the table's exact one does not.
struct WideCase {
    const char* name;
    DiskGeometry geometry;
    ChsTuple chs;
    std::uint64_t exact;
    std::uint32_t wrapped;
};

const WideCase kWideCases[] = {
    {"first LBA past 32 bits", {255, 63}, {267349, 89, 5}, 0x100000000U, 0},
    {"largest fields", {65535, 65535}, {65535, 65535, 65535}, 0xFFFE0001FFFEU, 0x1FFFEU},
};

TEST(Chs, ExactConversionNeverWraps) {
    for (const WideCase& row : kWideCases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(vexmar::ExactLbaFromChs(row.chs, row.geometry), row.exact);
        EXPECT_EQ(vexmar::LbaFromChs(row.chs, row.geometry), row.wrapped);
    }
}

struct RunCase {
    const char* name;
    std::uint64_t start;
    std::uint64_t count;
    std::uint64_t last;
};

const RunCase kRuns[] = {
    {"one sector", 2048, 1, 2048},
    {"usual first partition", 2048, 40960, 43007},
    {"empty entry ends where it starts", 2048, 0, 2048},
    {"empty entry at sector 0", 0, 0, 0},
    {"past 32 bits", 0xFFFFFFFFU, 0xFFFFFFFFU, 0x1FFFFFFFDU},
};

TEST(Chs, LastSectorOfARun) {
    for (const RunCase& row : kRuns) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(vexmar::LastSectorOf(row.start, row.count), row.last);
    }
}

} // namespace
