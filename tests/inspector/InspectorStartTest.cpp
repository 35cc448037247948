// What the inspector settles before its window: the command line, --help and --version without
// a display, and the machine's disks as /sys/block lists them (a folder made here stands in).
#include "DiskDialog.h"
#include "Disks.h"
#include "InspectorCommandLine.h"
#include "RecentFiles.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace vexmar::inspector;

// Checks what surrounds the inspector's main window, mostly by calling the functions directly;
// only the help and version answers run the program itself. ListDisks reads a temporary folder
// that WriteLine fills in the layout of /sys/block, and DiskDialog gets a made-up list, so no real
// disk is needed. The recent files go through QSettings, which Qt's test mode keeps apart from the
// user's own. The metatype lets a Request be a column of test data.
Q_DECLARE_METATYPE(vexmar::inspector::CommandLine::Request)

namespace {

// A failed QVERIFY leaves this helper but not the test that called it, though the failure is
// recorded. The line break is added because values under /sys end with one.
void WriteLine(const QString& path, const QByteArray& line) {
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(line + "\n");
}

} // namespace

class InspectorStartTest : public QObject {
    Q_OBJECT

private slots:
    void CommandLineIsRead_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<CommandLine::Request>("request");
        QTest::addColumn<QString>("file");
        using Request = CommandLine::Request;
        QTest::newRow("nothing") << QStringList{} << Request::Window << "";
        QTest::newRow("an image") << QStringList{"disk.img"} << Request::Window << "disk.img";
        // Help counts even when it comes after a file name.
        QTest::newRow("help wins") << QStringList{"disk.img", "--help"} << Request::Help << "";
        QTest::newRow("version") << QStringList{"--version"} << Request::Version << "";
        QTest::newRow("two files") << QStringList{"a.img", "b.img"} << Request::Wrong << "";
        // The option belongs to the command-line tool, and the inspector does not take it.
        QTest::newRow("unknown option") << QStringList{"--fix"} << Request::Wrong << "";
    }
    void CommandLineIsRead() {
        QFETCH(QStringList, arguments);
        QFETCH(CommandLine::Request, request);
        QFETCH(QString, file);
        std::vector<std::string> list;
        // The list holds the arguments alone, without the program's name in front.
        for (const QString& argument : arguments) {
            list.push_back(argument.toStdString());
        }
        const CommandLine line = ReadCommandLine(list);
        QCOMPARE(line.request, request);
        // The file matters only when a window opens, so for the other requests it is not compared.
        if (request == CommandLine::Request::Window) {
            QCOMPARE(QString::fromStdString(line.file.value_or("")), file);
        }
    }

    void AnswersWithoutADisplay_data() {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("answer");
        QTest::newRow("help") << "--help"
                              << "Usage: vexmar-inspector [IMAGE-OR-DEVICE]\n";
        QTest::newRow("version") << "--version"
                                 << "vexmar-inspector " VEXMAR_VERSION "\n";
    }
    void AnswersWithoutADisplay() {
        QFETCH(QString, option);
        QFETCH(QString, answer);
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Without these variables a QApplication would find no display and end the program, so the
        // answer has to be printed before one is made.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
            environment.remove(name);
        }
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(VEXMAR_INSPECTOR_EXECUTABLE), {option});
        QVERIFY(program.waitForFinished());
        QCOMPARE(program.exitCode(), 0);
        // Only the beginning is compared, which lets the help text go on after its usage line.
        QVERIFY(QString::fromUtf8(program.readAllStandardOutput()).startsWith(answer));
    }

    void DisksAreListedWithSizeModelAndRemovable() {
        QTemporaryDir sys;
        // The kernel gives sizes in units of 512 bytes whatever the disk's own sector size:
        // 1953525168 * 512 = 1000204886016 bytes, which is 931.5 GiB.
        WriteLine(sys.filePath("sda/size"), "1953525168");
        WriteLine(sys.filePath("sda/removable"), "0");
        // The model is padded with blanks, which must not show in the disk's line.
        WriteLine(sys.filePath("sda/device/model"), "Example Disk    ");
        // This disk gets no model file, so its line has to do without a model.
        WriteLine(sys.filePath("sdb/size"), "62333952");
        WriteLine(sys.filePath("sdb/removable"), "1");
        WriteLine(sys.filePath("loop0/size"), "0"); // no medium: not a disk to open
        const QList<DiskInfo> disks = ListDisks(sys.path());
        QCOMPARE(disks.size(), 2);
        QCOMPARE(disks[0].devicePath, "/dev/sda");
        // The ULL is needed: as an int the product would overflow.
        QCOMPARE(disks[0].bytes, 1953525168ULL * 512);
        QCOMPARE(DiskLine(disks[0]), "sda  931.5 GiB (1000204886016 bytes)  Example Disk");
        QCOMPARE(DiskLine(disks[1]), "sdb  29.7 GiB (31914983424 bytes)  (removable)");
    }

    void RecentFilesKeepTheNewestFirst() {
        // Comes before the first use of QSettings, so that the clearing below empties the test
        // settings and not the user's.
        QStandardPaths::setTestModeEnabled(true);
        QSettings().clear();
        // Ten files meet a list that keeps eight, so 1 and 2 fall off. Once 5 is opened again the
        // list is 5, 10, 9, 8, 7, 6, 4, 3.
        for (int i = 1; i <= 10; ++i) {
            RememberFile(QStringLiteral("/images/%1.img").arg(i));
        }
        RememberFile("/images/5.img"); // opened again: to the front, not twice
        const QStringList recent = RecentFiles();
        QCOMPARE(recent.size(), 8);
        QCOMPARE(recent.mid(0, 3),
                 QStringList({"/images/5.img", "/images/10.img", "/images/9.img"}));
        QCOMPARE(recent.count("/images/5.img"), 1);
        QVERIFY(!recent.contains("/images/2.img"));
        // Leaves no made-up paths behind for a later run.
        QSettings().clear();
    }

    void DiskDialogOpensTheDiskChosen() {
        const QList<DiskInfo> disks = {{"sda", "/dev/sda", 512, "Example Disk", false},
                                       {"sdb", "/dev/sdb", 1024, "", true}};
        DiskDialog dialog(disks);
        auto* list = dialog.findChild<QListWidget*>();
        QVERIFY(list != nullptr);
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->accessibleName(), "Disks");
        // The first disk counts as chosen before anyone touches the list.
        QCOMPARE(dialog.ChosenDevice(), "/dev/sda");
        list->setCurrentRow(1);
        QCOMPARE(dialog.ChosenDevice(), "/dev/sdb");
        QVERIFY(list->item(1)->text().endsWith("(removable)"));
    }

    void AccessAdviceSaysHowToGetIt() {
        const QString advice = AccessAdvice("/dev/sdz");
        // Only the facts a user needs are looked for, so the sentences around them may change. On
        // many Linux systems members of the group "disk" may open block devices.
        QVERIFY(advice.contains("/dev/sdz"));
        QVERIFY(advice.contains("group \"disk\""));
        QVERIFY(advice.contains("privileges"));
    }
};

// Supplies the QApplication that the dialog test needs, then runs the private slots.
QTEST_MAIN(InspectorStartTest)
#include "InspectorStartTest.moc"
