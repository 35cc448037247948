#pragma once
// The hexadecimal digits every text of bytes is written with, lower case: the backup file's
// sectors and the reports' bytes share this one table.

namespace vexmar {

inline constexpr char kHexDigits[] = "0123456789abcdef";

} // namespace vexmar
