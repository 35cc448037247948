#include "DiskInspection.h"

namespace vexmar {

std::uint32_t SectorSizeToRead(const FileSource& target, std::optional<std::uint32_t> given) {
    return given.value_or(target.LogicalSectorSize().value_or(512));
}

DiskContents ReadDisk(ByteSource& source, std::uint32_t sectorSize,
                      std::optional<DiskGeometry> reported) {
    PartitionTable table;
    try {
        table = ReadTable(source, sectorSize);
    } catch (const PartitionError& failure) {
        throw TableUnreadable(failure.what(), sectorSize);
    }
    std::vector<BootRecord> records = ReadBootRecords(source, table);
    return {std::move(table), std::move(records), reported, std::nullopt};
}

DiskGeometry TranslatedGeometry(const DiskContents& contents, Translation translation) {
    const PartitionTable& table = contents.table;
    if (table.sectorSize != kBiosSectorSize) {
        throw TranslationUnavailable("a BIOS translates 512-byte sectors; this disk's are of " +
                                         std::to_string(table.sectorSize) + " bytes",
                                     translation);
    }
    for (const PresentedGeometry& presented :
         BiosTranslations(table.sectorCount, table.sectorSize, contents.imageGeometry,
                          contents.reportedGeometry)) {
        if (presented.translation == translation) {
            return presented.HeadsAndSectors();
        }
    }
    throw TranslationUnavailable("the drive's own geometry is not known: no image's container "
                                 "stores one, and no device reports one",
                                 translation);
}

Inspection InspectDisk(DiskContents contents, std::optional<DiskGeometry> user) {
    const GeometryChoice geometry =
        ChooseGeometry(contents.table, user, contents.reportedGeometry,
                       BootGeometries(contents.bootRecords), contents.imageGeometry);
    Inspection inspection = Inspect(std::move(contents.table), geometry);
    AddBootChecks(inspection, std::move(contents.bootRecords));
    return inspection;
}

} // namespace vexmar
