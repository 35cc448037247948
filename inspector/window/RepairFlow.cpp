/*
 * Leads the user through a repair, an undo and a restore, each in the same order: checks, a
 * question, one call on the Document, then a box with the result. Nothing here catches exceptions,
 * so a call that throws skips the box that would report success. Undo and restore share
 * ConfirmRestore and differ in where the backup's name comes from. TrustLba changes only what a
 * later plan may follow, and LimitToAccess fits the actions and the status bar to the file's write
 * access.
 */
#include "RepairFlow.h"

#include "FileDialogs.h"
#include "PlanDialog.h"
#include "Reported.h"
#include "ViewText.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>

namespace vexmar::inspector {
namespace {

// Singular and plural are whole texts of their own, so a translation can word each freely; 0 takes
// the plural, "0 sectors".
QString SectorCount(std::size_t count) {
    return count == 1 ? QCoreApplication::translate("RepairFlow", "1 sector")
                      : QCoreApplication::translate("RepairFlow", "%1 sectors").arg(count);
}

// Another program's write is seen before a plan made from the old bytes is shown.
bool OfferReadingAgain(Document& document, QWidget* parent) {
    QMessageBox box(QMessageBox::Warning, QCoreApplication::translate("RepairFlow", "File Changed"),
                    QCoreApplication::translate(
                        "RepairFlow", "%1 has changed since the window read it: another program "
                                      "has written to it. Nothing has been written; read it again "
                                      "to see what it holds now, then repair.")
                        .arg(document.Path()),
                    QMessageBox::Cancel, parent);
    box.setAccessibleName(QCoreApplication::translate("RepairFlow", "File Changed"));
    QPushButton* again = box.addButton(QCoreApplication::translate("RepairFlow", "Read &Again"),
                                       QMessageBox::AcceptRole);
    // Reading again may be the default here, whereas the boxes that lead to a write default to
    // Cancel.
    box.setDefaultButton(again);
    box.exec();
    // Escape or closing the box counts as Cancel, so the document is read again only on an
    // explicit click or Return.
    if (box.clickedButton() != again) {
        return false;
    }
    document.ReadAgain();
    return true;
}

} // namespace

// Both are kept as references and must outlive this object.
RepairFlow::RepairFlow(Document& repaired, QMainWindow& shownIn)
    : document(repaired)
    , window(shownIn) {}

// Returns early at the first check that fails, and the document is asked to write only after the
// dialog is accepted.
void RepairFlow::Repair() {
    if (document.ChangedSinceRead()) {
        // The answer makes no difference here: even after reading again the repair stops, so that
        // the user sees the new table before starting another one.
        OfferReadingAgain(document, &window);
        return;
    }
    // The plan confirmed is the one written, whatever the document reads meanwhile.
    const ShownPlan plan = document.Plan();
    // Asked before the geometry is judged: a plan without changes writes nothing, so an uncertain
    // geometry need not trouble the user.
    if (!plan.ChangesAnything()) {
        QString text = QCoreApplication::translate("RepairFlow",
                                                   "Nothing needs a repair under this geometry.");
        // The notes are all this plan has to show, so each follows as a paragraph of its own.
        for (const std::string& note : plan.notes) {
            text += QStringLiteral("\n\n") + QString::fromStdString(note);
        }
        Tell(&window, QCoreApplication::translate("RepairFlow", "Nothing to Repair"), text);
        return;
    }
    const GeometryView& geometry = document.View().geometry;
    if (!geometry.certainEnoughToWrite) {
        Tell(&window, QCoreApplication::translate("RepairFlow", "Geometry Not Certain"),
             QCoreApplication::translate(
                 "RepairFlow",
                 "The table's own tuples do not settle the geometry %1/%2 well enough "
                 "to write on. Choose the disk's heads and sectors per track under "
                 "\"Check against\", then repair.")
                 .arg(geometry.used.heads)
                 .arg(geometry.used.sectors));
        return;
    }
    PlanDialog confirm(QCoreApplication::translate(
                           "RepairFlow", "Write these changes to %1? The geometry is %2/%3 (%4).")
                           .arg(document.Path())
                           .arg(geometry.used.heads)
                           .arg(geometry.used.sectors)
                           .arg(QString::fromStdString(geometry.originText)),
                       plan, document.DefaultBackupPath(), &window);
    // Cancel, Escape and closing the dialog all end here, with nothing written.
    if (confirm.exec() != QDialog::Accepted) {
        return;
    }
    // The dialog is still alive here, so its path is the one the user last settled on. The box
    // below names the path the outcome reports.
    const RepairOutcome outcome = document.Repair(plan, confirm.BackupPath());
    Tell(&window, QCoreApplication::translate("RepairFlow", "Repaired"),
         QCoreApplication::translate(
             "RepairFlow", "Wrote, synced and read back %1 of %2.\n\nTheir old bytes are saved in "
                           "%3; \"Undo Repair\" puts them back.")
             .arg(SectorCount(outcome.sectors), document.Path(),
                  QString::fromStdString(outcome.backupPath)));
}

// True only if the button named by action was clicked. The caller does the restoring; this only
// asks.
bool RepairFlow::ConfirmRestore(const QString& title, const QString& action,
                                const QString& backup) {
    // Counted from the backup file itself, before the box opens, so the question can say how much
    // would be put back.
    const std::size_t sectors = SectorsInBackup(backup.toStdString());
    QMessageBox confirm(QMessageBox::Question, title,
                        QCoreApplication::translate(
                            "RepairFlow", "Put back the old bytes of %1 in %2, as the backup %3 "
                                          "holds them?")
                            .arg(SectorCount(sectors), document.Path(), backup),
                        QMessageBox::Cancel, &window);
    confirm.setAccessibleName(title);
    confirm.setInformativeText(QCoreApplication::translate(
        "RepairFlow", "A sector that another program has changed since the repair is refused "
                      "before anything is written."));
    QPushButton* restore = confirm.addButton(action, QMessageBox::AcceptRole);
    confirm.setDefaultButton(QMessageBox::Cancel);
    confirm.exec();
    // Compared by button, not by the value of exec: Cancel, Escape and closing the box all give
    // false.
    return confirm.clickedButton() == restore;
}

void RepairFlow::UndoRepair() {
    // Held as a copy, so the question and the closing message name the same file, whatever
    // LastBackup gives after the undo.
    const QString backup = document.LastBackup();
    if (!ConfirmRestore(QCoreApplication::translate("RepairFlow", "Undo Repair"),
                        QCoreApplication::translate("RepairFlow", "&Undo Repair"), backup)) {
        return;
    }
    const std::size_t restored = document.UndoRepair();
    Tell(&window, QCoreApplication::translate("RepairFlow", "Repair Undone"),
         QCoreApplication::translate("RepairFlow", "Restored %1 of %2 from %3.")
             .arg(SectorCount(restored), document.Path(), backup));
}

void RepairFlow::RestoreFromBackup() {
    // Starts where the last backup lies, or else where the next one would go by default:
    // "/data/a.backup" opens "/data".
    const QString folder = document.LastBackup().isEmpty()
                               ? QFileInfo(document.DefaultBackupPath()).absolutePath()
                               : QFileInfo(document.LastBackup()).absolutePath();
    const QString backup = QFileDialog::getOpenFileName(
        &window, QCoreApplication::translate("RepairFlow", "Choose a Backup"), folder,
        QCoreApplication::translate("RepairFlow", "Backups (*.backup);;All files (*)"), nullptr,
        kDialogOptions);
    // The empty name of a cancelled file dialog is caught first, so ConfirmRestore never tries to
    // count its sectors.
    if (backup.isEmpty() ||
        !ConfirmRestore(QCoreApplication::translate("RepairFlow", "Restore from Backup"),
                        QCoreApplication::translate("RepairFlow", "&Restore"), backup)) {
        return;
    }
    const std::size_t restored = document.RestoreFrom(backup);
    Tell(&window, QCoreApplication::translate("RepairFlow", "Restored"),
         QCoreApplication::translate("RepairFlow", "Restored %1 of %2 from %3.")
             .arg(SectorCount(restored), document.Path(), backup));
}

// Switches the trust in one entry on or off. It writes nothing to the disk; a repair must follow.
void RepairFlow::TrustLba(const EntryView* selected) {
    // The null check has to stand first, as no selection arrives as a null pointer.
    if (selected == nullptr || !selected->suspect) {
        Tell(&window, QCoreApplication::translate("RepairFlow", "Nothing to Trust"),
             QCoreApplication::translate(
                 "RepairFlow", "Select an entry whose LBA fields are suspect. A repair leaves such "
                               "an entry's CHS fields as they are, unless its LBA fields are "
                               "trusted."));
        return;
    }
    // The opposite of the present state: an untrusted entry gives true, and calling again for the
    // same entry takes the trust back.
    const bool trust = !document.TrustsLba(selected->number);
    document.TrustLba(selected->number, trust);
    // The message goes away after 8 seconds, while the access label is a permanent widget and
    // stays.
    window.statusBar()->showMessage(
        (trust ? QCoreApplication::translate(
                     "RepairFlow", "The LBA fields of %1 are trusted: a repair follows them.")
               : QCoreApplication::translate("RepairFlow",
                                             "The LBA fields of %1 are no longer trusted."))
            .arg(EntryName(*selected)),
        8000);
}

// May be called again whenever the access changes. It only ever disables, so the caller must first
// enable the actions that its other conditions allow.
void RepairFlow::LimitToAccess(const QList<QAction*>& writing) {
    // Made on the first call and reused after that; a second label would stand beside the first.
    if (accessLabel == nullptr) {
        accessLabel = new QLabel(&window);
        accessLabel->setAccessibleName(QCoreApplication::translate("RepairFlow", "Write access"));
        window.statusBar()->addPermanentWidget(accessLabel);
    }
    // An empty reason stands for no limit, and also for no table: it disables nothing, clears the
    // status tips and hides the label.
    const QString why = document.HasTable() ? WhyNotWritable(document.Access()) : QString();
    for (QAction* action : writing) {
        if (!why.isEmpty()) {
            action->setEnabled(false);
        }
        action->setStatusTip(why);
        // Without a reason the tip goes back to the action's name, so an old reason does not
        // linger: "&Undo Repair" gives "Undo Repair". The mark is removed from a copy, and the
        // action keeps its shortcut letter.
        action->setToolTip(why.isEmpty() ? action->text().remove('&') : why);
    }
    accessLabel->setText(why);
    accessLabel->setToolTip(why);
    accessLabel->setVisible(!why.isEmpty());
}

} // namespace vexmar::inspector
