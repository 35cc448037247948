#include "LoopDevices.h"

#include "Posix.h"

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <linux/loop.h>
#include <sys/ioctl.h>
#include <sys/stat.h>

namespace vexmar::posix {
namespace {

// The device asked itself knows its file even after a rename; without the right to open it,
// the name it was attached by is all there is.
bool Backs(const std::string& device, const std::string& backingName, std::uint64_t fileDevice,
           std::uint64_t inode) {
    const Descriptor opened(::open(device.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    loop_info64 status{};
    if (opened.Get() >= 0 && ::ioctl(opened.Get(), LOOP_GET_STATUS64, &status) == 0) {
        return status.lo_device == fileDevice && status.lo_inode == inode;
    }
    struct stat named {};
    return ::stat(backingName.c_str(), &named) == 0 &&
           static_cast<std::uint64_t>(named.st_dev) == fileDevice &&
           static_cast<std::uint64_t>(named.st_ino) == inode;
}

} // namespace

std::optional<std::string> LoopDeviceOver(std::uint64_t device, std::uint64_t inode) {
    std::error_code error;
    for (const auto& block : std::filesystem::directory_iterator("/sys/block", error)) {
        const std::string name = block.path().filename().string();
        if (!name.starts_with("loop")) {
            continue;
        }
        // Present only while a file is attached.
        std::ifstream backing(block.path() / "loop" / "backing_file");
        std::string backingName;
        if (backing && std::getline(backing, backingName) &&
            Backs("/dev/" + name, backingName, device, inode)) {
            return "/dev/" + name;
        }
    }
    return std::nullopt;
}

} // namespace vexmar::posix
