/*
 * Closes owned descriptors at the end of their scope and turns errno values into PartitionErrors.
 */
#include "Posix.h"

#include "ByteSource.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace vexmar::posix {

// A negative fd, from an open that failed or left by Release, owns nothing to close.
Descriptor::~Descriptor() {
    if (fd >= 0) {
        ::close(fd);
    }
}

std::string ErrnoReason(int error) {
    switch (error) {
    case ENOENT:
        return "no such file";
    case EACCES:
        // Root is refused only where no permission bits could help.
        return ::geteuid() == 0 ? "permission denied"
                                : "permission denied (run as root, or work on an image of the "
                                  "disk)";
    case EROFS:
        return "is on a read-only file system";
    case EBUSY:
        return "the device is in use (mounted, or opened by another program)";
    case EISDIR:
        return "is a directory";
    default:
        return std::strerror(error);
    }
}

// The error comes as an argument, so a caller can save errno before cleanup such as close changes
// it.
void ThrowErrno(int error) {
    throw PartitionError(ErrnoReason(error));
}

} // namespace vexmar::posix
