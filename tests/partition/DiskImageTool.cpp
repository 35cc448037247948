// Opens a disk image through DiskImage, as the programs do, for the container tests:
//   disk_image_tool info IMAGE                 the kind, the virtual size, the stored geometries
//   disk_image_tool dump IMAGE OUT             the whole virtual disk into OUT
//   disk_image_tool write IMAGE SECTOR BYTES   BYTES (a file of 512) into that virtual sector
// A PartitionError prints "IMAGE: reason" and exits 2; a refused write exits 3.

#include "DiskImage.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace {

using vexmar::Access;
using vexmar::DiskImage;

int Info(DiskImage& image) {
    std::printf("%.*s\n%llu\n", static_cast<int>(image.KindName().size()), image.KindName().data(),
                static_cast<unsigned long long>(image.Size()));
    for (const vexmar::ContainerGeometry& stored : image.StoredGeometries()) {
        std::printf("%s %u/%u/%u\n", stored.where.c_str(), stored.cylinders, stored.heads,
                    stored.sectors);
    }
    return 0;
}

int Dump(DiskImage& image, const char* out) {
    std::ofstream file(out, std::ios::binary);
    vexmar::Bytes chunk(1U << 20U);
    for (std::uint64_t at = 0; at < image.Size(); at += chunk.size()) {
        chunk.resize(
            static_cast<std::size_t>(std::min<std::uint64_t>(chunk.size(), image.Size() - at)));
        image.Read(at, chunk);
        file.write(reinterpret_cast<const char*>(chunk.data()),
                   static_cast<std::streamsize>(chunk.size()));
    }
    return file ? 0 : 1;
}

int Write(DiskImage& image, const std::string& sector, const char* bytesFile) {
    std::ifstream file(bytesFile, std::ios::binary);
    const vexmar::Bytes bytes{std::istreambuf_iterator<char>(file), {}};
    image.Write(std::stoull(sector) * 512, bytes);
    image.Sync();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::string_view command = argc >= 3 ? argv[1] : "";
    const bool known = (command == "info" && argc == 3) || (command == "dump" && argc == 4) ||
                       (command == "write" && argc == 5);
    if (!known) {
        std::fprintf(stderr, "usage: disk_image_tool info|dump|write IMAGE [OUT|SECTOR BYTES]\n");
        return 64;
    }
    try {
        const auto image =
            DiskImage::Open(argv[2], command == "write" ? Access::ReadWrite : Access::ReadOnly);
        if (command == "info") {
            return Info(*image);
        }
        if (command == "dump") {
            return Dump(*image, argv[3]);
        }
        return Write(*image, argv[3], argv[4]);
    } catch (const vexmar::WriteRefused& refused) {
        std::fprintf(stderr, "%s: %s\n", argv[2], refused.what());
        return 3;
    } catch (const vexmar::PartitionError& error) {
        std::fprintf(stderr, "%s: %s\n", argv[2], error.what());
        return 2;
    }
}
