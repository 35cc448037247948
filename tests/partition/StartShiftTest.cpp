// A partition's entry moved off its volume: the volume's main boot record is found where its own
// fields place it, only on clear evidence, and its repair is refused.
#include "TableVolumes.h"

#include "BootSectorImage.h"
#include "TestImage.h"

#include <gtest/gtest.h>

namespace {

using vexmar::BootKind;
using vexmar::BootRecord;
using vexmar::StartShift;
using vexmar::testing::BootImage;
using vexmar::testing::BootLayout;
using vexmar::testing::EntryFor;
using vexmar::testing::TestImage;

constexpr std::uint64_t kVolume = 2048;
constexpr std::uint32_t kSize = 9000;

enum class Placed { Volume, OtherEntry, OtherSerial };

struct Layout {
    BootKind kind;
    std::uint64_t named = kVolume; // the start the boot record stores
};

// A volume of kind at sector 2048, its entry at start with type; with OtherEntry a second entry
// starting at 2048 too, with OtherSerial the main boot record given another volume ID.
BootImage Disk(const Layout& layout, std::uint32_t start, std::uint8_t type,
               Placed placed = Placed::Volume) {
    TestImage table(kVolume + kSize + 200);
    table.Set(0, 0, EntryFor(type, start, kSize));
    if (placed == Placed::OtherEntry) {
        table.Set(0, 1, EntryFor(0x0C, kVolume, 4));
    }
    BootImage image(table.Contents());
    const BootLayout fields{512, 63, 255, layout.named, kSize - 100};
    switch (layout.kind) {
    case BootKind::Ntfs:
        image.Ntfs(kVolume * 512, fields);
        break;
    case BootKind::Exfat:
        image.Exfat(kVolume * 512, fields);
        break;
    default:
        image.Fat(kVolume * 512, fields, layout.kind == BootKind::Fat32);
    }
    if (placed == Placed::OtherSerial) {
        image.At(kVolume * 512 + 67) = 0x5A;
    }
    return image;
}

std::vector<BootRecord> Records(const BootImage& image) {
    vexmar::MemorySource source = image.Source();
    return vexmar::ReadBootRecords(source, vexmar::ReadTable(source, 512));
}

// The volume's main boot record at 2048, as found.
std::optional<StartShift> At2048(BootKind kind, std::uint64_t named, bool firstHoldsBackup) {
    return StartShift{kVolume, kind, named, firstHoldsBackup};
}

TEST(StartShift, FindsTheMainBootRecordNearTheEntrysStart) {
    using enum BootKind;
    using enum Placed;
    struct Case {
        const char* name;
        Layout layout;
        std::uint32_t start;
        std::uint8_t type;
        Placed placed;
        std::optional<StartShift> shift;
    };
    const std::nullopt_t none = std::nullopt;
    const Case cases[] = {
        {"fat32 on its backup", {Fat32}, 2054, 0x0C, Volume, At2048(Fat32, 2048, true)},
        {"exfat on its backup", {Exfat}, 2060, 0x07, Volume, At2048(Exfat, 2048, true)},
        {"exfat of 0, on its backup", {Exfat, 0}, 2060, 0x07, Volume, At2048(Exfat, 0, true)},
        {"ntfs a sector late", {Ntfs}, 2049, 0x07, Volume, At2048(Ntfs, 2048, false)},
        {"fat12 a track early", {Fat12}, 1985, 0x01, Volume, At2048(Fat12, 2048, false)},
        {"fat32 a track late", {Fat32}, 2111, 0x0C, Volume, At2048(Fat32, 2048, false)},
        {"exfat two sectors late", {Exfat}, 2050, 0x07, Volume, At2048(Exfat, 2048, false)},
        {"in place", {Fat32}, 2048, 0x0C, Volume, none},
        {"past a track", {Fat12}, 2112, 0x01, Volume, none},
        {"a type of no such volume", {Ntfs}, 2049, 0x83, Volume, none},
        {"naming another start", {Ntfs, 63}, 2049, 0x07, Volume, none},
        {"exfat of no start, a sector late", {Exfat, 0}, 2049, 0x07, Volume, none},
        {"another entry's volume", {Fat12}, 2049, 0x01, OtherEntry, none},
        {"fat32 on another volume's backup", {Fat32}, 2054, 0x0C, OtherSerial, none},
    };
    for (const Case& c : cases) {
        const std::vector<BootRecord> records = Records(Disk(c.layout, c.start, c.type, c.placed));
        ASSERT_FALSE(records.empty()) << c.name;
        EXPECT_EQ(records[0].shift, c.shift) << c.name;
        EXPECT_EQ(records[0].Has(vexmar::BootProblem::StartShifted), c.shift.has_value()) << c.name;
    }
}

// On its own backup, the volume would have its start rewritten to the entry's: refused, and no
// byte planned.
TEST(StartShift, RefusesTheRepair) {
    const BootImage image = Disk({BootKind::Fat32}, 2054, 0x0C);
    vexmar::MemorySource source = image.Source();
    const vexmar::PartitionTable table = vexmar::ReadTable(source, 512);
    vexmar::Inspection inspection = vexmar::Inspect(
        table, vexmar::ChooseGeometry(table, vexmar::DiskGeometry{255, 63}, std::nullopt, {}));
    vexmar::AddBootChecks(inspection, vexmar::ReadBootRecords(source, table));
    const std::vector<vexmar::VolumeRepair> repairs = vexmar::PlanBootRepairs(inspection, {});
    ASSERT_EQ(repairs.size(), 1U);
    EXPECT_EQ(repairs[0].repair.fields, std::vector{vexmar::BootField::HiddenSectors});
    EXPECT_EQ(repairs[0].repair.refusal, vexmar::BootRepairRefusal::StartShifted);
    EXPECT_TRUE(vexmar::PlannedChanges(repairs).empty());
}

} // namespace
