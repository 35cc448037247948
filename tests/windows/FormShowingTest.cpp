// The last step of a form window's layout: the fitting that its size does not depend on runs
// once, when the window is first shown, and before anything of it is painted.

#include "FormLayout.h"

#include <QWindow>
#include <QtTest>

using namespace vexmar;

namespace {

// A control that counts how often it has been painted.
class CountedPaints : public QWidget {
public:
    using QWidget::QWidget;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

// The least a form description makes: one control.
struct OneControlForm {
    CountedPaints* control = nullptr;
    void setupUi(QWidget* window) {
        window->resize(200, 100);
        control = new CountedPaints(window);
        control->setObjectName(QStringLiteral("control"));
        control->setGeometry(10, 10, 50, 20);
    }
};

class Window : public FormWindow<QWidget> {
public:
    explicit Window(FirstLayout when)
        : FormWindow(nullptr) {
        SetUpForm(form, when);
    }

    OneControlForm form;
    int fittings = 0;
    int paintsBeforeFitting = -1;
    bool shownAtFitting = false;

private:
    void FitShownTexts() override {
        ++fittings;
        paintsBeforeFitting = form.control->paints;
        shownAtFitting = windowHandle() != nullptr && windowHandle()->isVisible();
        // What the fitting moves is painted where it was moved to.
        form.control->move(100, 50);
    }
};

} // namespace

class FormShowingTest : public QObject {
    Q_OBJECT

private slots:
    void fitsOnceWhenFirstShownBeforeAnyPaint_data() {
        QTest::addColumn<FirstLayout>("when");
        QTest::newRow("laid out as made") << FirstLayout::AsMade;
        QTest::newRow("laid out at its first showing") << FirstLayout::AtFirstShowing;
    }
    void fitsOnceWhenFirstShownBeforeAnyPaint() {
        QFETCH(FirstLayout, when);
        Window window(when);
        QCOMPARE(window.fittings, 0);
        window.show();
        QCOMPARE(window.fittings, 1);
        QCOMPARE(window.paintsBeforeFitting, 0);
        QVERIFY(window.shownAtFitting);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(window.form.control->paints > 0);
        QCOMPARE(window.form.control->pos(), QPoint(100, 50));

        window.hide();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.fittings, 1);
    }

    void neverFitsAWindowNeverShown() {
        Window window(FirstLayout::AsMade);
        QTest::qWait(50);
        QCOMPARE(window.fittings, 0);
    }
};

QTEST_MAIN(FormShowingTest)
#include "FormShowingTest.moc"
