#pragma once
// The repair and its undo as the user goes through them: a file another program has changed
// noticed before any plan is shown, the plan shown as a table with where its backup goes and
// confirmed, what was written or put back told; any backup of the file restored once
// confirmed; the trust in an entry's suspect LBA fields, which the repair then follows; and the
// file's write access, which decides whether any of it is offered. A step that fails throws, for
// the menu's RunReported to show; the document reads the table again either way.

#include "Document.h"

#include <QList>

class QAction;
class QLabel;
class QMainWindow;

namespace vexmar::inspector {

class RepairFlow {
public:
    // window: where the boxes open and the status line tells of the trust and the access.
    RepairFlow(Document& repaired, QMainWindow& window);

    void Repair();
    void UndoRepair();
    void RestoreFromBackup();
    // selected: the entry selected in the table, or none.
    void TrustLba(const EntryView* selected);
    // Disables the writing actions of a file the window may not write, with the reason on
    // them and in the status line.
    void LimitToAccess(const QList<QAction*>& writing);

private:
    bool ConfirmRestore(const QString& title, const QString& action, const QString& backup);

    Document& document;
    QMainWindow& window;
    QLabel* accessLabel = nullptr;
};

} // namespace vexmar::inspector
