#pragma once
// The image the repair tests break and mend, and the steps every one of them takes first.

#include "Repair.h"
#include "TestImage.h"

namespace vexmar::testing {

// Three sectors with broken CHS fields (the MBR and two EBRs), beside boot code and a disk id.
inline TestImage BrokenImage() {
    TestImage image(400);
    for (std::size_t i = 0; i < 440; ++i) {
        image.At(0, i) = static_cast<std::uint8_t>(i * 7 + 1);
    }
    image.Set(0, 0, EntryFor(0x83, 1, 99)).Set(0, 1, EntryFor(0x05, 100, 200));
    image.Set(100, 0, EntryFor(0x83, 10, 40, 100)).Set(100, 1, EntryFor(0x05, 50, 100, 100));
    image.Set(150, 0, EntryFor(0x82, 5, 95, 150)).Sign(100).Sign(150);
    image.At(0, 446 + 1) = 0x07;        // partition 1, first: head 7
    image.At(100, 446 + 16 + 6) = 0x00; // the link in EBR 100, last: sector 0
    image.At(150, 446 + 5) = 0x00;      // partition 6, last: head 0
    image.At(150, 446 + 16 + 5) = 0x01; // an unused entry: not a field to repair
    return image;
}

inline Inspection InspectSource(ByteSource& source) {
    const PartitionTable table = ReadTable(source, 512);
    return Inspect(table, ChooseGeometry(table, std::nullopt, std::nullopt));
}

inline Backup PlannedBackup(ByteSource& source) {
    const Inspection inspection = InspectSource(source);
    return PrepareBackup(source, PlanRepair(inspection), 512);
}

} // namespace vexmar::testing
