#pragma once
// The repair and its undo as the user goes through them: the plan shown and confirmed, the
// backup's name asked for, what was written or put back told; and the trust in an entry's
// suspect LBA fields, which the repair then follows. A step that fails throws, for the menu's
// RunReported to show; the document reads the table again either way.

#include "Document.h"

class QMainWindow;

namespace vexmar::inspector {

class RepairFlow {
public:
    // window: where the boxes open and the status line tells of the trust.
    RepairFlow(Document& repaired, QMainWindow& window);

    void Repair();
    void UndoRepair();
    // selected: the entry selected in the table, or none.
    void TrustLba(const EntryView* selected);

private:
    Document& document;
    QMainWindow& window;
};

} // namespace vexmar::inspector
