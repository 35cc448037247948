#pragma once
// What each mode of vexmar-inspect does, as an exit status.
//   0  every entry is consistent (or the restore is done)
//   1  mismatches or invalid entries were found
//   2  no table could be read, or the command line is wrong
//   3  a write or a restore failed or was refused
// Every failure prints one line on standard error naming the file and the reason.

#include "Options.h"

#include <ostream>

namespace vexmar::inspect {

inline constexpr int kConsistent = 0;
inline constexpr int kInconsistent = 1;
inline constexpr int kUnreadable = 2;
inline constexpr int kWriteFailed = 3;

int Run(const Options& options, std::ostream& out, std::ostream& err);

} // namespace vexmar::inspect
