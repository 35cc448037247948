// The real program, started as a user would start it.

#include "DesktopDriving.h"
#include "WindowManager.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The visible dialog windows with exactly this title.
qsizetype DialogsTitled(const QString& title) {
    qsizetype dialogs = 0;
    for (const WId window : VisibleWindowsTitled(title)) {
        dialogs += WindowManagerAtoms(window, QStringLiteral("_NET_WM_WINDOW_TYPE"))
                       .contains(QLatin1String("_NET_WM_WINDOW_TYPE_DIALOG"));
    }
    return dialogs;
}

} // namespace

class ProgramTest : public QObject {
    Q_OBJECT

private slots:
    void startsKeptAboveTitlesItsBoxesAndClosesWithZero_data() {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("title");
        QTest::newRow("lower-case name") << "vexmar"
                                         << "vexmar";
        QTest::newRow("upper-case name with extension") << "VEXMAR.EXE"
                                                        << "Vexmar";
    }
    void startsKeptAboveTitlesItsBoxesAndClosesWithZero() {
        QFETCH(QString, fileName);
        QFETCH(QString, title);
        QTemporaryDir directory;
        const QString copy = directory.filePath(fileName);
        QVERIFY(QFile::copy(QStringLiteral(VEXMAR_EXECUTABLE), copy));
        QVERIFY(QFile::setPermissions(copy, QFile::ReadOwner | QFile::ExeOwner));

        QProcess program;
        program.start(copy, {});
        QVERIFY(program.waitForStarted());
        // Generous: the first start on a freshly installed machine, beside other window tests,
        // has been seen to take more than ten seconds to map its window.
        QTRY_COMPARE_WITH_TIMEOUT(VisibleWindowsTitled(QStringLiteral("Vexmar")).size(), 1, 30000);
        const WId mainWindow = VisibleWindowsTitled(QStringLiteral("Vexmar")).front();
        QTRY_VERIFY(KeptAbove(mainWindow));

        // The cylinder has the focus with its text selected: a negative cylinder, then Space on
        // "CHS to LBA", brings up the message box.
        QVERIFY(ActivateOnDesktop(mainWindow));
        QVERIFY(PressOnDesktop({QStringLiteral("minus"), QStringLiteral("1"), QStringLiteral("Tab"),
                                QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("Tab"),
                                QStringLiteral("space")}));
        QTRY_COMPARE_WITH_TIMEOUT(DialogsTitled(title), 1, 10000);
        QTRY_VERIFY(!KeptAbove(mainWindow));
        QVERIFY(PressOnDesktop({QStringLiteral("Return")}));
        QTRY_VERIFY(KeptAbove(mainWindow));

        QVERIFY(CloseOnDesktop(mainWindow));
        QVERIFY(program.waitForFinished(10000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
    }

    // Each way a start can fail before a window is seen: the one line must name what is missing,
    // not a consequence of it.
    void failedStartNamesItsCauseInOneLineAndExitsWithOne_data() {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("cause");
        QTest::newRow("no display set") << "xcb"
                                        << ""
                                        << "no display to open (DISPLAY is not set)";
        QTest::newRow("display that does not exist") << "xcb"
                                                     << ":4321"
                                                     << "the display \":4321\" cannot be opened";
        QTest::newRow("platform plugin that does not exist")
            << "bogus"
            << ":4321"
            << "the display platform \"bogus\" is not installed (installed: ";
        QTest::newRow("Wayland without a compositor")
            << "wayland"
            << ":4321"
            << "no Wayland compositor to connect to (WAYLAND_DISPLAY is not set)";
        QTest::newRow("framebuffer that does not exist")
            << "linuxfb:fb=%1/fb0"
            << ""
            << "the display platform \"linuxfb\" has no screen: Failed to open framebuffer "
               "%1/fb0 (No such file or directory)";
        QTest::newRow("each of several platforms")
            << "wayland;xcb"
            << ""
            << "no Wayland compositor to connect to (WAYLAND_DISPLAY is not set); no display to "
               "open (DISPLAY is not set)";
    }
    void failedStartNamesItsCauseInOneLineAndExitsWithOne() {
        QFETCH(QString, platform);
        QFETCH(QString, display);
        QFETCH(QString, cause);
        // An empty runtime folder: no compositor of the desktop this runs on can be reached.
        QTemporaryDir runtime;
        platform = platform.arg(runtime.path());
        cause = cause.arg(runtime.path());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        if (!display.isEmpty()) {
            environment.insert(QStringLiteral("DISPLAY"), display);
        }
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(VEXMAR_EXECUTABLE), {});
        QVERIFY(program.waitForFinished(10000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 1);
        const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
        QCOMPARE(errors.count(QLatin1Char('\n')), 1);
        QVERIFY2(errors.startsWith(QLatin1String("vexmar: cannot start: ") + cause),
                 qPrintable(errors));
        QVERIFY(program.readAllStandardOutput().isEmpty());
    }
};

QTEST_GUILESS_MAIN(ProgramTest)
#include "ProgramTest.moc"
