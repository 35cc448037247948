/*
 * Reads a disk's partition table and boot records, then chooses a geometry and inspects the disk
 * by it. ReadDisk gathers the findings with the geometries that the device and the image report
 * into a DiskContents; InspectDisk uses that up to make an Inspection, while TranslatedGeometry
 * only looks up in it what a BIOS translation would present.
 */
#include "DiskInspection.h"

namespace vexmar {
namespace {

// The format alone, as the geometry's words name the container that stores it.
std::string_view FormatName(ContainerKind kind) {
    switch (kind) {
    case ContainerKind::VhdFixed:
    case ContainerKind::VhdDynamic:
        return "VHD";
    case ContainerKind::VmdkSparse:
    case ContainerKind::VmdkFlat:
        return "VMDK";
    case ContainerKind::VdiFixed:
    case ContainerKind::VdiDynamic:
        return "VDI";
    case ContainerKind::Raw:
        break;
    }
    return "raw disk";
}

} // namespace

ImageFacts ImageFactsOf(const DiskImage& image) {
    return {image.Kind(), image.StoredGeometries()};
}

std::uint32_t SectorSizeToRead(const DiskImage& target, std::optional<std::uint32_t> given) {
    // The caller's size wins over the one the target reports, and 512 stands in when there is
    // neither.
    return given.value_or(target.LogicalSectorSize().value_or(512));
}

DiskContents ReadDisk(ByteSource& source, std::uint32_t sectorSize,
                      std::optional<DiskGeometry> reported, ImageFacts image) {
    PartitionTable table;
    try {
        // Only a failure of the table becomes TableUnreadable, with the sector size that was
        // tried; one from the boot records passes through unchanged.
        table = ReadTable(source, sectorSize);
    } catch (const PartitionError& failure) {
        throw TableUnreadable(failure.what(), sectorSize);
    }
    std::vector<BootRecord> records = ReadBootRecords(source, table);
    std::optional<ImageGeometry> stored;
    // The first stored geometry is the one used. It is copied out here because image itself is
    // moved away in the return.
    if (!image.geometries.empty()) {
        const ContainerGeometry& first = image.geometries.front();
        stored = ImageGeometry{{first.cylinders, first.heads, first.sectors},
                               std::string(FormatName(image.kind))};
    }
    return {std::move(table), std::move(records), reported, std::move(stored), std::move(image)};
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
        // A translation that is not in the list falls through to the throw below.
        if (presented.translation == translation) {
            return presented.HeadsAndSectors();
        }
    }
    throw TranslationUnavailable("the drive's own geometry is not known: no image's container "
                                 "stores one, and no device reports one",
                                 translation);
}

Inspection InspectDisk(DiskContents contents, std::optional<DiskGeometry> user) {
    // The choice reads both the table and the boot records, so it must come before either is moved
    // out of contents.
    const GeometryChoice geometry =
        ChooseGeometry(contents.table, user, contents.reportedGeometry,
                       BootGeometries(contents.bootRecords), contents.imageGeometry);
    Inspection inspection = Inspect(std::move(contents.table), geometry);
    AddBootChecks(inspection, std::move(contents.bootRecords));
    return inspection;
}

} // namespace vexmar
