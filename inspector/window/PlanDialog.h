#pragma once
// The confirmation of a repair: the plan as a table of its changes, what it leaves alone, and
// where the backup of the old bytes goes, which the user may change there. Cancel is the
// default, so that a Return pressed in passing writes nothing.

#include "TableAccess.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace vexmar::inspector {

class PlanDialog : public QDialog {
    Q_OBJECT

public:
    // intro: what is written where, under which geometry.
    PlanDialog(const QString& intro, const ShownPlan& plan, const QString& backupPath,
               QWidget* parent);

    QString BackupPath() const { return backup; }

private:
    void ChooseBackup();
    void ShowBackup();

    QString backup;
    QLabel* backupLabel;
    QPushButton* cancel;
};

} // namespace vexmar::inspector
