// Reading a partition's boot record: recognising its kind from its first sector, then reading
// the rest of its region and its backup and comparing the two.
#include "BootRecord.h"

#include "ExfatBootRegion.h"
#include "FatBootSector.h"
#include "NtfsBootSector.h"

#include <algorithm>
#include <array>

namespace vexmar {
namespace {

// The smallest sector, within which every kind's recognisable bytes lie, and the largest.
constexpr std::size_t kFirstBytes = 512;
constexpr std::size_t kLargestSector = 4096;

// The size is compared with what remains after offset, because offset + size could wrap around for
// fields read from a disk. When it returns false, out keeps what it held.
bool ReadRegion(ByteSource& source, std::uint64_t offset, std::uint64_t size, Bytes& out) {
    if (offset > source.Size() || size > source.Size() - offset) {
        return false;
    }
    out = ReadBytes(source, offset, static_cast<std::size_t>(size));
    return true;
}

// Counted in the volume's own sectors, which may differ from the disk's: at 512 bytes, an exFAT
// region of 12 sectors is 6144 bytes.
std::uint64_t RegionSize(const BootRecord& record) {
    return record.kind == BootKind::Exfat ? kExfatRegionSectors * record.fields.bytesPerSector
                                          : record.fields.bytesPerSector;
}

// Where the backup starts, 0 when the kind keeps none.
std::uint64_t BackupOffset(const BootRecord& record) {
    const BootFields& fields = record.fields;
    switch (record.kind) {
    case BootKind::Fat32:
        return FatBackupSector(record.main) == 0
                   ? 0
                   : record.offset + FatBackupSector(record.main) * fields.bytesPerSector;
    case BootKind::Ntfs:
        // A volume at byte 1048576 with 204799 sectors of 512 bytes has its backup at 1048576 +
        // 104857088 = 105905664.
        return record.offset + fields.totalSectors * fields.bytesPerSector;
    case BootKind::Exfat:
        return record.offset + RegionSize(record);
    default:
        return 0;
    }
}

std::uint64_t SerialOf(BootKind kind, std::span<const std::uint8_t> sector) {
    switch (kind) {
    case BootKind::Ntfs:
        return NtfsSerial(sector);
    case BootKind::Exfat:
        return ExfatSerial(sector);
    default:
        return FatVolumeId(sector);
    }
}

// Runs only after SameVolume has held, which already requires equal bytes per sector and total
// sectors. What can still turn up in backupDiffers is therefore the geometry and the start.
void CompareBackup(BootRecord& record) {
    const bool same = record.kind == BootKind::Exfat ? SameExfatRegions(record.main, record.backup)
                                                     : record.main == record.backup;
    if (same) {
        record.backupState = BackupState::Same;
        return;
    }
    record.backupState = BackupState::Differs;
    const BootFields backup = FieldsOf(record.kind, record.backup);
    for (const BootField field :
         {BootField::BytesPerSector, BootField::SectorsPerTrack, BootField::Heads,
          BootField::HiddenSectors, BootField::TotalSectors}) {
        if (FieldValue(backup, field) != FieldValue(record.fields, field)) {
            record.backupDiffers.push_back(field);
        }
    }
}

// Expects main to hold the first sector and kind to be known. Each early return leaves what was
// found so far in the record, with a problem that says why it stopped, except where the kind
// simply has no backup.
void ReadRest(ByteSource& source, BootRecord& record) {
    if (!FieldsSane(record.kind, record.main)) {
        record.problems.push_back(BootProblem::InvalidFields);
        return;
    }
    // The fields must be set before RegionSize and BackupOffset are called, as both calculate from
    // them.
    record.fields = FieldsOf(record.kind, record.main);
    // main was read at the disk's sector size. It is read again when the volume's region has
    // another length, such as 4096-byte sectors on a disk of 512, or exFAT's 12 sectors.
    if (RegionSize(record) != record.main.size() &&
        !ReadRegion(source, record.offset, RegionSize(record), record.main)) {
        record.problems.push_back(BootProblem::Truncated);
        return;
    }
    const std::size_t sectorSize = static_cast<std::size_t>(record.fields.bytesPerSector);
    // A wrong checksum does not end the reading: the backup is still fetched and compared.
    if (record.kind == BootKind::Exfat && !ExfatChecksumHolds(record.main, sectorSize)) {
        record.problems.push_back(BootProblem::MainChecksumWrong);
    }
    record.backupOffset = BackupOffset(record);
    if (record.backupOffset == 0) {
        return;
    }
    if (!ReadRegion(source, record.backupOffset, RegionSize(record), record.backup)) {
        record.backupState = BackupState::Unreadable;
        record.problems.push_back(BootProblem::BackupUnreadable);
        return;
    }
    // Comes before the backup's checksum, so that foreign data is reported as no copy and not as a
    // backup with a bad checksum.
    if (!SameVolume(record.kind, record.main, record.backup)) {
        record.backupState = BackupState::NotCopy;
        record.problems.push_back(BootProblem::BackupNotCopy);
        return;
    }
    if (record.kind == BootKind::Exfat && !ExfatChecksumHolds(record.backup, sectorSize)) {
        record.problems.push_back(BootProblem::BackupChecksumWrong);
    }
    CompareBackup(record);
}

} // namespace

// FatKind is asked only about a sector that neither exFAT nor NTFS claims, and when it has no
// answer the kind is Unknown.
BootKind KindOf(std::span<const std::uint8_t> sector) {
    if (IsExfat(sector)) {
        return BootKind::Exfat;
    }
    if (IsNtfs(sector)) {
        return BootKind::Ntfs;
    }
    return FatKind(sector).value_or(BootKind::Unknown);
}

bool FieldsSane(BootKind kind, std::span<const std::uint8_t> sector) {
    switch (kind) {
    // This also makes SameVolume false for two unrecognised sectors, even when their bytes are
    // equal.
    case BootKind::Unknown:
        return false;
    case BootKind::Exfat:
        return ExfatFieldsSane(sector);
    case BootKind::Ntfs:
        return NtfsFieldsSane(sector);
    default:
        return FatFieldsSane(sector);
    }
}

BootFields FieldsOf(BootKind kind, std::span<const std::uint8_t> sector) {
    switch (kind) {
    case BootKind::Unknown:
        return {};
    case BootKind::Exfat:
        return ExfatFields(sector);
    case BootKind::Ntfs:
        return NtfsFields(sector);
    default:
        return FatFields(sector);
    }
}

bool SameVolume(BootKind kind, std::span<const std::uint8_t> a, std::span<const std::uint8_t> b) {
    // The lengths are tested first because the later tests read up to byte 511, and the sizes must
    // be sane before the fields are compared.
    if (a.size() < kFirstBytes || b.size() < kFirstBytes || KindOf(a) != kind ||
        KindOf(b) != kind || !FieldsSane(kind, a) || !FieldsSane(kind, b) || a[510] != b[510] ||
        a[511] != b[511]) {
        return false;
    }
    const BootFields first = FieldsOf(kind, a);
    const BootFields second = FieldsOf(kind, b);
    return first.bytesPerSector == second.bytesPerSector &&
           first.totalSectors == second.totalSectors && SerialOf(kind, a) == SerialOf(kind, b);
}

BootRecord ReadBootRecord(ByteSource& source, std::uint64_t offset, std::uint32_t sectorSize) {
    BootRecord record;
    record.offset = offset;
    record.diskSectorSize = sectorSize;
    // Most partitions of a long chain hold nothing we know: their first sector is read onto the
    // stack, left unset but for the bytes read, and kept only when it is a boot record.
    std::array<std::uint8_t, kLargestSector> buffer;
    // A sector size of 0 is read as 512 and one of 8192 as 4096, so the span stays within the
    // buffer and covers the bytes that identify a kind.
    const std::span<std::uint8_t> first(
        buffer.data(), std::clamp<std::size_t>(sectorSize, kFirstBytes, kLargestSector));
    // Checked before the read, so that a partition past the end of the disk becomes a problem of
    // the record and not an exception. Its kind stays Unknown and main stays empty.
    if (offset > source.Size() || first.size() > source.Size() - offset) {
        record.problems.push_back(BootProblem::Unreadable);
        return record;
    }
    source.Read(offset, first);
    record.kind = KindOf(first);
    if (record.kind != BootKind::Unknown) {
        record.main.assign(first.begin(), first.end());
        ReadRest(source, record);
    }
    return record;
}

} // namespace vexmar
