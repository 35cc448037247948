// The window as a user who may not write the file, run by read-only.sh as nobody on the files it
// made: Repair is not offered, the reason is in the status line and Ctrl+Shift+R asks nothing; and
// a file the user may write in a folder the user may not takes its backup in the program's data
// folder, as the confirmation says.
#include "InspectionModel.h"
#include "MainWindow.h"
#include "TestImages.h"
#include "XDriving.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QStandardPaths>
#include <QTest>

using namespace vexmar::inspector;
using namespace vexmar::inspector::testing;

// Needed for the WriteAccess column of the data table.
Q_DECLARE_METATYPE(vexmar::inspector::WriteAccess)

class InspectorReadOnlyTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        // The script hands over its folder in this variable. Without it the tests are skipped, and
        // cleanup then resets a pointer that is already null.
        folder = qEnvironmentVariable("VEXMAR_READ_ONLY_FOLDER");
        if (folder.isEmpty()) {
            QSKIP("read-only.sh makes the files and runs this test as nobody");
        }
        // A new window for each row, so that no file or access state is carried over from the row
        // before.
        window = std::make_unique<MainWindow>();
        window->resize(1000, 600);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    void cleanup() { window.reset(); }

    void RepairIsNotOfferedWhereItCannotWrite_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<WriteAccess>("access");
        QTest::addColumn<QString>("reason");
        QTest::newRow("another user's") << "theirs.img" << WriteAccess::NoPermission
                                        << "You may read this file but not write it";
        QTest::newRow("read-only")
            << "locked.img" << WriteAccess::ReadOnlyFile << "The file is read-only";
    }

    void RepairIsNotOfferedWhereItCannotWrite() {
        QFETCH(QString, name);
        QFETCH(WriteAccess, access);
        QFETCH(QString, reason);
        const QString path = folder + "/" + name;
        // Kept to show at the end that the keys changed nothing in the file.
        const QByteArray before = ReadAll(path);
        QVERIFY(OpenAndWait(path));
        QCOMPARE(window->TheDocument().Access(), access);
        // The three actions that write. The texts must equal the actions' own, ampersands
        // included, because Action compares them whole.
        for (const char* text : {"&Repair...", "&Undo Repair", "Restore from &Backup..."}) {
            const QAction* action = Action(text);
            QVERIFY2(action != nullptr && !action->isEnabled(), text);
            QVERIFY2(action->statusTip().startsWith(reason), qPrintable(action->statusTip()));
        }
        QVERIFY2(AccessText().startsWith(reason), qPrintable(AccessText()));
        // QVERIFY leaves just the function it stands in, which inside the lambda would be the
        // lambda. The finding is kept here and checked after Drive.
        QString failure;
        Drive([&] {
            // --sync waits until the window is active, so the keys that follow reach it.
            Xdo({"windowactivate", "--sync", QString::number(window->winId())});
            Xdo({"key", "ctrl+shift+r"});
            // Running out of time is the good outcome here: no box may appear within 1.5 seconds.
            if (WaitOnWindow([] { return !ModalTitle().isEmpty(); }, 1500)) {
                failure = "Ctrl+Shift+R opened " + ModalTitle() + ": " + ModalText();
            }
        });
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QVERIFY(ReadAll(path) == before);
    }

    void ABackupGoesToTheDataFolderWhenTheImagesMayNotTakeIt() {
        const QString path = folder + "/shared/disk.img";
        QVERIFY(OpenAndWait(path));
        QCOMPARE(window->TheDocument().Access(), WriteAccess::Writable);
        QVERIFY(Action("&Repair...")->isEnabled());
        // Empty means that the label exists but is hidden or has no text; a label that is not
        // found gives "no label" and fails.
        QVERIFY(AccessText().isEmpty());
        const QString data = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
        QString failure;
        Drive([&] {
            Xdo({"windowactivate", "--sync", QString::number(window->winId())});
            Xdo({"key", "ctrl+shift+r"});
            // The boxes come one after the other, and each key is sent after the wait for the box
            // it is meant for.
            if (!WaitOnWindow([] { return ModalTitle() == "Repair"; })) {
                failure = "Ctrl+Shift+R asked nothing";
            } else if (!ModalText().contains(data + "/backups/vexmar-inspect-disk.img-")) {
                failure = "the backup does not go to the data folder: " + ModalText();
            } else {
                Xdo({"key", "alt+r"});
                if (!WaitOnWindow([] { return ModalTitle() == "Repaired"; })) {
                    failure = "no repair was told: " + ModalTitle() + ": " + ModalText();
                }
                Xdo({"key", "Return"});
            }
        });
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        // All backups in the folder are counted, so the data folder must hold none before the run.
        QCOMPARE(QDir(data + "/backups").entryList({"*.backup"}).size(), 1);
        // The repaired first tuple 0/32/33: head 0x20, sector 0x21, cylinder 0. The length is
        // given because the zero byte would otherwise end the literal.
        QCOMPARE(ReadAll(path).mid(447, 3), QByteArray("\x20\x21\x00", 3));
        QVERIFY(QDir(folder + "/shared").entryList({"*.backup"}).isEmpty());
    }

private:
    bool OpenAndWait(const QString& path) {
        // The reading goes on after OpenPath returns, so events are run for up to 10 seconds until
        // it has ended, the path is this one and rows are shown. An image without partitions would
        // never satisfy this.
        window->OpenPath(path);
        return QTest::qWaitFor(
            [&] {
                return !window->TheDocument().IsReading() && window->TheDocument().Path() == path &&
                       window->Model()->rowCount() > 0;
            },
            10000);
    }

    // Returns the first action with exactly this text, or null; callers check for null where the
    // action might be missing.
    QAction* Action(const QString& text) const {
        for (QAction* action : window->findChildren<QAction*>()) {
            if (action->text() == text) {
                return action;
            }
        }
        return nullptr;
    }

    // A label that is not found gives a text of its own, so that it cannot be taken for a hidden
    // one, which gives an empty string.
    QString AccessText() const {
        for (const QLabel* label : window->findChildren<QLabel*>()) {
            if (label->accessibleName() == "Write access") {
                return label->isVisible() ? label->text() : QString();
            }
        }
        return "no label";
    }

    QString folder;
    std::unique_ptr<MainWindow> window;
};

QTEST_MAIN(InspectorReadOnlyTest)
#include "InspectorReadOnlyTest.moc"
