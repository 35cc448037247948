#pragma once
// A VMDK descriptor: lines of text, "key = value" settings (the disk database's among them)
// and extent lines ACCESS SECTORS TYPE "FILE" [OFFSET]. In a file of its own it begins with
// "# Disk DescriptorFile"; a monolithic sparse image embeds one.

#include "Container.h"

#include <map>

namespace vexmar {

struct VmdkExtentLine {
    std::string access; // RW, RDONLY, NOACCESS
    std::uint64_t sectors;
    std::string type; // FLAT, SPARSE, ZERO, VMFS, ...
    std::string fileName;
    std::uint64_t offset; // in sectors, for FLAT extents
};

struct VmdkDescriptor {
    std::map<std::string, std::string> settings; // values without their quotes
    std::vector<VmdkExtentLine> extents;
};

bool IsVmdkDescriptorFile(std::span<const std::uint8_t> head);
// The text up to its first NUL; throws on a line that is neither a setting nor an extent.
VmdkDescriptor ParseVmdkDescriptor(std::span<const std::uint8_t> text);
// Throws for a descriptor whose disk needs a parent or is compressed.
void RequireStandalone(const VmdkDescriptor& descriptor);
std::vector<ContainerGeometry> VmdkGeometries(const VmdkDescriptor& descriptor);

} // namespace vexmar
