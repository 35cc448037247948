#pragma once
// The inspection as JSON, for scripts; the README documents its schema.

#include "DiskInspection.h"

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace vexmar::inspect {

// A disk read through a container names it and the geometries it stores; a raw disk has
// neither key.
void PrintJson(std::ostream& out, const std::string& name, const Inspection& inspection,
               const ImageFacts& image = {});

// A failure in place of the report: the device (none for a wrong command line), the kind of
// failure ("usage", "open" or "no-table") and its text.
void PrintJsonError(std::ostream& out, const std::optional<std::string>& name,
                    std::string_view kind, const std::string& text);

} // namespace vexmar::inspect
