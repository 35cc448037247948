// The decimal separator comes from the user's locale as the program starts, and the windows
// read and write with it.

#include "DecimalSeparator.h"
#include "ProgramWindows.h"
#include "Reporting.h"
#include "WindowTesting.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace vexmar;

// Real windows are driven under a German locale. One slot reads the separator directly, and the
// other two make their own windows and click in them.
class DecimalSeparatorTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        SetTitle(QStringLiteral("Vexmar"));
        // The first slot reads the separator before any window is made, so it has to be current by
        // now.
        RefreshDecimalSeparator();
    }

    void germanLocaleGivesTheComma() { QCOMPARE(CurrentDecimalSeparator(), ','); }

    void steppingReadsAndWritesTheComma() {
        ProgramWindows windows;
        QVERIFY(QTest::qWaitForWindowActive(&windows.main));
        windows.SetLba(QStringLiteral("1,5"));
        QToolButton* up = windows.Arrow(QStringLiteral("Step LBA up"));
        QVERIFY(up != nullptr);
        // From 1,5 one step up gives 2,5. The empty text checked next shows that no error box came
        // up on the way.
        const SeenModal seen = CatchModal([&] { QTest::mouseClick(up, Qt::LeftButton); });
        QCOMPARE(seen.text, QString());
        QCOMPARE(windows.Lba(), QStringLiteral("2,5"));
    }

    void fullStopIsNoLongerTheSeparator() {
        ProgramWindows windows;
        QVERIFY(QTest::qWaitForWindowActive(&windows.main));
        windows.SetLba(QStringLiteral("9.5"));
        const SeenModal seen = CatchModal([&] {
            QTest::mouseClick(windows.main.findChild<QPushButton*>(QStringLiteral("LBA2CHS")),
                              Qt::LeftButton);
        });
        QCOMPARE(seen.text, QStringLiteral("'9.5' is not a valid floating point value."));
    }
};

// QTEST_MAIN would make the application itself, so main is written out to set the locale first.
// LC_ALL outranks LC_NUMERIC and LANG, so the machine's own settings do not matter.
int main(int argc, char* argv[]) {
    // Qt reads the locale from the environment once, as the application starts.
    qputenv("LC_ALL", "de_DE.UTF-8");
    QApplication application(argc, argv);
    DecimalSeparatorTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "DecimalSeparatorTest.moc"
