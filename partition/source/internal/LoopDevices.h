#pragma once
// The loop devices attached to a file. Such a file is in use as a disk: what is written to it
// by name goes around the device's cache and whatever has the device open or mounted.

#include <cstdint>
#include <optional>
#include <string>

namespace vexmar::posix {

// The first loop device, as /dev/loopN, attached to the file of this device and inode.
std::optional<std::string> LoopDeviceOver(std::uint64_t device, std::uint64_t inode);

} // namespace vexmar::posix
