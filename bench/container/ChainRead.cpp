// Container benchmark, not a test: opens an image through DiskImage and reads what a chain walk
// reads (the MBR, each EBR, each logical partition's first sector), ROUNDS times, and prints the
// median microseconds of one open and walk, then the number of logicals found.
//
// Usage: container_chain_read IMAGE ROUNDS

#include "DiskImage.h"
#include "LittleEndian.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

bool IsExtended(std::uint8_t type) {
    return type == 0x05 || type == 0x0F || type == 0x85;
}

std::uint64_t Walk(const char* path) {
    const auto image = vexmar::DiskImage::Open(path, vexmar::Access::ReadOnly);
    const vexmar::Bytes mbr = vexmar::ReadBytes(*image, 0, 512);
    std::uint64_t extended = 0;
    for (std::size_t slot = 0; slot < 4 && extended == 0; ++slot) {
        if (IsExtended(mbr[446 + 16 * slot + 4])) {
            extended = vexmar::GetLittleEndian(mbr, 446 + 16 * slot + 8, 4);
        }
    }
    std::uint64_t logicals = 0;
    std::uint64_t ebr = extended;
    while (ebr != 0 && ebr * 512 < image->Size()) {
        const vexmar::Bytes sector = vexmar::ReadBytes(*image, ebr * 512, 512);
        const std::uint64_t start = vexmar::GetLittleEndian(sector, 446 + 8, 4);
        if (start != 0 && (ebr + start) * 512 < image->Size()) {
            vexmar::ReadBytes(*image, (ebr + start) * 512, 512);
            ++logicals;
        }
        const std::uint64_t next = vexmar::GetLittleEndian(sector, 446 + 16 + 8, 4);
        ebr = IsExtended(sector[446 + 16 + 4]) && next != 0 ? extended + next : 0;
    }
    return logicals;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: container_chain_read IMAGE ROUNDS\n");
        return 64;
    }
    const int rounds = std::max(1, std::stoi(argv[2]));
    std::vector<double> times;
    std::uint64_t logicals = 0;
    for (int round = 0; round <= rounds; ++round) {
        const auto begin = std::chrono::steady_clock::now();
        logicals = Walk(argv[1]);
        const std::chrono::duration<double, std::micro> spent =
            std::chrono::steady_clock::now() - begin;
        if (round > 0) { // the first warms the caches
            times.push_back(spent.count());
        }
    }
    std::sort(times.begin(), times.end());
    std::printf("%.1f %llu\n", times[times.size() / 2], static_cast<unsigned long long>(logicals));
    return 0;
}
