#pragma once
// The inspection as JSON, for scripts; the README documents its schema.

#include "Inspection.h"

#include <ostream>
#include <string>

namespace vexmar::inspect {

void PrintJson(std::ostream& out, const std::string& name, const Inspection& inspection);

} // namespace vexmar::inspect
