// The floor for the inspector benchmark: the least a program must do to list an extended chain,
// one read of the MBR and one of each EBR, following the links and checking nothing else.
// Prints the number of logical partitions found. With --boot-sectors it also reads the first
// sector of each logical partition, where its boot record would lie, as the inspector must: the
// floor of the reading alone.
//
// Usage: bare_chain_walk IMAGE [--boot-sectors]

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <string_view>

namespace {

using Sector = std::array<std::uint8_t, 512>;

constexpr std::size_t kEntries = 446;

std::uint8_t TypeOf(const Sector& sector, std::size_t slot) {
    return sector[kEntries + 16 * slot + 4];
}

std::uint64_t StartOf(const Sector& sector, std::size_t slot) {
    const std::size_t at = kEntries + 16 * slot + 8;
    return std::uint64_t{sector[at]} | std::uint64_t{sector[at + 1]} << 8U |
           std::uint64_t{sector[at + 2]} << 16U | std::uint64_t{sector[at + 3]} << 24U;
}

bool IsExtended(std::uint8_t type) {
    return type == 0x05 || type == 0x0F || type == 0x85;
}

bool ReadSector(int fd, std::uint64_t lba, Sector& sector) {
    return ::pread(fd, sector.data(), sector.size(), static_cast<off_t>(lba * sector.size())) ==
               static_cast<ssize_t>(sector.size()) &&
           sector[510] == 0x55 && sector[511] == 0xAA;
}

} // namespace

int main(int argc, char** argv) {
    const bool bootSectors = argc == 3 && std::string_view(argv[2]) == "--boot-sectors";
    if (argc != 2 && !bootSectors) {
        std::fprintf(stderr, "usage: bare_chain_walk IMAGE [--boot-sectors]\n");
        return 2;
    }
    const int fd = ::open(argv[1], O_RDONLY);
    Sector sector{};
    if (fd < 0 || !ReadSector(fd, 0, sector)) {
        std::fprintf(stderr, "bare_chain_walk: %s: no partition table\n", argv[1]);
        return 2;
    }
    std::uint64_t extended = 0;
    for (std::size_t slot = 0; slot < 4 && extended == 0; ++slot) {
        if (IsExtended(TypeOf(sector, slot))) {
            extended = StartOf(sector, slot);
        }
    }
    unsigned long logicals = 0;
    std::uint64_t ebr = extended;
    Sector boot{};
    while (ebr != 0 && ReadSector(fd, ebr, sector)) {
        logicals += TypeOf(sector, 0) != 0 ? 1U : 0U;
        if (bootSectors && TypeOf(sector, 0) != 0) {
            ReadSector(fd, ebr + StartOf(sector, 0), boot);
        }
        ebr = IsExtended(TypeOf(sector, 1)) ? extended + StartOf(sector, 1) : 0;
    }
    std::printf("%lu\n", logicals);
    ::close(fd);
    return 0;
}
