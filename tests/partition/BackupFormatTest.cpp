/*
 * Turns a small backup into text and back, and checks that the parser accepts just what the
 * formatter writes. TwoSectorBackup is the common input; the refusal test damages its text or
 * reorders its sectors, while another test feeds the text to the reader in pieces. One fixed
 * checksum ties the format to text written earlier.
 */
#include "BackupFormat.h"

#include <gtest/gtest.h>

#include <algorithm>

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
    // The sectors stand in ascending order of offset, which parsing insists on. The target size of
    // 1 << 20 appears in the text as 1048576.
    return {1 << 20, 512, {{0, before, after}, {4096, ebrBefore, ebrAfter}}};
}

TEST(BackupFormat, ReadsBackWhatItWrote) {
    const Backup backup = TwoSectorBackup();
    const std::string text = vexmar::FormatBackup(backup);
    EXPECT_TRUE(text.starts_with("vexmar-inspect backup 1\ntarget-size 1048576\nsector-size "
                                 "512\nsector 0\nbefore 1111"));
    EXPECT_EQ(vexmar::ParseBackup(text), backup);
}

TEST(BackupFormat, KeepsTheTextOfEarlierBackups) {
    // As the program wrote it before the backup was streamed: such backups must stay readable.
    EXPECT_TRUE(vexmar::FormatBackup(TwoSectorBackup()).ends_with("\nchecksum f3b5719aec49eb7a\n"));
}

TEST(BackupFormat, ReadsATextThatComesInPiecesOfAnySize) {
    const Backup backup = TwoSectorBackup();
    const std::string text = vexmar::FormatBackup(backup);
    for (const std::size_t piece : {std::size_t{1}, std::size_t{7}, std::size_t{1025}}) {
        SCOPED_TRACE(piece);
        std::string_view rest = text;
        // The source hands over at most one piece a call and returns 0 once the text is used up.
        // With pieces of one byte, every keyword and number is split between calls.
        vexmar::BackupReader reader([&rest, piece](std::span<char> out) {
            const std::size_t size = std::min({piece, out.size(), rest.size()});
            std::copy_n(rest.begin(), size, out.begin());
            rest.remove_prefix(size);
            return size;
        });
        EXPECT_EQ(vexmar::ReadBackup(reader), backup);
    }
}

TEST(BackupFormat, RefusesADamagedBackup) {
    const std::string good = vexmar::FormatBackup(TwoSectorBackup());
    std::string flipped = good;
    // The digit changed is a 1 of the first before line. A 2 is a hex digit as well, so the line
    // keeps its form and its length.
    flipped[good.find("before") + 20] = '2';
    Backup twice = TwoSectorBackup();
    // A repeated offset and a descending one are put in before formatting, so the text is the
    // formatter's own and the order of the sectors is what is wrong with it.
    twice.sectors[1].offset = 0;
    Backup backwards = TwoSectorBackup();
    std::swap(backwards.sectors[0], backwards.sectors[1]);
    const std::string cases[] = {
        "",
        good.substr(0, good.size() - 1),
        good.substr(0, good.size() / 2),
        flipped,
        good + "sector 0\n",
        std::string("x") + good,
        vexmar::FormatBackup(twice),
        vexmar::FormatBackup(backwards),
    };
    for (const std::string& damaged : cases) {
        SCOPED_TRACE(damaged.substr(0, 40));
        EXPECT_THROW(vexmar::ParseBackup(damaged), vexmar::PartitionError);
    }
}

TEST(BackupFormat, StopsReadingALineLongerThanAnyOfABackup) {
    try {
        // The long line stands where target-size belongs. The message has to speak of its length,
        // which shows that the reader gave up on the line for that reason.
        vexmar::ParseBackup("vexmar-inspect backup 1\n" + std::string(1 << 20, '0') + "\n");
        FAIL() << "read a line of a megabyte";
    } catch (const vexmar::PartitionError& failure) {
        EXPECT_STREQ(failure.what(),
                     "is not a usable backup: line 2 is longer than any of a backup");
    }
}

} // namespace
