// Where the windows open on a screen too small for the designed places: run by CTest at a scale
// factor of 2, where the 1280 × 1024 screen of the window tests is 640 × 512 pixels to Qt.

#include "ProgramWindows.h"
#include "WindowTesting.h"

#include <QScreen>
#include <QtTest>
#include <memory>

class WindowPlacementTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        windows = std::make_unique<ProgramWindows>();
        QVERIFY(QTest::qWaitForWindowExposed(&windows->main));
    }
    void cleanup() { windows.reset(); }

    // Moved up until its bottom is the screen's, or, where even that cannot show it whole, to
    // the top, so that its title bar can be reached; never sideways.
    void helpWindowOpensOnTheScreenMovedOnlyAsFarAsNeeded() {
        const QRect available = windows->main.screen()->availableGeometry();
        windows->help.ShowInFront();
        QVERIFY(QTest::qWaitForWindowExposed(&windows->help));
        QTRY_VERIFY(windows->help.frameGeometry() != windows->help.geometry());
        const int frameHeight = windows->help.frameGeometry().height();
        QVERIFY2(80 + frameHeight > available.bottom() + 1,
                 "the help window fits at its designed place; this run shows nothing");
        const int top = std::max(available.top(), available.bottom() + 1 - frameHeight);
        QTRY_COMPARE(windows->help.frameGeometry().topLeft(), QPoint(64, top));
        QTest::qWait(100);
        QCOMPARE(windows->help.frameGeometry().topLeft(), QPoint(64, top));
    }

    void windowsThatFitKeepTheirDesignedPlaces() {
        QTRY_COMPARE(windows->main.frameGeometry().topLeft(), QPoint(344, 212));
        QVERIFY(
            windows->main.screen()->availableGeometry().contains(windows->main.frameGeometry()));
        bool placed = false;
        HandleModal([&] { windows->main.ModifyLbaRequested(); },
                    [&](QWidget& dialog) {
                        placed = WaitUntil(
                            [&] { return dialog.frameGeometry() == QRect(344, 80, 202, 130); });
                        dialog.close();
                    });
        QVERIFY(placed);
    }

    // Only the first opening is placed: later ones keep what the user did, even off the screen.
    void dialogReopensWhereItWasLeft() {
        const QRect available = windows->main.screen()->availableGeometry();
        const QPoint partlyOff(available.right() - 100, available.bottom() - 60);
        HandleModal([&] { windows->main.ModifyLbaRequested(); },
                    [&](QWidget& dialog) {
                        WaitUntil(
                            [&] { return dialog.frameGeometry() == QRect(344, 80, 202, 130); });
                        // As a user would, once the dialog has opened.
                        QTest::qWait(100);
                        dialog.move(partlyOff);
                        WaitUntil([&] { return dialog.frameGeometry().topLeft() == partlyOff; });
                        dialog.close();
                    });
        QPoint reopened;
        HandleModal([&] { windows->main.ModifyLbaRequested(); },
                    [&](QWidget& dialog) {
                        WaitUntil([&] { return dialog.frameGeometry().topLeft() == partlyOff; });
                        QTest::qWait(100);
                        reopened = dialog.frameGeometry().topLeft();
                        dialog.close();
                    });
        QCOMPARE(reopened, partlyOff);
    }

private:
    std::unique_ptr<ProgramWindows> windows;
};

QTEST_MAIN(WindowPlacementTest)
#include "WindowPlacementTest.moc"
