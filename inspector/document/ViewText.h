#pragma once
// The texts the window shows of the views: what the command line's reports write too is made by
// their functions, in their words. A part of TableAccess, the window's one contact with the
// library and the reports.

#include "TableAccess.h"

#include <QString>
#include <cstdint>

namespace vexmar::inspector {

// "0/32/33" and "20 21 00", made for every cell the table measures or paints.
QString TupleText(const Tuple& tuple);
QString BytesText(const PackedBytes& bytes);
// "partition 5", "the link in the EBR of partition 5".
QString EntryName(const EntryView& entry);
// "100 MiB (104857600 bytes)".
QString SizeText(std::uint64_t bytes);

} // namespace vexmar::inspector
