#include "RepairFlow.h"

#include "FileDialogs.h"
#include "Reported.h"
#include "ViewText.h"

#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>

namespace vexmar::inspector {
namespace {

QString SectorCount(std::size_t count) {
    return QStringLiteral("%1 %2").arg(count).arg(count == 1 ? "sector" : "sectors");
}

} // namespace

RepairFlow::RepairFlow(Document& repaired, QMainWindow& shownIn)
    : document(repaired)
    , window(shownIn) {}

void RepairFlow::Repair() {
    // The plan confirmed is the one written, whatever the document reads meanwhile.
    const ShownPlan plan = document.Plan();
    const QString planText = QString::fromStdString(plan.text);
    if (!plan.ChangesAnything()) {
        Tell(&window, QStringLiteral("Nothing to Repair"),
             QStringLiteral("No CHS field needs a repair under this geometry.\n\n") + planText);
        return;
    }
    const GeometryView& geometry = document.View().geometry;
    if (!geometry.certainEnoughToWrite) {
        Tell(&window, QStringLiteral("Geometry Not Certain"),
             QStringLiteral("The table's own tuples do not settle the geometry %1/%2 well enough "
                            "to write on. Choose the disk's heads and sectors per track under "
                            "\"Check against\", then repair.")
                 .arg(geometry.used.heads)
                 .arg(geometry.used.sectors));
        return;
    }
    QMessageBox confirm(QMessageBox::Question, QStringLiteral("Repair"),
                        QStringLiteral("Write these changes? A backup is saved first, and "
                                       "\"Undo repair\" puts the old bytes back."),
                        QMessageBox::Cancel, &window);
    confirm.setAccessibleName(QStringLiteral("Repair"));
    confirm.setInformativeText(planText);
    QPushButton* write = confirm.addButton(QStringLiteral("&Repair"), QMessageBox::AcceptRole);
    write->setAccessibleName(QStringLiteral("Repair"));
    confirm.setDefaultButton(QMessageBox::Cancel);
    confirm.exec();
    if (confirm.clickedButton() != write) {
        return;
    }
    const QString backup = QFileDialog::getSaveFileName(
        &window, QStringLiteral("Save the Backup As"), document.DefaultBackupPath(),
        QStringLiteral("Backups (*.backup);;All files (*)"), nullptr,
        kDialogOptions | QFileDialog::DontConfirmOverwrite);
    if (backup.isEmpty()) {
        return;
    }
    const RepairOutcome outcome = document.Repair(plan, backup);
    Tell(&window, QStringLiteral("Repaired"),
         QStringLiteral("Wrote, synced and read back %1 of %2.\n\nTheir old bytes are saved in "
                        "%3; \"Undo repair\" (Ctrl+Z) puts them back.")
             .arg(SectorCount(outcome.sectors), document.Path(),
                  QString::fromStdString(outcome.backupPath)));
}

void RepairFlow::UndoRepair() {
    const QString backup = document.LastBackup();
    const std::size_t restored = document.UndoRepair();
    Tell(&window, QStringLiteral("Repair Undone"),
         QStringLiteral("Restored %1 of %2 from %3.")
             .arg(SectorCount(restored), document.Path(), backup));
}

void RepairFlow::TrustLba(const EntryView* selected) {
    if (selected == nullptr || !selected->suspect) {
        Tell(&window, QStringLiteral("Nothing to Trust"),
             QStringLiteral("Select an entry whose LBA fields are suspect. A repair leaves such "
                            "an entry's CHS fields as they are, unless its LBA fields are "
                            "trusted."));
        return;
    }
    const bool trust = !document.TrustsLba(selected->number);
    document.TrustLba(selected->number, trust);
    window.statusBar()->showMessage(
        (trust ? QStringLiteral("The LBA fields of %1 are trusted: a repair follows them.")
               : QStringLiteral("The LBA fields of %1 are no longer trusted."))
            .arg(EntryName(*selected)),
        8000);
}

} // namespace vexmar::inspector
