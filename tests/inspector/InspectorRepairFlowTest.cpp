// The repair flow's questions on the real window, driven by real X input: a file changed behind
// the window's back is read again before any plan is shown, Restore from Backup takes a backup
// chosen in a file dialog and refuses one of another file, and Help opens the manual, which
// lists the window's keys, and the About box with the version and the licence.
#include "InspectionModel.h"
#include "MainWindow.h"
#include "TestImages.h"
#include "XDriving.h"

#include <QApplication>
#include <QDir>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace vexmar::inspector;
using namespace vexmar::inspector::testing;

namespace {

// For use inside the lambdas given to Drive: it notes the first failure with the box then open and
// returns. It leaves the innermost lambda alone, so a caller of a lambda that uses it must look at
// failure before going on.
#define STEP(condition, what)                                                                      \
    if (!(condition)) {                                                                            \
        failure = QString(what) + " (modal '" + ModalTitle() + "': " + ModalText() + ")";          \
        return;                                                                                    \
    }

} // namespace

class InspectorRepairFlowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // Sends the standard paths to Qt's test locations, away from the user's own data.
        QStandardPaths::setTestModeEnabled(true);
        // The About box is expected to show this version.
        QApplication::setApplicationVersion(QStringLiteral(VEXMAR_VERSION));
    }

    void init() {
        QVERIFY(folder.isValid());
        image = SfdiskImage(folder.path(), "disk.img", 100, kFourPartitions);
        PutBytes(image, 449, "\x22");
        // The damaged bytes, which a restore has to bring back exactly.
        broken = ReadAll(image);
        window = std::make_unique<MainWindow>();
        window->resize(1000, 600);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        windowId = QString::number(window->winId());
        // The member outlives a test function, so an old failure would be reported again.
        failure.clear();
    }

    void cleanup() { window.reset(); }

    void AFileChangedBehindItsBackIsReadAgainFirst() {
        QVERIFY(OpenAndWait(image));
        // Must come after the window has read the file. Byte 448 goes from 0x21 to 0x22, sector 33
        // to 34, and the window still holds the old tuple.
        PutBytes(image, 448, "\x22"); // another program, after the window read it
        const QByteArray changed = ReadAll(image);
        Drive([&] {
            STEP(Xdo({"windowactivate", "--sync", windowId}), "the window was not activated");
            Xdo({"key", "ctrl+shift+r"});
            STEP(WaitOnWindow([] { return ModalTitle() == "File Changed"; }),
                 "the change was not noticed before the plan");
            STEP(ModalText().contains(image + " has changed since the window read it"),
                 "the box does not say what changed");
            Xdo({"key", "alt+a"});
            // stored[1] is byte 448, so this waits for both the box to close and the new byte to
            // be in the view.
            STEP(WaitOnWindow([&] {
                     return ModalTitle().isEmpty() &&
                            window->TheDocument().View().entries[0].first.stored[1] == 0x22;
                 }),
                 "Read Again did not show what the file holds now");
        });
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        // Neither the question nor reading again may write to the image or leave a backup.
        QVERIFY(ReadAll(image) == changed);
        QCOMPARE(QDir(folder.path()).entryList({"*.backup"}).size(), 0);
    }

    void RestoreFromBackupTakesAChosenBackupOfThisFile() {
        // A backup of an earlier session, and one of another disk, of another size.
        const QString backup = RepairedBackup(image);
        const QString other = SfdiskImage(folder.path(), "other.img", 50, kFourPartitions);
        PutBytes(other, 449, "\x22");
        const QString otherBackup = RepairedBackup(other);
        // Taken after RepairedBackup has repaired the image; a refused restore must leave these
        // bytes.
        const QByteArray repaired = ReadAll(image);
        QVERIFY(OpenAndWait(image));
        // The repair was made by another document, so this window has nothing to undo, and the
        // backup can be reached through the file dialog alone.
        QVERIFY(!window->TheDocument().CanUndo());
        // Goes from the menu through the file dialog to the confirmed question. A STEP that fails
        // in here returns to the caller, which checks failure after each call.
        const auto chooseAndConfirm = [&](const QString& chosen) {
            OpenMenuItem("alt+r", "b");
            STEP(WaitOnWindow([] { return ModalTitle() == "Choose a Backup"; }),
                 "no backup was asked for");
            STEP(EnterInDialog(chosen), "the file dialog took no backup");
            STEP(WaitOnWindow([] { return ModalTitle() == "Restore from Backup"; }),
                 "the restore did not ask first");
            STEP(ModalText().contains("1 sector in " + image + ", as the backup " + chosen),
                 "the question does not say what is put back");
            Xdo({"key", "alt+r"});
        };
        Drive([&] {
            STEP(Xdo({"windowactivate", "--sync", windowId}), "the window was not activated");
            // The wrong backup goes first, while the image is still repaired. It passes the
            // question like a right one and is refused after the confirmation.
            chooseAndConfirm(otherBackup);
            if (!failure.isEmpty()) {
                return;
            }
            STEP(WaitOnWindow([] { return ModalTitle() == "Vexmar Inspector"; }),
                 "another disk's backup was not refused");
            STEP(ReadAll(image) == repaired, "another disk's backup wrote");
            Xdo({"key", "Return"});
            // The box must be gone before the menu keys are sent again, or they would go to the
            // box.
            STEP(WaitOnWindow([] { return ModalTitle().isEmpty(); }), "the error stays");
            chooseAndConfirm(backup);
            if (!failure.isEmpty()) {
                return;
            }
            STEP(WaitOnWindow([] { return ModalTitle() == "Restored"; }), "no restore was told");
            STEP(ReadAll(image) == broken, "the restore did not give the old bytes back");
            Xdo({"key", "Return"});
            // The file is right already; this waits for the window to read it again and show the
            // first field as wrong.
            STEP(WaitOnWindow([&] { return ModalTitle().isEmpty() && MismatchShown(); }),
                 "the window does not show the restored table");
        });
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }

    void HelpHasTheManualWithItsKeysAndTheLicence() {
        // No image is opened first, so Help has to work in an empty window.
        Drive([&] {
            STEP(Xdo({"windowactivate", "--sync", windowId}), "the window was not activated");
            OpenMenuItem("alt+h", "a");
            STEP(WaitOnWindow([] { return ModalTitle() == "About Vexmar Inspector"; }),
                 "Help > About opened nothing");
            STEP(ModalText().contains("vexmar-inspector " VEXMAR_VERSION), "no version");
            STEP(ModalText().contains("MIT License") &&
                     ModalText().contains("Permission is hereby granted"),
                 "the licence is not shown");
            Xdo({"key", "Return"});
            STEP(WaitOnWindow([] { return ModalTitle().isEmpty(); }), "About stays");
            Xdo({"key", "F1"});
            STEP(WaitOnWindow([] { return ModalTitle() == "Vexmar Inspector Manual"; }),
                 "F1 opened no manual");
            // Each key beside its menu and action, in the cells of one row.
            for (const char* key :
                 {R"(Ctrl\+Shift\+R\s+Repair > Repair\.\.\.)", R"(Ctrl\+Z\s+Repair > Undo Repair)",
                  R"(F1\s+Help > Manual)", R"(Ctrl\+O\s+File > Open Image\.\.\.)"}) {
                // The patterns are raw strings, with the plus and the dots escaped. \s+ spans
                // whatever white space separates the cells of a row in the box's text.
                STEP(ModalText().contains(QRegularExpression(key)),
                     QString("the manual lists no ") + key);
            }
            STEP(ModalText().contains("Restore from Backup"), "the manual omits the restore");
            Xdo({"key", "Escape"});
            STEP(WaitOnWindow([] { return ModalTitle().isEmpty(); }), "Escape left the manual");
        });
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }

