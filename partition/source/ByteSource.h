#pragma once
// Where a partition table's bytes come from: an image file, a block device, or memory in tests.
// Every failure throws PartitionError with a reason a user can read; the caller names the file.

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace vexmar {

using Bytes = std::vector<std::uint8_t>;

class PartitionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writing was refused before anything was written: no permission, a read-only or immutable
// file, a device in use, a lock held by another program.
class WriteRefused : public PartitionError {
public:
    using PartitionError::PartitionError;
};

class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual std::uint64_t Size() const = 0;
    // Reads exactly out.size() bytes at offset, or throws.
    virtual void Read(std::uint64_t offset, std::span<std::uint8_t> out) = 0;
    // Writes all of bytes at offset, or throws.
    virtual void Write(std::uint64_t offset, std::span<const std::uint8_t> bytes) = 0;
    // Returns once everything written has reached the medium.
    virtual void Sync() = 0;
    // Throws when the name the source was opened by no longer names what it reads and writes,
    // so that a file moved onto that name is never taken for the one that was read.
    virtual void RequireSameFile() const = 0;
};

Bytes ReadBytes(ByteSource& source, std::uint64_t offset, std::size_t size);

} // namespace vexmar
