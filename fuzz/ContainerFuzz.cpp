// Any bytes as a container file, with one more file, the same bytes, behind any extent name a
// descriptor gives. What reads as a container must give its whole virtual disk (up to 1 MiB of
// it) without a fault, and a write of what was read, into every sector the image holds, must
// leave the file as it was. A broken invariant aborts, which libFuzzer and the replay report.
#include "Container.h"
#include "MemorySource.h"

#include <algorithm>
#include <cstdlib>

namespace {

void Require(bool holds) {
    if (!holds) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const vexmar::Bytes bytes(data, data + size);
    vexmar::MemorySource file(bytes);
    const vexmar::ExtentOpener openExtent = [&](const std::string&) {
        return std::make_unique<vexmar::MemorySource>(bytes);
    };
    vexmar::Container container;
    try {
        container = vexmar::ReadContainer(file, openExtent);
    } catch (const vexmar::PartitionError&) {
        return 0;
    }
    if (!container.disk) {
        return 0;
    }
    const std::uint64_t length = std::min<std::uint64_t>(container.disk->Size(), 1U << 20U);
    try {
        for (std::uint64_t at = 0; at + 512 <= length; at += 512) {
            const vexmar::Bytes sector = vexmar::ReadBytes(*container.disk, at, 512);
            try {
                container.disk->Write(at, sector);
            } catch (const vexmar::WriteRefused&) {
                Require(vexmar::ReadBytes(*container.disk, at, 512) == sector);
            }
        }
    } catch (const vexmar::WriteRefused&) {
        std::abort(); // refusals are caught above
    } catch (const vexmar::PartitionError&) {
        return 0; // a grain table found damaged when first read
    }
    Require(file.Contents() == bytes);
    return 0;
}
