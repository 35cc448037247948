#pragma once
// VHD: a 512-byte big-endian footer at the end of the file ("conectix"). A fixed VHD is the
// disk followed by its footer; a dynamic one has a copy of the footer at its start, then a
// dynamic header ("cxsparse") pointing at a block table, whose blocks each begin with a bitmap
// of the sectors they hold.

#include "Container.h"

namespace vexmar {

inline constexpr std::size_t kVhdFooterSize = 512;

// The footer the file ends in, if its last bytes are one.
bool EndsInVhdFooter(ByteSource& file);
// The container of a file whose first bytes are a footer's copy or whose last are a footer.
Container ReadVhd(ByteSource& file);

} // namespace vexmar
