/*
 * Builds the CHS and boot record plans from one inspection that the object owns.
 */
#include "RepairPlan.h"

#include <algorithm>

namespace vexmar {

// Members initialise in declaration order, so inspection must stay declared first: the plans read
// it.
RepairPlan::RepairPlan(Inspection inspected, const RepairOptions& options)
    : inspection(std::make_unique<const Inspection>(std::move(inspected)))
    , fields(PlanRepair(*inspection, options.trustedLba))
    , volumes(PlanBootRepairs(*inspection, {options.absoluteHidden, options.trustedLba}))
    , bootChanges(PlannedChanges(volumes)) {}

bool RepairPlan::RefusesAVolume() const {
    return std::any_of(volumes.begin(), volumes.end(), [](const VolumeRepair& volume) {
        return volume.repair.refusal.has_value();
    });
}

} // namespace vexmar
