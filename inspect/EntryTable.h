#pragma once
// The inspection's table of entries: one row for each CHS field, and a line for each boot
// record.

#include "Inspection.h"

#include <ostream>

namespace vexmar::inspect {

void PrintEntryTable(std::ostream& out, const Inspection& inspection);

} // namespace vexmar::inspect
