#pragma once
// The words for what a write run or a restore did, and for a run that stopped part way.

#include "RepairSequence.h"

#include <ostream>
#include <string>

namespace vexmar::inspect {

std::string SectorCount(std::size_t count);
// Why nothing is written, for standard error: "nothing written: ...".
std::string RefusalText(const RefusedRepair& refusal);
std::string RestoreCommand(const std::string& backupPath, const std::string& target);
// A repair that stopped: what it wrote and how to put that back. One that wrote nothing removes
// its backup, which would only mislead.
std::string StoppedRepairText(const WriteStopped& stopped, const Backup& backup,
                              const std::string& backupPath, const std::string& target);
std::string StoppedRestoreText(const WriteStopped& stopped, const Backup& backup);
void PrintRestored(std::ostream& out, const RestoreOutcome& outcome, const std::string& target,
                   const std::string& backupPath);

} // namespace vexmar::inspect
