#pragma once
// The backup file, plain text so that it can be read and checked by eye:
//
//   vexmar-inspect backup 1
//   target-size 104857600
//   sector-size 512
//   sector 0
//   before 33c08ed0...        (the whole sector, 2 hex digits a byte)
//   after 33c08ed0...
//   checksum 8f3a0c21d94e6b07 (FNV-1a 64 of every byte above this line)
//
// with one sector, before and after group for each sector the repair changes. ParseBackup
// throws PartitionError for anything else, a damaged checksum included.

#include "Repair.h"

#include <string>
#include <string_view>

namespace vexmar {

std::string FormatBackup(const Backup& backup);
Backup ParseBackup(std::string_view text);

} // namespace vexmar
