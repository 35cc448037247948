/*
 * Looks up a stored boot field or a recorded problem by its enum value, so code that walks lists
 * of BootField or BootProblem needs no switch or search of its own.
 */
#include "BootTypes.h"

#include <algorithm>

namespace vexmar {

std::uint64_t FieldValue(const BootFields& fields, BootField field) {
    switch (field) {
    case BootField::BytesPerSector:
        return fields.bytesPerSector;
    case BootField::SectorsPerTrack:
        return fields.sectorsPerTrack;
    case BootField::Heads:
        return fields.heads;
    case BootField::HiddenSectors:
        return fields.hiddenSectors;
    case BootField::TotalSectors:
        return fields.totalSectors;
    }
    return 0;
}

bool BootRecord::Has(BootProblem problem) const {
    return std::find(problems.begin(), problems.end(), problem) != problems.end();
}

} // namespace vexmar
