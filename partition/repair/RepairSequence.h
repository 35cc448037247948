#pragma once
// The one way a table is repaired, whichever program asks: the target opened, its table and boot
// records read and inspected, the repair planned, the write refused or not, the backup taken
// from the target under its lock and saved, the sectors written guarded and read back, and the
// table read again. The front ends put each step into their own words; a refusal comes back as
// data, a failure as the exception of the step that failed.

#include "BackupFile.h"
#include "DiskInspection.h"
#include "RepairPlan.h"

#include <memory>
#include <optional>
#include <string>

namespace vexmar {

enum class RepairRefusal {
    PlanChanged,       // the table read now plans other changes than the plan confirmed
    GptLabel,          // a GPT's protective or hybrid MBR, whose CHS fields are the GPT's tools'
    UncertainGeometry, // the CHS fields follow a geometry that does not warrant writing them
};

// What the words of a refusal need.
struct RefusedRepair {
    RepairRefusal kind;
    Label label;
    GeometryChoice geometry;
};

struct ReadingOptions {
    std::optional<std::uint32_t> sectorSize;  // see SectorSizeToRead
    std::optional<DiskGeometry> userGeometry; // see ChooseGeometry
    // In place of userGeometry, the geometry it presents: see TranslatedGeometry.
    std::optional<Translation> translation = std::nullopt;
};

class RepairSequence {
public:
    // Opened for writing, the target is the one door to it for the whole run (FileSource.h).
    // Throws WriteRefused or PartitionError.
    RepairSequence(const std::string& path, Access access);

    DiskImage& Target() { return *target; }

    // Reads and inspects the table, and plans its repair (DiskInspection.h for what it throws).
    const RepairPlan& Plan(const ReadingOptions& reading, const RepairOptions& options);

    // After Plan: why the plan may not be written; nothing when it may. confirmed: the plan the
    // user agreed to, made from an earlier reading, when there was one.
    std::optional<RefusedRepair> Refusal(const RepairPlan* confirmed = nullptr) const;

    // Reads every sector the plan changes from the target, as the backup's before (Repair.h,
    // BootRecordRepair.h). Throws PartitionError when an entry or a byte to change is no longer
    // what the plan was made from, and WriteRefused when the plan changes a sector that the
    // image does not hold, so that no backup is saved of a plan that cannot be written.
    const Backup& PrepareBackup();
    // Returns the name it was saved under; throws BackupFileError.
    std::string SaveBackup(const std::string& path, TakenName taken) const;
    // Writes, syncs and reads back each sector of the backup; throws WriteStopped.
    void Write() const;
    // The table read and inspected again as Plan read it.
    Inspection ReadBack() { return InspectTarget(); }

private:
    Inspection InspectTarget();

    std::unique_ptr<DiskImage> target;
    ReadingOptions reading;
    std::optional<RepairPlan> plan;
    Backup backup{};
};

} // namespace vexmar
