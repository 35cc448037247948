#pragma once
// The detail pane's page for one field: its three packed bytes bit by bit, with the cylinder's
// two high bits in the sector byte, the tuple they decode to, the tuple and bytes the LBA
// gives, the LBA the stored tuple names, and in words what is wrong and why.

#include "TableAccess.h"

#include <QString>

namespace vexmar::inspector {

// trusted: the user trusts the entry's LBA fields although they are suspect.
QString FieldDetailHtml(const EntryView& entry, bool last, const Geometry& geometry,
                        bool trusted = false);

// The page before anything is selected.
QString NoFieldHtml();

} // namespace vexmar::inspector
