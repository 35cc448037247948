// The real window on its own X server with openbox, driven by real X input: an sfdisk image with
// a broken CHS byte opened through the file dialog and by a drop, its mismatch row seen, its plan
// confirmed in a table that names the backup, repaired and the repair undone once confirmed,
// compared byte for byte after each; a file it may not read is said so; a VHD and a VMDK that
// qemu-img makes of it open through the dialog's filters and by a drop, with their container and
// its geometry in the header.
#include "InspectionModel.h"
#include "MainWindow.h"
#include "TestImages.h"
#include "XDriving.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QProcess>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

using namespace vexmar::inspector;
using namespace vexmar::inspector::testing;

namespace {

// A step of a driver: on failure, says what and ends the driver.
#define STEP(condition, what)                                                                      \
    if (!(condition)) {                                                                            \
        failure = QString(what) + " (" + State() + ")";                                            \
        return;                                                                                    \
    }

} // namespace

// Shows an empty MainWindow for each test and works it as a user would, with a driver that sends
// keys and pointer moves through xdotool. After an input the driver waits for a dialog's title, a
// row or a text before it sends the next, because keys go to whichever window is active at that
// moment. The first step that fails stores its message and the window's state in failure and ends
// the driver; the test checks failure once Drive is back. Widgets are read through WaitOnWindow or
// OnWindowThread while a driver runs.
class InspectorWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // Takes both snapshots around PutBytes, so that original is what a repair must give and broken
    // what an undo must give. The window starts without an image; opening it is part of the tests.
    void init() {
        QVERIFY(folder.isValid());
        image = SfdiskImage(folder.path(), "disk.img", 100, kFourPartitions);
        original = ReadAll(image);
        PutBytes(image, 449, "\x22");
        broken = ReadAll(image);
        window = std::make_unique<MainWindow>();
        window->resize(1000, 600);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // Kept as text because xdotool takes it as an argument, both for activating the window and
        // for moving the pointer in it.
        windowId = QString::number(window->winId());
        // failure is a member and would otherwise carry a message over from the test before.
        failure.clear();
    }

    void cleanup() { window.reset(); }

    // Goes through cancel and confirm for both the repair and the undo, and compares the file
    // after each of the four. The cancelled rounds come first, while the file still has the bytes
    // that they must leave alone.
    void OpenRepairUndoThroughTheMenus() {
        const QString backup = folder.filePath("repair.backup");
        Drive([&] {
            STEP(Xdo({"windowactivate", "--sync", windowId}), "the window was not activated");
            Xdo({"key", "ctrl+o"});
            STEP(WaitOnWindow([] { return ModalTitle() == "Open Image"; }),
                 "Ctrl+O opened no file dialog");
            STEP(EnterInDialog(image), "the file dialog took no file name");
            // Row 0 is partition 1, whose first tuple init has broken. MismatchRow gives -2 while
            // the file is being read, so this also waits for the end of the read.
            STEP(WaitOnWindow([&] { return MismatchRow() == 0; }),
                 "the image's mismatch row does not show");
            // The plan as a table, the backup beside the image, and Return cancels.
            Xdo({"key", "ctrl+shift+r"});
            STEP(WaitOnWindow([] { return ModalTitle() == "Repair"; }),
                 "Ctrl+Shift+R asked nothing");
            STEP(ModalText().contains("partition 1 | first CHS at byte 447 | 34/32/33 | 0/32/33 | "
                                      "20 21 22 -> 20 21 00"),
                 "the plan's table does not show the change");
            STEP(ModalText().contains(folder.filePath("vexmar-inspect-disk.img-")),
                 "the dialog does not say that the backup goes beside the image");
            // Return must not be the key that writes: the user may press it without having read
            // the plan.
            Xdo({"key", "Return"});
            STEP(WaitOnWindow([] { return ModalTitle().isEmpty(); }), "Return did not cancel");
            STEP(ReadAll(image) == broken, "a cancelled repair wrote");
            Xdo({"key", "ctrl+shift+r"});
            STEP(WaitOnWindow([] { return ModalTitle() == "Repair"; }),
                 "Ctrl+Shift+R asked nothing");
            Xdo({"key", "alt+b"});
            STEP(WaitOnWindow([] { return ModalTitle() == "Save the Backup As"; }),
                 "Change Backup asked for no name");
            STEP(EnterInDialog(backup), "the backup dialog took no file name");
            // Waits for the text as well as the title, since the title alone would already fit
            // before the new name has been put into the dialog.
            STEP(WaitOnWindow(
                     [&] { return ModalTitle() == "Repair" && ModalText().contains(backup); }),
                 "the dialog does not show the backup's new name");
            Xdo({"key", "alt+r"});
            STEP(WaitOnWindow([] { return ModalTitle() == "Repaired"; }), "no repair was told");
            // The image's change lies in the MBR alone, hence one sector.
            STEP(ModalText().contains("Wrote, synced and read back 1 sector"), "not what was done");
            STEP(ReadAll(image) == original, "the repair did not give sfdisk's bytes back");
            Xdo({"key", "Return"});
            // -1 is given only for a table that is shown and has no wrong row; an empty window or
            // a read under way gives -2 and is waited out.
            STEP(WaitOnWindow([&] { return ModalTitle().isEmpty() && MismatchRow() == -1; }),
                 "the repaired table still shows a mismatch");
            // Undo asks first, and Return cancels there too.
            Xdo({"key", "ctrl+z"});
            STEP(WaitOnWindow([] { return ModalTitle() == "Undo Repair"; }), "undo asked nothing");
            STEP(ModalText().contains("1 sector in " + image), "the question does not say what");
            Xdo({"key", "Return"});
            STEP(WaitOnWindow([] { return ModalTitle().isEmpty(); }), "Return did not cancel");
            STEP(ReadAll(image) == original, "a cancelled undo wrote");
            Xdo({"key", "ctrl+z"});
            STEP(WaitOnWindow([] { return ModalTitle() == "Undo Repair"; }), "undo asked nothing");
            Xdo({"key", "alt+u"});
            // The title of the message that follows a finished undo; it differs from the
            // question's "Undo Repair", so the two cannot be mistaken for each other.
            STEP(WaitOnWindow([] { return ModalTitle() == "Repair Undone"; }), "no undo was told");
            STEP(ReadAll(image) == broken, "the undo did not put the broken byte back");
            Xdo({"key", "Return"});
            STEP(WaitOnWindow([&] { return ModalTitle().isEmpty() && MismatchRow() == 0; }),
                 "the mismatch does not show again after the undo");
        });
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        // The undo leaves the backup on disk, so the repair's record outlives the session.
        QVERIFY(QFile::exists(backup));
    }

    void ADroppedFileOpens() {
        const QString directory = folder.filePath("a-directory");
        QVERIFY(QDir(folder.path()).mkdir("a-directory"));
        Drive([&] {
            // DropFile has set failure itself by the time STEP builds its message, so passing
            // failure on keeps that text and adds the window's state.
            STEP(DropFile(image), failure);
            STEP(WaitOnWindow([&] { return MismatchRow() == 0; }),
                 "the dropped image's mismatch row does not show");
            // A directory is no image: one message, and the table it had stays.
            STEP(DropFile(directory), failure);
            STEP(WaitOnWindow([] { return ModalTitle() == "Cannot Open"; }),
                 "a dropped directory is not said to be unreadable");
            STEP(ModalText().contains("is a directory"), "the message does not say why");
            Xdo({"key", "Return"});
            // Row 0 again shows that the failed open did not empty the table or replace it.
            STEP(WaitOnWindow([&] { return ModalTitle().isEmpty() && MismatchRow() == 0; }),
                 "the table did not stay after the failure");
        });
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }

    void DiskImagesOpenWithTheirContainerShown() {
        const QString vhd = folder.filePath("disk.vhd");
        const QString vmdk = folder.filePath("disk.vmdk");
        // vpc is qemu-img's name for the VHD format. Both images are made from the broken raw
        // image, so the same mismatch must be found inside the containers.
        QCOMPARE(QProcess::execute("qemu-img", {"convert", "-f", "raw", "-O", "vpc", "-o",
                                                "subformat=dynamic", image, vhd}),
                 0);
        QCOMPARE(QProcess::execute("qemu-img", {"convert", "-f", "raw", "-O", "vmdk", image, vmdk}),
                 0);
        // Hidden while a raw disk is open.
        window->OpenPath(image);
        // Waits until the raw disk is read; the label's state means nothing before that.
        QVERIFY(QTest::qWaitFor([&] { return MismatchRow() == 0; }, 10000));
        QVERIFY(!ImageLabel()->isVisible());
        QStringList filters;
        Drive([&] {
            STEP(Xdo({"windowactivate", "--sync", windowId}), "the window was not activated");
            Xdo({"key", "ctrl+o"});
            STEP(WaitOnWindow([] { return ModalTitle() == "Open Image"; }),
                 "Ctrl+O opened no file dialog");
            // The filters can be read only while the dialog is open, and on the window's thread.
            // They are kept for the check after the driver; if the dialog is of another kind, the
            // list is empty and that check fails.
            filters = OnWindowThread([] {
                const auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                return dialog != nullptr ? dialog->nameFilters() : QStringList();
            });
            STEP(EnterInDialog(vhd), "the file dialog took no file name");
            // The raw disk shown before has its mismatch in row 0 too, so only the container's
            // name tells that the new image has taken its place.
            STEP(WaitOnWindow([&] { return MismatchRow() == 0 && ShownImage().contains("VHD"); }),
                 "the VHD's mismatch row does not show");
            // The raw disk has 204800 sectors, but a VHD made this way is sized by its geometry:
            // 1004 * 12 * 17 = 204816, so 16 more.
            STEP(ShownImage() == "VHD (dynamic), a virtual disk of 204816 sectors; it stores "
                                 "1004/12/17 in its VHD footer (cylinders/heads/sectors)",
                 "the header names the VHD otherwise: " + ShownImage());
            STEP(DropFile(vmdk), failure);
            STEP(WaitOnWindow([&] { return MismatchRow() == 0 && ShownImage().contains("VMDK"); }),
                 "the dropped VMDK does not show: " + ShownImage());
            // 204800 sectors at 16 * 63 = 1008 per cylinder make 203 whole cylinders; the rest is
            // not counted in the stored geometry.
            STEP(ShownImage().contains("203/16/63 in its VMDK ddb.geometry"),
                 "the VMDK's geometry is not shown: " + ShownImage());
        });
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        for (const QString filter :
             {"Raw disks (*.img *.raw *.bin)", "VHD images (*.vhd)", "VMDK images (*.vmdk)",
              "VDI images (*.vdi)", "All files (*)"}) {
            QVERIFY2(filters.contains(filter), qPrintable(filters.join(" | ")));
        }
    }

    // Opening a FIFO for reading normally waits for a writer, and none comes here. The message
    // must appear all the same, and the window must go on answering.
    void AFileItMayNotReadIsSaidSo() {
        const QString fifo = folder.filePath("a-fifo");
        QCOMPARE(QProcess::execute("mkfifo", {fifo}), 0);
        Drive([&] {
            STEP(Xdo({"windowactivate", "--sync", windowId}), "the window was not activated");
            Xdo({"key", "ctrl+o"});
            STEP(WaitOnWindow([] { return ModalTitle() == "Open Image"; }),
                 "Ctrl+O opened no file dialog");
            STEP(EnterInDialog(fifo), "the file dialog took no file name");
            STEP(WaitOnWindow([] { return ModalTitle() == "Cannot Open"; }),
                 "a FIFO is not said to be unreadable");
            STEP(ModalText().contains("is a FIFO"), "the message does not say why");
            Xdo({"key", "Return"});
            STEP(WaitOnWindow([] { return ModalTitle().isEmpty(); }), "the message stays");
        });
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        // The window had no table before, and the refused file must not have given it one.
        QCOMPARE(window->Model()->rowCount(), 0);
    }

    void TheKeysWalkTheTableAndItsDetail() {
        window->OpenPath(image);
        QVERIFY(QTest::qWaitFor([&] { return MismatchRow() == 0; }, 10000));
        Drive([&] {
            STEP(Xdo({"windowactivate", "--sync", windowId}), "the window was not activated");
            // The table, then the link row's last verdict: three rows down, twelve cells right.
            Xdo({"key", "ctrl+t", "Home", "Down", "Down", "Down"});
            // Home has put the current cell in column 0, so the number of steps equals the
            // column's index and follows LastVerdictColumn if columns are added.
            for (int step = 0; step < LastVerdictColumn; ++step) {
                Xdo({"key", "Right"});
            }
            // xdotool returns once the keys are sent; the window may still be working through
            // them, so the position is waited for.
            STEP(WaitOnWindow([&] {
                     const QModelIndex current = window->Table()->currentIndex();
                     return current.row() == 3 && current.column() == LastVerdictColumn;
                 }),
                 "the keys did not reach the link's last verdict");
            // The detail text must name both the row and the field under the current cell, so it
            // shows that moving by key updates it just as a click would.
            STEP(OnWindowThread([&] {
                     return window->Details()->toPlainText().contains(
                         "the link in the EBR of partition 5, last sector");
                 }),
                 "the detail does not follow the keys");
        });
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }

    void TheReportIsCopiedAndSaved() {
        window->OpenPath(image);
        QVERIFY(QTest::qWaitFor([&] { return MismatchRow() == 0; }, 10000));
        const QString json = folder.filePath("report.json");
        Drive([&] {
            STEP(Xdo({"windowactivate", "--sync", windowId}), "the window was not activated");
            Xdo({"key", "ctrl+shift+c"});
            // Compared with ReportText itself, so the test holds whatever the report's wording is.
            STEP(WaitOnWindow([&] {
                     return QApplication::clipboard()->text() == window->TheDocument().ReportText();
                 }),
                 "Ctrl+Shift+C put no report on the clipboard");
            Xdo({"key", "ctrl+s"});
            STEP(WaitOnWindow([] { return ModalTitle() == "Save Report as JSON"; }),
                 "Ctrl+S asked for no file name");
            STEP(EnterInDialog(json), "the save dialog took no file name");
            // The file's existence alone could be seen while the dialog is still closing, so both
            // are waited for.
            STEP(WaitOnWindow([&] { return ModalTitle().isEmpty() && QFile::exists(json); }),
                 "no JSON file was saved");
        });
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        // The saved file must be the document's JSON to the byte once decoded; the line after it
        // makes sure that this JSON tells of the broken tuple and is not merely equal.
        QCOMPARE(QString::fromUtf8(ReadAll(json)), window->TheDocument().ReportJson());
        QVERIFY(ReadAll(json).contains("\"verdict\": \"mismatch\""));
    }

