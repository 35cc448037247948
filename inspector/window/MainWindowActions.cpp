// The window's actions: opening, repairing and undoing, copying and saving the report. Each runs
// through RunReported, which shows what fails.
#include "DiskDialog.h"
#include "Disks.h"
#include "InspectionModel.h"
#include "MainWindow.h"
#include "ViewText.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>

namespace vexmar::inspector {
namespace {

// The count 1 gives "1 sector"; 0 and 2 give "0 sectors" and "2 sectors".
QString SectorCount(std::size_t count) {
    return QStringLiteral("%1 %2").arg(count).arg(count == 1 ? "sector" : "sectors");
}

// Qt's own dialogs, the same on every desktop, which the tests can drive.
constexpr QFileDialog::Options kDialogOptions = QFileDialog::DontUseNativeDialog;

} // namespace

// Returns only when the box is closed, so whatever follows a call waits for the user.
void MainWindow::Tell(const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok, this);
    box.setAccessibleName(title);
    box.exec();
}

void MainWindow::OpenPath(const QString& path) {
    if (path.isEmpty()) {
        return;
    }
    // Noted before the reading starts, because a failure is reported under this name.
    pendingPath = path;
    document.Open(path);
}

void MainWindow::OpenFile() {
    OpenPath(QFileDialog::getOpenFileName(this, QStringLiteral("Open Image"),
                                          QFileInfo(document.Path()).absolutePath(),
                                          QStringLiteral("Disk images (*.img *.raw *.bin);;"
                                                         "All files (*)"),
                                          nullptr, kDialogOptions));
}

void MainWindow::OpenDisk() {
    DiskDialog dialog(ListDisks(), this);
    // A dialog closed in any other way leaves the current document as it is.
    if (dialog.exec() == QDialog::Accepted) {
        OpenPath(dialog.ChosenDevice());
    }
}

void MainWindow::ShowReadFailure(const QString& reason, bool accessDenied) {
    // Done before the box opens: exec blocks until it is closed, and the progress bar and its
    // timer would go on behind it.
    ShowReading(false);
    const QString text = accessDenied
                             ? AccessAdvice(pendingPath)
                             : QStringLiteral("Cannot read %1: %2.").arg(pendingPath, reason);
    const QString title =
        accessDenied ? QStringLiteral("No Access") : QStringLiteral("Cannot Open");
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, this);
    box.setAccessibleName(title);
    box.exec();
}

// Passes several gates before document.Repair is called: there must be something to repair, the
// geometry must be certain enough, and the user must confirm and name a backup file. Leaving at
// any of them returns without a write. If document.Repair throws, the closing message is not
// reached.
void MainWindow::Repair() {
    // The plan's text is added even when there is nothing to do, so the user can read what it says
    // of the entries.
    if (!document.HasRepair()) {
        Tell(QStringLiteral("Nothing to Repair"),
             QStringLiteral("No CHS field needs a repair under this geometry.\n\n") +
                 document.PlanText());
        return;
    }
    const GeometryView& geometry = document.View().geometry;
    // A geometry can be good enough to check against and still too weak to write on. The message
    // names the one in use: 255 heads and 63 sectors appear as 255/63.
    if (!geometry.certainEnoughToWrite) {
        Tell(QStringLiteral("Geometry Not Certain"),
             QStringLiteral("The table's own tuples do not settle the geometry %1/%2 well enough "
                            "to write on. Choose the disk's heads and sectors per track under "
                            "\"Check against\", then repair.")
                 .arg(geometry.used.heads)
                 .arg(geometry.used.sectors));
        return;
    }
    // Taken once: the string shown in the box is the one handed to document.Repair, so the repair
    // is asked for with the very plan the user agreed to.
    const QString plan = document.PlanText();
    QMessageBox confirm(QMessageBox::Question, QStringLiteral("Repair"),
                        QStringLiteral("Write these changes? A backup is saved first, and "
                                       "\"Undo repair\" puts the old bytes back."),
                        QMessageBox::Cancel, this);
    confirm.setAccessibleName(QStringLiteral("Repair"));
    confirm.setInformativeText(plan);
    QPushButton* write = confirm.addButton(QStringLiteral("&Repair"), QMessageBox::AcceptRole);
    write->setAccessibleName(QStringLiteral("Repair"));
    // Enter pressed out of habit cancels; writing takes a deliberate choice of the other button.
    confirm.setDefaultButton(QMessageBox::Cancel);
    confirm.exec();
    // For a button added by hand the result of exec does not tell which one it was, so the clicked
    // button itself is compared. Escape and closing the box end here too.
    if (confirm.clickedButton() != write) {
        return;
    }
    // The dialog takes an existing name without asking, unlike the one in SaveJson.
    const QString backup = QFileDialog::getSaveFileName(
        this, QStringLiteral("Save the Backup As"), document.DefaultBackupPath(),
        QStringLiteral("Backups (*.backup);;All files (*)"), nullptr,
        kDialogOptions | QFileDialog::DontConfirmOverwrite);
    // Without a name for the backup there is no repair, even though it was confirmed.
    if (backup.isEmpty()) {
        return;
    }
    // The message takes the sector count and the backup's path from the outcome, not from the
    // dialog's answer, so it tells what the repair reported.
    const RepairOutcome outcome = document.Repair(plan, backup);
    Tell(QStringLiteral("Repaired"),
         QStringLiteral("Wrote, synced and read back %1 of %2.\n\nTheir old bytes are saved in "
                        "%3; \"Undo repair\" (Ctrl+Z) puts them back.")
             .arg(SectorCount(outcome.sectors), document.Path(),
                  QString::fromStdString(outcome.backupPath)));
}

