#pragma once
// What the file-backed parts of the library share: a descriptor that closes itself, and the
// reason a user can read for an errno.

#include <string>
#include <utility>

namespace vexmar::posix {

class Descriptor {
public:
    explicit Descriptor(int opened)
        : fd(opened) {}
    ~Descriptor();
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd; }
    int Release() { return std::exchange(fd, -1); }

private:
    int fd;
};

std::string ErrnoReason(int error);
[[noreturn]] void ThrowErrno(int error);

} // namespace vexmar::posix
