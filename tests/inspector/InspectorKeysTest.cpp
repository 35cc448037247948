// Keys and focus in the real window, driven by real X input: after a file opens, Page Down and a
// wheel turned over the geometry leave the geometry alone; a geometry chosen in its own box is
// said to be chosen here; the window's keys work from a spin box; and F8, Shift+F8 and the
// problems-only view find the problems of a table.
#include "HeaderPane.h"
#include "InspectionModel.h"
#include "MainWindow.h"
#include "TestImages.h"
#include "XDriving.h"

#include <QApplication>
#include <QLabel>
#include <QProcess>
#include <QSpinBox>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

using namespace vexmar::inspector;
using namespace vexmar::inspector::testing;

// Sends real key presses and wheel turns to the window through Xdo, from a function handed to
// Drive, and reads widgets there through OnWindowThread or WaitOnWindow. STEP notes the first step
// that fails in the shared failure text and returns from that function, so later keys aren't sent
// to a window in the wrong state. The test checks the text once Drive is done. Each test starts
// from a new image with one wrong byte and a new window already showing its table.
#define STEP(condition, what)                                                                      \
    if (!(condition)) {                                                                            \
        failure = what;                                                                            \
        return;                                                                                    \
    }

class InspectorKeysTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init() {
        QVERIFY(folder.isValid());
        image = SfdiskImage(folder.path(), "disk.img", 100, kFourPartitions);
        // Changed before the bytes are kept and before the window reads them, so that broken holds
        // what the window saw and what an undo must bring back.
        PutBytes(image, 449, "\x22");
        broken = ReadAll(image);
        window = std::make_unique<MainWindow>(image);
        window->resize(1000, 600);
        window->ShowWithFirstTable(5000);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // The window is named to Xdo by its X id, written as a decimal number.
        windowId = QString::number(window->winId());
        // The test object is shared by all the tests, so a failure left from the last one would
        // fail this one too.
        failure.clear();
    }

    // The window goes before the next init writes the image again under the same name.
    void cleanup() { window.reset(); }

    void PageDownAndTheWheelLeaveTheGeometryAlone() {
        QSpinBox* heads = window->Header()->HeadsBox();
        Drive([&] {
            // Keys go to whichever window is active, so the step waits for the activation before
            // sending one.
            STEP(Xdo({"windowactivate", "--sync", windowId}), "the window was not activated");
            STEP(WaitOnWindow([&] { return window->Table()->hasFocus(); }),
                 "the table has no focus after opening");
            // The changed byte is in the first partition's entry, so the first problem is in row
            // 0.
            STEP(OnWindowThread([&] { return window->Table()->currentIndex(); }) ==
                     window->Model()->index(0, FirstVerdictColumn),
                 "the first problem is not the current cell");
            // Next is X's name for the Page Down key.
            Xdo({"key", "Next", "Next"});
            // The spin box's centre is worked out in the window's own coordinates, as the move
            // below expects. Qt's units equal X pixels at a scale of 1, which this relies on.
            const QPoint over =
                OnWindowThread([&] { return heads->mapTo(window.get(), heads->rect().center()); });
            Xdo({"mousemove", "--window", windowId, QString::number(over.x()),
                 QString::number(over.y())});
            for (int notch = 0; notch < 3; ++notch) {
                // Button 5 is one notch of the wheel downwards.
                Xdo({"click", "5"});
            }
            // There is no change to wait for when nothing should happen, so a fixed pause gives
            // the window time to handle the keys and the wheel wrongly.
            QThread::msleep(300);
            STEP(OnWindowThread([&] { return heads->value(); }) == 255, "the heads changed");
            // The value alone wouldn't show a geometry that was chosen with the same 255 heads.
            STEP(OnWindowThread([&] { return !window->TheDocument().ChosenGeometry(); }),
                 "a geometry was chosen");
            // From its own focus the box does change, and the header says where it came from.
            Xdo({"key", "ctrl+g", "Down"});
            STEP(WaitOnWindow([&] { return heads->value() == 254; }), "Down in Heads did nothing");
            STEP(WaitOnWindow([&] {
                     return HeaderText().contains("254 heads, 63 sectors per "
                                                  "track (chosen here)");
                 }),
                 "the header does not say the geometry was chosen here");
        });
        QVERIFY2(failure.isEmpty(), qPrintable(failure + " in " + HeaderText()));
    }

    void TheWindowsKeysWorkFromASpinBox() {
        const QString backup = folder.filePath("repair.backup");
        // Repaired through the document and not by the menu, so that there is something to undo
        // without a dialog first.
        window->TheDocument().Repair(window->TheDocument().Plan(), backup);
        QVERIFY(window->TheDocument().CanUndo());
        Drive([&] {
            STEP(Xdo({"windowactivate", "--sync", windowId}), "the window was not activated");
            Xdo({"key", "ctrl+g"});
            STEP(WaitOnWindow([&] { return window->Header()->HeadsBox()->hasFocus(); }),
                 "Ctrl+G did not reach Heads");
            Xdo({"key", "ctrl+e"});
            STEP(WaitOnWindow([&] { return window->Details()->hasFocus(); }),
                 "Ctrl+E from Heads did not reach the details");
            // The focus goes back to Heads first: its line edit has an undo of its own on Ctrl+Z,
            // and the window's has to win over it.
            Xdo({"key", "ctrl+g", "ctrl+z"});
            STEP(WaitOnWindow([] { return ModalTitle() == "Undo Repair"; }),
                 "Ctrl+Z from Heads asked nothing");
            WaitOnWindow(
                [] { return QApplication::activeWindow() == QApplication::activeModalWidget(); });
            // Alt+U presses the button that confirms, by its marked letter; the next title shows
            // that the undo was carried out.
            Xdo({"key", "alt+u"});
            STEP(WaitOnWindow([] { return ModalTitle() == "Repair Undone"; }),
                 "Ctrl+Z from Heads undid nothing");
            // A key sent before the box is active goes to the window under it.
            WaitOnWindow(
                [] { return QApplication::activeWindow() == QApplication::activeModalWidget(); });
            Xdo({"key", "Return"});
            STEP(WaitOnWindow([] { return ModalTitle().isEmpty(); }), "the message stays");
        });
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        // The whole file is compared with its bytes before the repair, wrong field included, not
        // with the image as sfdisk made it.
        QVERIFY(ReadAll(image) == broken);
        QCOMPARE(window->Header()->HeadsBox()->value(), 255);
    }

    void TheProblemsAreFoundByTheirKeys() {
        // Partition 1's first field and the last partition's boot record are wrong.
        const QString path = SfdiskImage(folder.path(), "two.img", 64,
                                         "label: dos\n2048,20000,83\n,20000,83\n,,c\n");
        PutBytes(path, 449, "\x22");
        // The third partition starts at sector 43008: 2048 + 20000 = 22048 is rounded up to 22528,
        // and 22528 + 20000 = 42528 to 43008, both multiples of 2048. The boot record is told of
        // 4096 hidden sectors instead, which is its one problem, while 255/63 agrees with the
        // geometry.
        QVERIFY(QProcess::execute("mkfs.fat",
                                  {"--offset", "43008", "-h", "4096", "-g", "255/63", path}) == 0);
        window->OpenPath(path);
        QTRY_VERIFY(window->windowTitle().startsWith(path));
        QTableView* table = window->Table();
        const auto at = [&] {
            return std::pair(table->currentIndex().row(), table->currentIndex().column());
        };
        // The column is turned into an int so that both pairs have the same type.
        QCOMPARE(at(), std::pair(0, int{FirstVerdictColumn}));
        QVERIFY2(StatusText().contains("1 wrong CHS field, 1 boot record problem in 3 rows"),
                 qPrintable(StatusText()));
        Drive([&] {
            STEP(Xdo({"windowactivate", "--sync", windowId}), "the window was not activated");
            // Row 1 is consistent and is passed over: the next problem after row 0 is the boot
            // record in row 2.
            Xdo({"key", "F8"});
            STEP(WaitOnWindow([&] { return at() == std::pair(2, int{BootRecordColumn}); }),
                 "F8 did not reach the boot record");
            Xdo({"key", "F8"});
            STEP(WaitOnWindow([&] { return at() == std::pair(0, int{FirstVerdictColumn}); }),
                 "F8 did not go round to the first problem");
            // Going back from the first problem wraps round to the last, in row 2.
            Xdo({"key", "shift+F8"});
            STEP(WaitOnWindow([&] { return at().first == 2; }), "Shift+F8 did not go back");
            Xdo({"key", "ctrl+shift+p"});
            STEP(WaitOnWindow([&] { return table->isRowHidden(1); }),
                 "the problems-only view shows a consistent row");
            STEP(!OnWindowThread([&] { return table->isRowHidden(0) || table->isRowHidden(2); }),
                 "the problems-only view hides a problem");
        });
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QVERIFY2(StatusText().contains("the problems only: 2 shown"), qPrintable(StatusText()));
        // Sorted by the start, from the end; the number's heading gives the table's order back.
        table->sortByColumn(StartColumn, Qt::DescendingOrder);
        // Partition 3 has the highest start, so the descending order puts it in row 0.
        QCOMPARE(window->Model()->EntryAt(0)->number, 3);
        // Turning three rows round leaves partition 2 in the middle, so row 1 is still the one to
        // hide, and row 2 now shows partition 1 with its wrong field.
        QVERIFY(table->isRowHidden(1) && !table->isRowHidden(2));
        table->sortByColumn(NumberColumn, Qt::AscendingOrder);
        QCOMPARE(window->Model()->EntryAt(0)->number, 1);
    }

private:
    // Called from the driving function as well as after it, so the labels are read on the window's
    // thread.
    QString HeaderText() const {
        return OnWindowThread([&] {
            QString text;
            for (const QLabel* label : window->Header()->findChildren<QLabel*>()) {
                text += label->text() + "\n";
            }
            return text;
        });
    }

    // Reads the labels directly, so it is for the test's own thread and not for the function given
    // to Drive.
    QString StatusText() const {
        QString text;
        for (const QLabel* label : window->statusBar()->findChildren<QLabel*>()) {
            text += label->text() + "\n";
        }
        return text;
    }

    QTemporaryDir folder;
    QString image;
    QByteArray broken;
    std::unique_ptr<MainWindow> window;
    QString windowId;
    // Empty as long as no step has failed.
    QString failure;
};

QTEST_MAIN(InspectorKeysTest)
#include "InspectorKeysTest.moc"
