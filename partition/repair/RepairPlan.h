#pragma once
// A repair plan whole: the CHS fields to change and the volumes whose boot record has a field to
// change, refused or not, together with the inspection they were planned from and point into.
// A plan is known by what it changes: two plans are the same when they change the same bytes
// from the same values to the same values, whichever readings of the table they were made from.

#include "Repair.h"
#include "TableVolumes.h"

#include <memory>
#include <vector>

namespace vexmar {

struct RepairOptions {
    // Entries whose LBA fields the user vouches for although they look damaged.
    std::vector<int> trustedLba = {};
    // Also rewrite a hidden-sectors count that starts at the logical partition's EBR.
    bool absoluteHidden = false;
};

class RepairPlan {
public:
    RepairPlan(Inspection inspected, const RepairOptions& options);

    const Inspection& Inspected() const { return *inspection; }
    const std::vector<FieldChange>& Fields() const { return fields; }
    const std::vector<VolumeRepair>& Volumes() const { return volumes; }
    const std::vector<ByteChange>& BootChanges() const { return bootChanges; }
    bool ChangesAnything() const { return !fields.empty() || !bootChanges.empty(); }
    bool RefusesAVolume() const;

    friend bool operator==(const RepairPlan& one, const RepairPlan& other) {
        return one.fields == other.fields && one.bootChanges == other.bootChanges;
    }

private:
    // Held apart, so that the plan's pointers into it survive the plan being moved.
    std::unique_ptr<const Inspection> inspection;
    std::vector<FieldChange> fields;
    std::vector<VolumeRepair> volumes;
    std::vector<ByteChange> bootChanges;
};

} // namespace vexmar
