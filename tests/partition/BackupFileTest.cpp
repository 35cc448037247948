/*
 * Saves, loads and names backup files in a real temporary folder, so that the checks cover what
 * lands on disk and not only return values. The fixture makes a fresh folder for each test and
 * removes it afterwards; a helper builds backups whose content can be worked out from the sector
 * number. Tests then save under a name that is free or taken and compare the path returned, the
 * backup loaded and what was there before.
 */
#include "BackupFile.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sys/resource.h>

namespace {

using vexmar::Backup;
using vexmar::Bytes;
using vexmar::TakenName;

class BackupFile : public ::testing::Test {
protected:
    // mkdtemp replaces the six X's in the string's own buffer, so the folder's name is known only
    // after the call and is stored after the assertion.
    void SetUp() override {
        std::string name = (std::filesystem::temp_directory_path() / "backup-file-XXXXXX").string();
        ASSERT_NE(::mkdtemp(name.data()), nullptr);
        folder = name;
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::string In(const std::string& name) const { return (folder / name).string(); }

    std::filesystem::path folder;
};

// Sectors of distinct bytes, each with one field changed.
Backup BackupOf(std::size_t sectors) {
    Backup backup{std::uint64_t{1} << 40, 512, {}};
    for (std::size_t i = 0; i < sectors; ++i) {
        Bytes before(512);
        for (std::size_t b = 0; b < before.size(); ++b) {
            // The cast keeps the low eight bits: sector 0 starts at 0, sector 1 at 31, and sector
            // 9 at 279 - 256 = 23.
            before[b] = static_cast<std::uint8_t>(i * 31 + b);
        }
        Bytes after = before;
        after[447] ^= 0xFF;
        // Offsets rise by 1 MiB a sector, so even 10000 sectors stay below the disk size of 1 TiB
        // given above.
        backup.sectors.push_back({i * 2048 * 512, before, after});
    }
    return backup;
}

TEST_F(BackupFile, SavesAndLoadsABackupOfAnySize) {
    // Past the 16 MiB a backup was once read back through.
    const Backup backup = BackupOf(10000);
    const std::string path = In("long.backup");
    EXPECT_EQ(vexmar::SaveBackupFile(path, backup, TakenName::Refuse), path);
    // The sector pairs alone are 10000 * 2 * 512 = 10,240,000 bytes, less than the 16,777,216
    // compared with. The file passes only through what its format adds, so a denser format needs
    // more sectors here.
    EXPECT_GT(std::filesystem::file_size(path), std::uintmax_t{16} << 20U);
    EXPECT_EQ(vexmar::LoadBackupFile(path), backup);
}

TEST_F(BackupFile, TakesTheNextFreeNameOnlyForANameOfItsOwn) {
    const Backup backup = BackupOf(1);
    std::filesystem::create_directory(In("folder.d"));
    struct Case {
        const char* taken;
        const char* next;
    };
    // The number goes before the extension, and a dot in a folder's name does not count as one.
    for (const Case& row :
         {Case{"disk.backup", "disk-2.backup"}, Case{"folder.d/plain", "folder.d/plain-2"}}) {
        SCOPED_TRACE(row.taken);
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the save is tried.
        std::ofstream(In(row.taken)) << "someone else's";
        try {
            vexmar::SaveBackupFile(In(row.taken), backup, TakenName::Refuse);
            FAIL() << "saved over a file that exists";
        } catch (const vexmar::BackupFileError& failure) {
            EXPECT_EQ(failure.Name(), In(row.taken));
            EXPECT_STREQ(failure.what(), "exists already; a backup is never overwritten");
        }
        EXPECT_EQ(vexmar::SaveBackupFile(In(row.taken), backup, TakenName::NextFree), In(row.next));
        EXPECT_EQ(vexmar::LoadBackupFile(In(row.next)), backup);
        std::ifstream kept(In(row.taken));
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "someone else's");
    }
    // The loop left disk.backup and disk-2.backup behind, so the search has to go past both.
    EXPECT_EQ(vexmar::SaveBackupFile(In("disk.backup"), backup, TakenName::NextFree),
              In("disk-3.backup"));
}

TEST_F(BackupFile, NamesADefaultBackupAfterItsTargetAndTheTimeInUtc) {
    const std::regex name(R"(vexmar-inspect-sdb-\d{8}T\d{6}Z\.backup)");
    EXPECT_TRUE(std::regex_match(vexmar::DefaultBackupPath("/dev/sdb"), name));
    const std::string inFolder = vexmar::DefaultBackupPath("/dev/sdb", folder.string());
    EXPECT_EQ(inFolder.substr(0, folder.string().size() + 1), folder.string() + "/");
    EXPECT_TRUE(std::regex_match(inFolder.substr(folder.string().size() + 1), name));
    // Dropping one character leaves the bare name only if the root folder gets no second slash.
    EXPECT_TRUE(std::regex_match(vexmar::DefaultBackupPath("/dev/sdb", "/").substr(1), name));
}

TEST_F(BackupFile, OffersTheFreeNameThatSavingWouldTake) {
    const Backup backup = BackupOf(1);
    const std::string path = In("disk.backup");
    EXPECT_EQ(vexmar::FreeBackupPath(path), path);
    std::ofstream(path) << "someone else's";
    // A link that leads nowhere takes its name too: a new file is never made through one.
    std::filesystem::create_symlink(In("nowhere"), In("disk-2.backup"));
    const std::string offered = vexmar::FreeBackupPath(path);
    EXPECT_EQ(offered, In("disk-3.backup"));
    EXPECT_EQ(vexmar::SaveBackupFile(path, backup, TakenName::NextFree), offered);
}

TEST_F(BackupFile, RemovesABackupItCouldNotComplete) {
    // A file size limit stands for a full disk.
    rlimit limit{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
    // Only the soft limit drops; keeping the hard one lets the process raise it again below.
    const rlimit small{4096, limit.rlim_max};
    // The signal's default action would end the test process; ignored, it leaves the write to fail
    // with an error.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const std::string path = In("cut.backup");
    // Ten sectors hold 10,240 bytes before and after, well past 4096. An EXPECT lets the test go
    // on to restore the limit and the handler, which belong to the whole process.
    EXPECT_THROW(vexmar::SaveBackupFile(path, BackupOf(10), TakenName::Refuse),
                 vexmar::BackupFileError);
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(std::filesystem::exists(path));
}

} // namespace