void MainWindow::UndoRepair() {
    // Read before the undo, since the message needs the name afterwards and the document may have
    // let go of it by then.
    const QString backup = document.LastBackup();
    const std::size_t restored = document.UndoRepair();
    Tell(QStringLiteral("Repair Undone"), QStringLiteral("Restored %1 of %2 from %3.")
                                              .arg(SectorCount(restored), document.Path(), backup));
}

// Works as a switch on the current entry: for a suspect one that is not trusted the first call
// trusts its LBA fields, and the next call withdraws that. An entry that is not suspect, or no
// entry at all, gets only the explanation.
void MainWindow::TrustLba() {
    const EntryView* entry = model->EntryAt(table->currentIndex().row());
    if (entry == nullptr || !entry->suspect) {
        Tell(QStringLiteral("Nothing to Trust"),
             QStringLiteral("Select an entry whose LBA fields are suspect. A repair leaves such "
                            "an entry's CHS fields as they are, unless its LBA fields are "
                            "trusted."));
        return;
    }
    const bool trust = !document.TrustsLba(entry->number);
    document.TrustLba(entry->number, trust);
    statusBar()->showMessage(
        (trust ? QStringLiteral("The LBA fields of %1 are trusted: a repair follows them.")
               : QStringLiteral("The LBA fields of %1 are no longer trusted."))
            .arg(EntryName(*entry)),
        8000);
}

void MainWindow::CopyReport() {
    QApplication::clipboard()->setText(document.ReportText());
    statusBar()->showMessage(QStringLiteral("The report is on the clipboard."), 5000);
}

void MainWindow::SaveJson() {
    // Only the last suffix is dropped: disk.2.img suggests disk.2.json.
    const QString suggested = QFileInfo(document.Path()).completeBaseName() + ".json";
    const QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("Save Report as JSON"), suggested,
        QStringLiteral("JSON (*.json);;All files (*)"), nullptr, kDialogOptions);
    if (path.isEmpty()) {
        return;
    }
    QFile file(path);
    const QByteArray json = document.ReportJson().toUtf8();
    // Tried in this order, stopping at the first failure. QFile buffers what is written, so a full
    // disk may show only at the flush.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(json) != json.size() ||
        !file.flush()) {
        // Leaves the method before the success message and carries the path and the system's
        // reason to whoever reports it.
        throw WriteFailure(path.toStdString() + ": " + file.errorString().toStdString());
    }
    statusBar()->showMessage(QStringLiteral("Saved the report in %1.").arg(path), 5000);
}

} // namespace vexmar::inspector
