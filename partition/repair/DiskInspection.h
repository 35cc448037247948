#pragma once
// The inspection step every front end takes: the table read, its partitions' boot records read,
// the geometry chosen (the user's, the table's, the boot records' agreed one, the image's, the
// device's, the default), the entries checked and their boot records checked beside them. What is
// read is kept apart from its inspection, so that a window can check one reading against any
// geometry.

#include "DiskImage.h"
#include "TableVolumes.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace vexmar {

// The container a disk was read through and the geometries it stores; a raw disk or a device
// stores none.
struct ImageFacts {
    ContainerKind kind = ContainerKind::Raw;
    std::vector<ContainerGeometry> geometries;
};

ImageFacts ImageFactsOf(const DiskImage& image);

struct DiskContents {
    PartitionTable table;
    std::vector<BootRecord> bootRecords; // as ReadBootRecords reads them
    std::optional<DiskGeometry> reportedGeometry;
    std::optional<ImageGeometry> imageGeometry; // what an image's container stores
    ImageFacts image;
};

// No table could be read in sectors of that size: a front end may say whether the other size
// would read one.
class TableUnreadable : public PartitionError {
public:
    TableUnreadable(const std::string& reason, std::uint32_t triedSectorSize)
        : PartitionError(reason)
        , sectorSize(triedSectorSize) {}
    std::uint32_t SectorSize() const { return sectorSize; }

private:
    std::uint32_t sectorSize;
};

// The size given, otherwise the one the device reports, otherwise 512.
std::uint32_t SectorSizeToRead(const DiskImage& target, std::optional<std::uint32_t> given);

// Throws TableUnreadable when the table cannot be read, PartitionError when the source fails
// later. The image's geometry, a source of the geometry, is the first the container stores: the
// one its emulated controller presents.
DiskContents ReadDisk(ByteSource& source, std::uint32_t sectorSize,
                      std::optional<DiskGeometry> reported, ImageFacts image = {});

// The translation presents no geometry for this disk; what() says why.
class TranslationUnavailable : public PartitionError {
public:
    TranslationUnavailable(const std::string& reason, Translation asked)
        : PartitionError(reason)
        , translation(asked) {}
    Translation Asked() const { return translation; }

private:
    Translation translation;
};

// The geometry that a BIOS translation presents for the disk read (BiosTranslation.h), for a
// user who names the translation rather than the geometry. Throws TranslationUnavailable.
DiskGeometry TranslatedGeometry(const DiskContents& contents, Translation translation);

// Takes the contents by value: a caller done with them moves them in rather than copy a long
// chain.
Inspection InspectDisk(DiskContents contents, std::optional<DiskGeometry> user);

} // namespace vexmar
