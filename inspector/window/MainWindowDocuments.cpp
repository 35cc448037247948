// Opening and reading documents: from a file, a disk or the recent files, the reading's progress
// and its failure; and the document's reports copied or saved.
#include "DiskDialog.h"
#include "Disks.h"
#include "FileDialogs.h"
#include "MainWindow.h"
#include "RecentFiles.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

namespace vexmar::inspector {

// The common way in for the dialogs, the recent files, Read Again and drops. An empty path, which
// a cancelled file dialog returns, changes nothing, so callers need not check for it.
void MainWindow::OpenPath(const QString& path) {
    if (path.isEmpty()) {
        return;
    }
    pendingPath = path;
    document.Open(path);
}

void MainWindow::OpenFile() {
    // What a file holds is told by its content; the filters only help find the images.
    OpenPath(QFileDialog::getOpenFileName(
        this, tr("Open Image"), QFileInfo(document.Path()).absolutePath(),
        tr("Disk images (*.img *.raw *.bin *.vhd *.vmdk *.vdi);;Raw disks (*.img *.raw *.bin);;"
           "VHD images (*.vhd);;VMDK images (*.vmdk);;VDI images (*.vdi);;All files (*)"),
        nullptr, kDialogOptions));
}

void MainWindow::OpenDisk() {
    DiskDialog dialog(ListDisks(), this);
    if (dialog.exec() == QDialog::Accepted) {
        OpenPath(dialog.ChosenDevice());
    }
}

// Keeps the progress widgets, the timer and the actions in one state. The timer runs only during a
// reading, and calling this twice with the same value does no harm beyond restarting the interval.
void MainWindow::ShowReading(bool reading) {
    readingBar->setVisible(reading);
    cancelButton->setVisible(reading);
    readingLabel->setVisible(reading);
    if (reading) {
        readingTimer->start();
    } else {
        readingTimer->stop();
    }
    UpdateActions();
}

void MainWindow::FillRecentMenu() {
    // Clearing also deletes the actions the menu owns, and their connections with them, so
    // repeated fills do not pile up.
    recentMenu->clear();
    const QStringList files = RecentFiles();
    for (const QString& path : files) {
        QAction* action = recentMenu->addAction(path);
        // The path is captured by value, because the loop's reference is gone when the item is
        // chosen.
        connect(action, &QAction::triggered, this, [this, path] { OpenRecent(path); });
    }
    // With no recent files the submenu is greyed instead of opening empty.
    recentMenu->setEnabled(!files.isEmpty());
}

void MainWindow::OpenRecent(const QString& path) {
    // Checked when the item is chosen, as the file may have gone since the list was stored. A
    // missing one is forgotten and no reading is started.
    if (QFileInfo::exists(path)) {
        OpenPath(path);
        return;
    }
    ForgetFile(path);
    statusBar()->showMessage(tr("%1 no longer exists; it is taken off the recent files.").arg(path),
                             8000);
}

void MainWindow::ShowReadFailure(const QString& reason, bool accessDenied) {
    ShowReading(false);
    // Names pendingPath, the file that was asked for, rather than the document's own path. When
    // access is denied the advice replaces the reason.
    const QString text = accessDenied ? AccessAdvice(pendingPath)
                                      : tr("Cannot read %1: %2.").arg(pendingPath, reason);
    const QString title = accessDenied ? tr("No Access") : tr("Cannot Open");
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, this);
    box.setAccessibleName(title);
    box.exec();
}

void MainWindow::CopyReport() {
    QApplication::clipboard()->setText(document.ReportText());
    statusBar()->showMessage(tr("The report is on the clipboard."), 5000);
}

void MainWindow::SaveJson() {
    const QFileInfo image(document.Path());
    // An image suggests its own folder, a disk device the home folder: /data/a.img gives
    // /data/a.json, while /dev/sda, not being a regular file, gives sda.json at home.
    const QString folder = image.isFile() ? image.absolutePath() : QDir::homePath();
    const QString suggested = QDir(folder).filePath(image.completeBaseName() + ".json");
    const QString path =
        QFileDialog::getSaveFileName(this, tr("Save Report as JSON"), suggested,
                                     tr("JSON (*.json);;All files (*)"), nullptr, kDialogOptions);
    if (path.isEmpty()) {
        return;
    }
    QFile file(path);
    const QByteArray json = document.ReportJson().toUtf8();
    // A write cut short counts as a failure, just like one that reports an error.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(json) != json.size() ||
        !file.flush()) {
        throw WriteFailure(path.toStdString() + ": " + file.errorString().toStdString());
    }
    statusBar()->showMessage(tr("Saved the report in %1.").arg(path), 5000);
}

} // namespace vexmar::inspector
