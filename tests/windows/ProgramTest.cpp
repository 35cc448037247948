// The real program, started as a user would start it.

#include "DesktopDriving.h"
#include "DesktopTool.h"
#include "WindowManager.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <optional>
#include <sys/socket.h>
#include <unistd.h>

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

// A point of the program's main window, given where the form description puts it, on the screen.
// The window is scaled as a whole, so its width against the designed 146 pixels gives the scale.
// (xwininfo, as xdotool counts a framed window's offset in its frame twice.)
QPoint OnMainWindow(WId window, QPoint designed) {
    const QString info =
        RunDesktopTool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window)})
            .value_or(QString());
    const auto value = [&](const char* name) {
        const QRegularExpression line(QLatin1String(name) + QLatin1String(":\\s*(-?\\d+)"));
        return line.match(info).captured(1).toInt();
    };
    const double scale = value("Width") / 146.0;
    return QPoint(value("Absolute upper-left X"), value("Absolute upper-left Y")) +
           (QPointF(designed) * scale).toPoint();
}

bool DoubleClickOnDesktop(QPoint global) {
    return RunDesktopTool(QStringLiteral("xdotool"),
                          {QStringLiteral("mousemove"), QString::number(global.x()),
                           QString::number(global.y()), QStringLiteral("click"),
                           QStringLiteral("--repeat"), QStringLiteral("2"),
                           QStringLiteral("--delay"), QStringLiteral("60"), QStringLiteral("1")})
        .has_value();
}