private:
    void OpenMenuItem(const QString& menuKey, const QString& itemKey) {
        Xdo({"windowactivate", "--sync", windowId});
        Xdo({"key", menuKey});
        // The item's key would be lost if it came before the menu is open. A menu that does not
        // open within 3 seconds shows up as a missing box in the caller's next step.
        WaitOnWindow([] { return QApplication::activePopupWidget() != nullptr; }, 3000);
        Xdo({"key", itemKey});
    }

    bool OpenAndWait(const QString& path) {
        window->OpenPath(path);
        return QTest::qWaitFor(
            [&] {
                return !window->TheDocument().IsReading() && window->TheDocument().Path() == path &&
                       window->Model()->rowCount() > 0;
            },
            10000);
    }

    bool MismatchShown() const {
        // EntryAt may give null, which counts as not shown, so the wait goes on.
        const EntryView* entry = window->Model()->EntryAt(0);
        return entry != nullptr && entry->first.IsWrong();
    }

    // Repairs path through a document of its own, as another session would; returns the backup.
    QString RepairedBackup(const QString& path) {
        // A document apart from the window's, so the window does not learn of this repair.
        Document document;
        if (!Load(document, path)) {
            return {};
        }
        // Asked for once and kept, so that the path returned is the one the repair was given.
        const QString backup = document.DefaultBackupPath();
        document.Repair(document.Plan(), backup);
        return backup;
    }

    QTemporaryDir folder;
    QString image;
    QByteArray broken;
    // Declared after the folder and so destroyed before it, should cleanup not have reset it.
    std::unique_ptr<MainWindow> window;
    QString windowId;
    QString failure;
};

QTEST_MAIN(InspectorRepairFlowTest)
#include "InspectorRepairFlowTest.moc"
