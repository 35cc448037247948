#pragma once
// The words the window shows beside the views, in the command line's reports' words; a part of
// TableAccess, the window's one contact with the library and the reports.

#include <QString>
#include <cstdint>

namespace vexmar::inspector {

// "100 MiB (104857600 bytes)".
QString SizeText(std::uint64_t bytes);

} // namespace vexmar::inspector
