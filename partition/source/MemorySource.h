#pragma once
// A byte source over bytes held in memory, for tests and the fuzzer.

#include "ByteSource.h"

namespace vexmar {

class MemorySource : public ByteSource {
public:
    explicit MemorySource(Bytes contents)
        : bytes(std::move(contents)) {}
    std::uint64_t Size() const override { return bytes.size(); }
    void Read(std::uint64_t offset, std::span<std::uint8_t> out) override;
    void Write(std::uint64_t offset, std::span<const std::uint8_t> data) override;
    void Sync() override {}
    void RequireSameFile() const override {} // bytes in memory have no name to lose
    const Bytes& Contents() const { return bytes; }

private:
    Bytes bytes;
};

} // namespace vexmar
