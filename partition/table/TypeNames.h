#pragma once
// Names for the common partition types; an empty view for the others.

#include <cstdint>
#include <string_view>

namespace vexmar {

std::string_view PartitionTypeName(std::uint8_t type);

} // namespace vexmar
