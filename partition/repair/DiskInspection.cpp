#include "DiskInspection.h"

namespace vexmar {

ImageFacts ImageFactsOf(const DiskImage& image) {
    return {image.Kind(), image.StoredGeometries()};
}

std::uint32_t SectorSizeToRead(const DiskImage& target, std::optional<std::uint32_t> given) {
    return given.value_or(target.LogicalSectorSize().value_or(512));
}

DiskContents ReadDisk(ByteSource& source, std::uint32_t sectorSize,
                      std::optional<DiskGeometry> reported, ImageFacts image) {
    PartitionTable table;
    try {
        table = ReadTable(source, sectorSize);
    } catch (const PartitionError& failure) {
        throw TableUnreadable(failure.what(), sectorSize);
    }
    std::vector<BootRecord> records = ReadBootRecords(source, table);
    return {std::move(table), std::move(records), reported, std::move(image)};
}

Inspection InspectDisk(DiskContents contents, std::optional<DiskGeometry> user) {
    const GeometryChoice geometry = ChooseGeometry(contents.table, user, contents.reportedGeometry,
                                                   BootGeometries(contents.bootRecords));
    Inspection inspection = Inspect(std::move(contents.table), geometry);
    AddBootChecks(inspection, std::move(contents.bootRecords));
    return inspection;
}

} // namespace vexmar