// An X display on a loopback port that takes connections and never answers them: a program
// connecting to it waits there for good, in the middle of its start.
class SilentDisplay {
public:
    SilentDisplay() {
        socket_ = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        for (int display = 100; socket_ >= 0 && display < 200; ++display) {
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            address.sin_port = htons(static_cast<std::uint16_t>(6000 + display));
            if (bind(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
                listen(socket_, 4) == 0) {
                name_ = QStringLiteral("127.0.0.1:%1").arg(display);
                return;
            }
        }
    }
    ~SilentDisplay() {
        for (const int connection : connections_) {
            close(connection);
        }
        if (socket_ >= 0) {
            close(socket_);
        }
    }
    SilentDisplay(const SilentDisplay&) = delete;
    SilentDisplay& operator=(const SilentDisplay&) = delete;

    std::optional<QString> Name() const { return name_; }

    bool WasConnected() {
        const int connection = accept(socket_, nullptr, nullptr);
        if (connection >= 0) {
            connections_.append(connection);
        }
        return !connections_.isEmpty();
    }

private:
    int socket_ = -1;
    std::optional<QString> name_;
    QList<int> connections_;
};

// The cores a process's thread may run on, as its status gives them ("0-3,6").
QString CoresOf(const QString& status) {
    QFile file(status);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QRegularExpression line(QStringLiteral("^Cpus_allowed_list:\\s*(\\S+)$"),
                                  QRegularExpression::MultilineOption);
    return line.match(QString::fromLatin1(file.readAll())).captured(1);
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

    // The main window reaches the help window and the dialog only through what start-up wired.
    void mainWindowOpensTheHelpWindowAndTheDialog() {
        QProcess program;
        program.start(QStringLiteral(VEXMAR_EXECUTABLE), {});
        QVERIFY(program.waitForStarted());
        QTRY_COMPARE_WITH_TIMEOUT(VisibleWindowsTitled(QStringLiteral("Vexmar")).size(), 1, 30000);
        const WId mainWindow = VisibleWindowsTitled(QStringLiteral("Vexmar")).front();

        // HELP, then a double click on the LBA field, both where the form description has them.
        QVERIFY(ClickOnDesktop(OnMainWindow(mainWindow, {114, 253})));
        QTRY_COMPARE_WITH_TIMEOUT(VisibleWindowsTitled(QStringLiteral("Vexmar Help")).size(), 1,
                                  10000);
        QVERIFY(DoubleClickOnDesktop(OnMainWindow(mainWindow, {83, 187})));
        QTRY_COMPARE_WITH_TIMEOUT(VisibleWindowsTitled(QStringLiteral("Modify LBA")).size(), 1,
                                  10000);

        QVERIFY(CloseOnDesktop(VisibleWindowsTitled(QStringLiteral("Modify LBA")).front()));
        QTRY_COMPARE(VisibleWindowsTitled(QStringLiteral("Modify LBA")).size(), 0);
        QVERIFY(CloseOnDesktop(mainWindow));
        QVERIFY(program.waitForFinished(10000));
        QCOMPARE(program.exitCode(), 0);
    }

    // Start-up keeps a thread of its own to one core for a while; once the window is up, every
    // thread, Qt's own among them, may run on the cores the program was started with.
    void startedProgramsThreadsHaveTheirCoresBack() {
        QProcess program;
        program.start(QStringLiteral(VEXMAR_EXECUTABLE), {});
        QVERIFY(program.waitForStarted());
        QTRY_COMPARE_WITH_TIMEOUT(VisibleWindowsTitled(QStringLiteral("Vexmar")).size(), 1, 30000);
        const QString allowed = CoresOf(QStringLiteral("/proc/self/status"));
        QVERIFY(!allowed.isEmpty());
        const QDir threads(QStringLiteral("/proc/%1/task").arg(program.processId()));
        const QStringList ids = threads.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        QVERIFY2(ids.size() > 1, "Qt reads the display's events on a thread of its own");
        for (const QString& id : ids) {
            QCOMPARE(CoresOf(threads.filePath(id + QStringLiteral("/status"))), allowed);
        }
        QVERIFY(CloseOnDesktop(VisibleWindowsTitled(QStringLiteral("Vexmar")).front()));
        QVERIFY(program.waitForFinished(10000));
        QCOMPARE(program.exitCode(), 0);
    }

    // F1 before the help window has ever been opened: the key must not wait for the window.
    void helpKeyFirstOfAllShowsTheHelp() {
        QProcess program;
        program.start(QStringLiteral(VEXMAR_EXECUTABLE), {});
        QVERIFY(program.waitForStarted());
        QTRY_COMPARE_WITH_TIMEOUT(VisibleWindowsTitled(QStringLiteral("Vexmar")).size(), 1, 30000);
        const WId mainWindow = VisibleWindowsTitled(QStringLiteral("Vexmar")).front();
        QVERIFY(ActivateOnDesktop(mainWindow));
        QVERIFY(PressOnDesktop({QStringLiteral("F1")}));
        QTRY_COMPARE_WITH_TIMEOUT(VisibleWindowsTitled(QStringLiteral("Vexmar Help")).size(), 1,
                                  10000);
        QVERIFY(CloseOnDesktop(mainWindow));
        QVERIFY(program.waitForFinished(10000));
        QCOMPARE(program.exitCode(), 0);
    }

    // As in the desktop's other programs, from the main window and from the help window, and with
    // the focus in a field, where the key types nothing.
    void ctrlQClosesTheProgram_data() {
        QTest::addColumn<bool>("fromHelp");
        QTest::newRow("main window") << false;
        QTest::newRow("help window") << true;
    }
    void ctrlQClosesTheProgram() {
        QFETCH(bool, fromHelp);
        QProcess program;
        program.start(QStringLiteral(VEXMAR_EXECUTABLE), {});
        QVERIFY(program.waitForStarted());
        QTRY_COMPARE_WITH_TIMEOUT(VisibleWindowsTitled(QStringLiteral("Vexmar")).size(), 1, 30000);
        WId window = VisibleWindowsTitled(QStringLiteral("Vexmar")).front();
        if (fromHelp) {
            QVERIFY(ClickOnDesktop(OnMainWindow(window, {114, 253})));
            QTRY_COMPARE_WITH_TIMEOUT(VisibleWindowsTitled(QStringLiteral("Vexmar Help")).size(), 1,
                                      10000);
            window = VisibleWindowsTitled(QStringLiteral("Vexmar Help")).front();
        }
        QVERIFY(ActivateOnDesktop(window));
        QVERIFY(PressOnDesktop({QStringLiteral("ctrl+q")}));
        QVERIFY(program.waitForFinished(10000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
    }

    // The Modify LBA dialog keeps every key from the other windows while it is open, Ctrl+Q too.
    void ctrlQLeavesAnOpenModalWindowAlone() {
        QProcess program;
        program.start(QStringLiteral(VEXMAR_EXECUTABLE), {});
        QVERIFY(program.waitForStarted());
        QTRY_COMPARE_WITH_TIMEOUT(VisibleWindowsTitled(QStringLiteral("Vexmar")).size(), 1, 30000);
        const WId mainWindow = VisibleWindowsTitled(QStringLiteral("Vexmar")).front();
        QVERIFY(DoubleClickOnDesktop(OnMainWindow(mainWindow, {83, 187})));
        QTRY_COMPARE_WITH_TIMEOUT(VisibleWindowsTitled(QStringLiteral("Modify LBA")).size(), 1,
                                  10000);
        const WId dialog = VisibleWindowsTitled(QStringLiteral("Modify LBA")).front();
        QVERIFY(ActivateOnDesktop(dialog));
        QVERIFY(PressOnDesktop({QStringLiteral("ctrl+q")}));
        // The close request comes after the key: once the dialog has gone, the key has been seen.
        QVERIFY(CloseOnDesktop(dialog));
        QTRY_COMPARE(VisibleWindowsTitled(QStringLiteral("Modify LBA")).size(), 0);
        QCOMPARE(program.state(), QProcess::Running);
        QCOMPARE(VisibleWindowsTitled(QStringLiteral("Vexmar")), QList<WId>{mainWindow});

        QVERIFY(ActivateOnDesktop(mainWindow));
        QVERIFY(PressOnDesktop({QStringLiteral("ctrl+q")}));
        QVERIFY(program.waitForFinished(10000));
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
        platform.replace(QStringLiteral("%1"), runtime.path());
        cause.replace(QStringLiteral("%1"), runtime.path());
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

    // What a start writes is held back until its main window is shown; a start that crashes
    // before then must still leave it on standard error, where the reason for the crash is.
    void startThatCrashesLeavesWhatItHeldBack() {
        SilentDisplay display;
        QVERIFY(display.Name().has_value());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), *display.Name());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("QT_DEBUG_PLUGINS"), QStringLiteral("1"));
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(VEXMAR_EXECUTABLE), {});
        QVERIFY(program.waitForStarted());
        QVERIFY(QTest::qWaitFor([&] { return display.WasConnected(); }, 10000));
        kill(static_cast<pid_t>(program.processId()), SIGSEGV);
        QVERIFY(program.waitForFinished(10000));
        // Under a sanitizer, its own handler reports the crash and exits instead.
        QVERIFY(program.exitStatus() == QProcess::CrashExit || program.exitCode() != 0);
        const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
        QVERIFY2(errors.contains(QLatin1String("libqxcb")), qPrintable(errors.left(2000)));
    }
};

QTEST_GUILESS_MAIN(ProgramTest)
#include "ProgramTest.moc"