private:
    // Finds the label by a property the window sets on it, not by its text, which changes with the
    // image. Null if no label has the property.
    QLabel* ImageLabel() const {
        for (QLabel* label : window->findChildren<QLabel*>()) {
            if (label->property("vexmarWhat").toString() == "Image") {
                return label;
            }
        }
        return nullptr;
    }

    // Gives an empty text for a missing or hidden label alike, so a hidden label with an old text
    // cannot satisfy a wait for "VHD" or "VMDK".
    QString ShownImage() const {
        return OnWindowThread([this] {
            const QLabel* label = ImageLabel();
            return label != nullptr && label->isVisible() ? label->text() : QString();
        });
    }

    // What the window shows, for a failure's message.
    QString State() const {
        // Gathers the values in one go on the window's thread, so that they belong to the same
        // moment.
        return OnWindowThread([this] {
            return QStringLiteral("modal '%1', %2 rows, reading %3, title '%4'")
                .arg(ModalTitle())
                .arg(window->Model()->rowCount())
                .arg(window->TheDocument().IsReading())
                .arg(window->windowTitle());
        });
    }

    // The first row with a wrong field, or -1; -2 while nothing is shown.
    int MismatchRow() const {
        // Reads the widgets directly, without OnWindowThread, so it is to be called from a
        // condition given to WaitOnWindow or from the test's own thread.
        const InspectionModel* model = window->Model();
        if (window->TheDocument().IsReading() || model->rowCount() == 0) {
            return -2;
        }
        for (int row = 0; row < model->rowCount(); ++row) {
            const EntryView* entry = model->EntryAt(row);
            // Looks at the two CHS tuples only; a wrong boot record would not make a row count
            // here.
            if (entry->first.IsWrong() || entry->last.IsWrong()) {
                return row;
            }
        }
        return -1;
    }

    // Drags the file from the drag source onto the window with the pointer, as a user would.
    bool DropFile(const QString& path) {
        // The program's path comes from the build. On the early returns below, the destructor of
        // source ends the process if it is still running.
        QProcess source;
        source.start(QStringLiteral(VEXMAR_DRAG_SOURCE), {path});
        if (!source.waitForStarted()) {
            failure = "the drag source did not start";
            return false;
        }
        QProcess search;
        // With --sync xdotool waits until the window exists, for as long as it takes; the ten
        // seconds given to waitForFinished are the limit.
        search.start("xdotool", {"search", "--sync", "--onlyvisible", "--name", "^Drag source$"});
        if (!search.waitForFinished(10000) || search.exitCode() != 0) {
            failure = "the drag source's window did not show";
            return false;
        }
        // One id is printed per line; the first is taken.
        const QString sourceId = QString::fromLatin1(search.readAllStandardOutput()).split('\n')[0];
        Xdo({"mousemove", "--window", sourceId, "100", "60"});
        Xdo({"mousedown", "1"});
        // Qt starts a drag once the pointer has moved a little with the button down; the window
        // then learns of it as the pointer crosses it.
        for (int step = 1; step <= 10; ++step) {
            // Goes left from x 97 to 70 in steps of 3, 30 pixels in all, which is beyond Qt's
            // default start distance of 10. The pause lets the source handle the moves one by one.
            Xdo({"mousemove", "--window", sourceId, QString::number(100 - 3 * step), "60"});
            QThread::msleep(30);
        }
        // Crosses the window from x 405 to 450 at y 300, well inside its 1000 by 600, so it
        // receives several moves before the button is let go.
        for (int step = 1; step <= 10; ++step) {
            Xdo({"mousemove", "--window", windowId, QString::number(400 + step * 5), "300"});
            QThread::msleep(50);
        }
        Xdo({"mouseup", "1"});
        // It ends a second after the drop, once the window has asked it for the file's name.
        if (!source.waitForFinished(10000)) {
            // Ends the stuck source and waits for it, so that its window does not lie in the way
            // of later tests.
            source.kill();
            source.waitForFinished();
            failure = "the drag did not end";
            return false;
        }
        return true;
    }

    QTemporaryDir folder;
    QString image;
    QByteArray original;
    QByteArray broken;
    std::unique_ptr<MainWindow> window;
    QString windowId;
    // Set by the driver or by DropFile; empty means that no step failed.
    QString failure;
};

QTEST_MAIN(InspectorWindowTest)
#include "InspectorWindowTest.moc"
