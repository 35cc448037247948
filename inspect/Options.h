#pragma once
// The command line of vexmar-inspect.

#include "BiosTranslation.h"
#include "Chs.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace vexmar::inspect {

enum class Mode { Inspect, Fix, Restore, Help, Version };

struct Options {
    Mode mode = Mode::Inspect;
    bool write = false;
    bool json = false;
    bool absoluteHidden = false; // rewrite hidden sectors that count from a logical's EBR
    std::optional<DiskGeometry> geometry;
    std::optional<Translation> translation; // in place of geometry: the one it presents
    std::optional<std::uint32_t> sectorSize;
    std::optional<std::string> backupPath;  // --backup
    std::optional<std::string> restorePath; // --restore: the backup to restore from
    std::vector<int> trustedLba;            // --trust-lba: entries repaired from their LBA anyway
    std::string target;
};

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

Options ParseOptions(const std::vector<std::string>& arguments);

// Whether --json is among the arguments, for the command line that cannot be read.
bool AsksForJson(const std::vector<std::string>& arguments);

extern const char* const kUsage;

} // namespace vexmar::inspect
