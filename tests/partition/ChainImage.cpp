// Writes a sparse disk image holding a DOS table with one extended partition and a chain of
// logical partitions, every CHS field the one its LBA gives for the geometry (past cylinder 1023
// the marker 1023/heads-1/sectors, as sfdisk writes it). With --wrong, that many CHS fields of
// distinct entries each get one byte changed to another plausible tuple, chosen from the seed
// alone, so that tests and benchmarks can make the same damaged chain again.
//
// Usage: chain_image IMAGE LOGICALS [--heads H --sectors S] [--sector-size 512|4096]
//                    [--wrong N|all --seed K]

#include "Chs.h"
#include "Mbr.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using vexmar::ChsTuple;
using vexmar::DiskGeometry;
using vexmar::PackedChs;

struct Request {
    std::string image;
    std::uint32_t logicals = 0;
    DiskGeometry geometry{255, 63};
    std::uint32_t sectorSize = 512;
    bool allWrong = false;
    std::uint32_t wrong = 0;
    std::uint64_t seed = 0;
};

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::uint64_t ReadNumber(std::string_view text, std::uint64_t low, std::uint64_t high,
                         std::string_view what) {
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) {
        throw UsageError(std::string(what) + " must be a number from " + std::to_string(low) +
                         " to " + std::to_string(high));
    }
    return value;
}

Request ReadRequest(int argc, char** argv) {
    if (argc < 3) {
        throw UsageError("two arguments expected, the image and the number of logicals");
    }
    Request request;
    request.image = argv[1];
    request.logicals = static_cast<std::uint32_t>(ReadNumber(argv[2], 1, 100000, "LOGICALS"));
    for (int i = 3; i < argc; i += 2) {
        const std::string_view option = argv[i];
        if (i + 1 >= argc) {
            throw UsageError(std::string(option) + " needs a value");
        }
        const std::string_view value = argv[i + 1];
        if (option == "--heads") {
            request.geometry.heads = static_cast<std::uint32_t>(ReadNumber(value, 1, 255, option));
        } else if (option == "--sectors") {
            request.geometry.sectors = static_cast<std::uint32_t>(ReadNumber(value, 1, 63, option));
        } else if (option == "--sector-size") {
            request.sectorSize = static_cast<std::uint32_t>(ReadNumber(value, 512, 4096, option));
            if (request.sectorSize != 512 && request.sectorSize != 4096) {
                throw UsageError("--sector-size must be 512 or 4096");
            }
        } else if (option == "--wrong") {
            request.allWrong = value == "all";
            if (!request.allWrong) {
                request.wrong = static_cast<std::uint32_t>(ReadNumber(value, 0, 400000, option));
            }
        } else if (option == "--seed") {
            request.seed = ReadNumber(value, 0, UINT64_MAX, option);
        } else {
            throw UsageError("unknown option " + std::string(option));
        }
    }
    return request;
}

PackedChs ChsFor(std::uint64_t lba, const DiskGeometry& geometry) {
    if (lba >= std::uint64_t{1024} * geometry.heads * geometry.sectors) {
        return vexmar::EncodeChs({vexmar::kLastChsCylinder, geometry.heads - 1, geometry.sectors});
    }
    return vexmar::EncodeChs(vexmar::ChsFromLba(static_cast<std::uint32_t>(lba), geometry));
}

// One table sector (the MBR or an EBR): its first 512 bytes, where it lies, and the offsets in
// it of the CHS fields it holds.
struct TableSector {
    std::uint64_t lba;
    std::array<std::uint8_t, 512> bytes{};
    std::vector<std::size_t> chsFields;
};

class ChainBuilder {
public:
    explicit ChainBuilder(const Request& request)
        : geometry(request.geometry)
        , alignment(1048576 / request.sectorSize) {}

    // The MBR's extended partition starts one alignment in; each EBR is followed one alignment
    // later by its logical partition of one alignment, and the next EBR comes after that.
    std::vector<TableSector> Build(std::uint32_t logicals) {
        const std::uint64_t step = 2 * alignment;
        std::vector<TableSector> tables;
        tables.push_back(Table(0));
        Entry(tables.back(), 0, 0x05, alignment, logicals * step, 0);
        PutLittleEndian(tables.back(), vexmar::kDiskIdOffset, 0x5EC70125);
        for (std::uint32_t i = 0; i < logicals; ++i) {
            const std::uint64_t ebr = alignment + i * step;
            tables.push_back(Table(ebr));
            Entry(tables.back(), 0, 0x83, alignment, alignment, ebr);
            if (i + 1 < logicals) {
                Entry(tables.back(), 1, 0x05, (i + 1) * step, step, alignment);
            }
        }
        return tables;
    }

    // Whole cylinders, since fdisk's verify counts a partition that ends in a cylinder the disk
    // holds only in part as past the end.
    std::uint64_t SectorsNeeded(std::uint32_t logicals) const {
        const std::uint64_t cylinder = std::uint64_t{geometry.heads} * geometry.sectors;
        const std::uint64_t chainEnd = alignment + std::uint64_t{logicals} * 2 * alignment;
        return (chainEnd + cylinder - 1) / cylinder * cylinder;
    }

private:
    static TableSector Table(std::uint64_t lba) {
        TableSector table{lba, {}, {}};
        table.bytes[vexmar::kSignatureOffset] = 0x55;
        table.bytes[vexmar::kSignatureOffset + 1] = 0xAA;
        return table;
    }

