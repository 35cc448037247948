#pragma once
// VMDK extents: a hosted sparse extent ("KDMV": a little-endian header, a grain directory
// pointing at grain tables, whose entries point at grains), which a monolithic sparse image is
// alone with its descriptor embedded; and a descriptor file naming FLAT, ZERO and SPARSE
// extent files that follow one another on the virtual disk.

#include "Container.h"

namespace vexmar {

bool HasSparseExtentMagic(std::span<const std::uint8_t> head);
Container ReadMonolithicSparse(ByteSource& file);
// A descriptor file of at most kMaxDescriptorBytes.
Container ReadVmdkDescriptorFile(ByteSource& file, const ExtentOpener& openExtent);

} // namespace vexmar
