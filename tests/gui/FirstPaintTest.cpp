// Work held back from a window's making until just before its first paint: it runs once, with
// the window on the screen, and nothing of the window is painted before it.

#include "BeforeFirstPaint.h"

#include <QWindow>
#include <QtTest>

namespace {

// A control that counts how often it has been painted.
class CountedPaints : public QWidget {
public:
    using QWidget::QWidget;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

struct Window {
    QWidget window;
    CountedPaints* control = new CountedPaints(&window);
    int runs = 0;
    int paintsBeforeRun = -1;
    bool exposedAtRun = false;

    Window() {
        window.resize(200, 100);
        control->setGeometry(10, 10, 50, 20);
        RunBeforeFirstPaint(window, [this] {
            ++runs;
            paintsBeforeRun = control->paints;
            exposedAtRun = window.windowHandle()->isExposed();
            // What the work moves is painted where it was moved to.
            control->move(100, 50);
        });
    }
};

} // namespace

class FirstPaintTest : public QObject {
    Q_OBJECT

private slots:
    void runsOnceOnTheScreenBeforeAnyPaint() {
        Window shown;
        QCOMPARE(shown.runs, 0);
        shown.window.show();
        QCOMPARE(shown.runs, 0);
        QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
        QTRY_VERIFY(shown.control->paints > 0);
        QCOMPARE(shown.runs, 1);
        QCOMPARE(shown.paintsBeforeRun, 0);
        QVERIFY(shown.exposedAtRun);
        QCOMPARE(shown.control->pos(), QPoint(100, 50));

        shown.window.hide();
        shown.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
        QCOMPARE(shown.runs, 1);
    }

    void neverRunsForAWindowNeverShown() {
        Window hidden;
        QTest::qWait(50);
        QCOMPARE(hidden.runs, 0);
    }
};

QTEST_MAIN(FirstPaintTest)
#include "FirstPaintTest.moc"