    // The start is relative to base, as the table stores it.
    void Entry(TableSector& table, std::size_t slot, std::uint8_t type, std::uint64_t start,
               std::uint64_t count, std::uint64_t base) const {
        const std::size_t at = vexmar::EntryOffset(slot);
        table.bytes[at + 4] = type;
        PutChs(table, at + vexmar::kFirstChsOffset, ChsFor(base + start, geometry));
        PutChs(table, at + vexmar::kLastChsOffset, ChsFor(base + start + count - 1, geometry));
        PutLittleEndian(table, at + 8, static_cast<std::uint32_t>(start));
        PutLittleEndian(table, at + 12, static_cast<std::uint32_t>(count));
    }

    static void PutChs(TableSector& table, std::size_t offset, const PackedChs& packed) {
        std::memcpy(&table.bytes[offset], packed.data(), packed.size());
        table.chsFields.push_back(offset);
    }

    static void PutLittleEndian(TableSector& table, std::size_t offset, std::uint32_t value) {
        for (std::size_t i = 0; i < 4; ++i) {
            table.bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
        }
    }

    DiskGeometry geometry;
    std::uint64_t alignment;
};

// Changes one byte of the packed tuple so that it still decodes to a tuple the geometry can
// hold: another head, another sector, or another low byte of the cylinder.
void Falsify(std::uint8_t* packed, const DiskGeometry& geometry, std::mt19937_64& random) {
    std::vector<int> choices{2};
    if (geometry.heads > 1) {
        choices.push_back(0);
    }
    if (geometry.sectors > 1) {
        choices.push_back(1);
    }
    const int byte = choices[random() % choices.size()];
    if (byte == 0) {
        packed[0] = static_cast<std::uint8_t>((packed[0] + 1 + random() % (geometry.heads - 1)) %
                                              geometry.heads);
    } else if (byte == 1) {
        const std::uint64_t sector = packed[1] & 0x3FU;
        const std::uint64_t other = (sector + random() % (geometry.sectors - 1)) % geometry.sectors;
        packed[1] = static_cast<std::uint8_t>((packed[1] & 0xC0U) | (other + 1));
    } else {
        packed[2] = static_cast<std::uint8_t>(packed[2] + 1 + random() % 255);
    }
}

// Picks the fields by a partial shuffle written out here, so that a seed gives the same image
// with any standard library.
void FalsifyFields(std::vector<TableSector>& tables, const Request& request) {
    std::vector<std::pair<std::size_t, std::size_t>> fields;
    for (std::size_t t = 0; t < tables.size(); ++t) {
        for (const std::size_t offset : tables[t].chsFields) {
            fields.emplace_back(t, offset);
        }
    }
    const std::size_t wrong = request.allWrong ? fields.size() : request.wrong;
    if (wrong > fields.size()) {
        throw UsageError("--wrong " + std::to_string(wrong) + ": the chain has only " +
                         std::to_string(fields.size()) + " CHS fields");
    }
    std::mt19937_64 random(request.seed);
    for (std::size_t i = 0; i < wrong; ++i) {
        std::swap(fields[i], fields[i + random() % (fields.size() - i)]);
        const auto [table, offset] = fields[i];
        Falsify(&tables[table].bytes[offset], request.geometry, random);
    }
}

void WriteImage(const Request& request, const std::vector<TableSector>& tables,
                std::uint64_t sectors) {
    const int fd = ::open(request.image.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) {
        throw std::runtime_error(request.image + ": " + std::strerror(errno));
    }
    bool written = ::ftruncate(fd, static_cast<off_t>(sectors * request.sectorSize)) == 0;
    for (const TableSector& table : tables) {
        const auto at = static_cast<off_t>(table.lba * request.sectorSize);
        written = written && ::pwrite(fd, table.bytes.data(), table.bytes.size(), at) ==
                                 static_cast<ssize_t>(table.bytes.size());
    }
    const int error = errno;
    if (::close(fd) != 0 || !written) {
        throw std::runtime_error(request.image + ": " + std::strerror(written ? errno : error));
    }
}

} // namespace

int main(int argc, char** argv) {
    try {
        const Request request = ReadRequest(argc, argv);
        ChainBuilder builder(request);
        std::vector<TableSector> tables = builder.Build(request.logicals);
        FalsifyFields(tables, request);
        WriteImage(request, tables, builder.SectorsNeeded(request.logicals));
        return 0;
    } catch (const UsageError& error) {
        std::fprintf(stderr,
                     "chain_image: %s\nusage: chain_image IMAGE LOGICALS [--heads H --sectors S] "
                     "[--sector-size 512|4096] [--wrong N|all --seed K]\n",
                     error.what());
        return 2;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "chain_image: %s\n", error.what());
        return 1;
    }
}
