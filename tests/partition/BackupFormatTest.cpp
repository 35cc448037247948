#include "BackupFormat.h"

#include <gtest/gtest.h>

namespace {

using vexmar::Backup;
using vexmar::Bytes;

Backup TwoSectorBackup() {
    Bytes before(512, 0x11);
    Bytes after = before;
    after[447] = 0x20;
    Bytes ebrBefore(512, 0x00);
    Bytes ebrAfter = ebrBefore;
    ebrAfter[451] = 0xFE;
    return {1 << 20, 512, {{0, before, after}, {4096, ebrBefore, ebrAfter}}};
}

TEST(BackupFormat, ReadsBackWhatItWrote) {
    const Backup backup = TwoSectorBackup();
    const std::string text = vexmar::FormatBackup(backup);
    EXPECT_TRUE(text.starts_with("vexmar-inspect backup 1\ntarget-size 1048576\nsector-size "
                                 "512\nsector 0\nbefore 1111"));
    EXPECT_EQ(vexmar::ParseBackup(text), backup);
}

TEST(BackupFormat, RefusesADamagedBackup) {
    const std::string good = vexmar::FormatBackup(TwoSectorBackup());
    std::string flipped = good;
    flipped[good.find("before") + 20] = '2';
    std::string resealed = good.substr(0, good.find("checksum"));
    const std::string cases[] = {
        "",
        good.substr(0, good.size() - 1),
        good.substr(0, good.size() / 2),
        flipped,
        good + "sector 0\n",
        std::string("x") + good,
    };
    for (const std::string& damaged : cases) {
        SCOPED_TRACE(damaged.substr(0, 40));
        EXPECT_THROW(vexmar::ParseBackup(damaged), vexmar::PartitionError);
    }
}

} // namespace
