// The window on the desktop, run at 150 % on a 1600x1000 screen: its first size fits the
// screen's available area and the next run has the size and split it was closed with; a recent
// file opens from another folder and one that is gone is dropped with a note; the header's values
// reach a screen reader; an Arabic file name is shaped as its script needs.
#include "HeaderPane.h"
#include "MainWindow.h"
#include "RecentFiles.h"
#include "TestImages.h"

#include <QAccessible>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSettings>
#include <QSplitter>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>

using namespace vexmar::inspector;
using namespace vexmar::inspector::testing;

namespace {

// Runs the real MainWindow against one image that initTestCase makes for the whole class, while
// init clears the settings so that sizes and recent files don't pass from one test to the next.
// Within a test, two windows share those settings, which is how a second run of the program is
// played. ValueNamed finds a header value by the start of its accessible name and gives null when
// none matches. Glyphs lets the Arabic test compare the shaping of a whole word with that of its
// letters.
QLabel* ValueNamed(MainWindow& window, const QString& what) {
    for (QLabel* label : window.Header()->findChildren<QLabel*>()) {
        if (label->accessibleName().startsWith(what + ":")) {
            return label;
        }
    }
    return nullptr;
}

// The glyphs the label's font gives the text, as one line.
QList<quint32> Glyphs(const QString& text, const QFont& font) {
    // A layout has glyph runs to give after a line has been created between beginLayout and
    // endLayout; without createLine the list would be empty.
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QList<quint32> glyphs;
    // Text that needs more than one font comes back as several runs, and an index has meaning
    // within its own font alone.
    for (const QGlyphRun& run : layout.glyphRuns()) {
        glyphs += run.glyphIndexes();
    }
    return glyphs;
}

} // namespace

class InspectorDesktopTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // Set before anything here asks for a standard path, so that those paths lead to test
        // folders and not to the user's own.
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(folder.isValid());
        image = SfdiskImage(folder.path(), "disk.img", 100, kFourPartitions);
    }
    void init() { QSettings().clear(); }
    void cleanupTestCase() { QSettings().clear(); }

    void TheFirstSizeFitsTheScreenAndTheNextRunKeepsIt() {
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        // At 150 % the 1600 pixels are about 1066 logical ones, so the 1100 asked for below can't
        // fit. On a wider screen the fitting check would pass without testing anything.
        QVERIFY2(available.width() < 1100, "the run is not at 150 % on 1600x1000");
        QSize closedWith;
        QList<int> split;
        {
            // The block ends the first window's life before the second is built, as between two
            // runs.
            MainWindow window(image);
            window.PlaceOnScreen(QSize(1100, 640));
            window.ShowWithFirstTable(5000);
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            // The frame counts the window manager's borders, which may arrive after the window is
            // exposed, hence the retry.
            QTRY_VERIFY2(available.contains(window.frameGeometry()),
                         qPrintable(QStringLiteral("%1x%2 at %3,%4")
                                        .arg(window.frameGeometry().width())
                                        .arg(window.frameGeometry().height())
                                        .arg(window.frameGeometry().x())
                                        .arg(window.frameGeometry().y())));
            window.resize(700, 500);
            auto* splitter = window.findChild<QSplitter*>();
            splitter->setSizes({300, 100});
            // The split is read back after the new size has settled, because QSplitter scales 300
            // and 100 to the room it has and later resizing would change them again.
            QTRY_COMPARE(window.size(), QSize(700, 500));
            closedWith = window.size();
            split = splitter->sizes();
            window.close();
        }
        MainWindow again;
        // The same 1100x640 is asked for as before, so a size of 700x500 can come from the
        // settings alone.
        again.PlaceOnScreen(QSize(1100, 640));
        again.show();
        QVERIFY(QTest::qWaitForWindowExposed(&again));
        QTRY_COMPARE(again.size(), closedWith);
        QCOMPARE(again.findChild<QSplitter*>()->sizes(), split);
    }

    void ARecentFileOpensFromAnotherFolder() {
        QDir::setCurrent(folder.path());
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.OpenPath("disk.img");
        QTRY_VERIFY(window.TheDocument().HasTable());
        QTRY_COMPARE(RecentFiles().value(0), image);
        // The file was opened by a relative name. From the root that name leads nowhere, so the
        // entry works later because the full path was kept.
        QDir::setCurrent(QDir::rootPath());
        // This file is never created. Remembered last, it comes first in the menu, with the image
        // as the second entry.
        RememberFile(folder.filePath("gone.img"));
        QMenu* recent = nullptr;
        for (QMenu* menu : window.findChildren<QMenu*>()) {
            if (menu->title() == "Open &Recent") {
                recent = menu;
            }
        }
        QVERIFY(recent != nullptr);
        // The signal is sent by hand because the menu takes its entries from the settings as File
        // opens; no popup is needed.
        emit window.menuBar()->actions().constFirst()->menu()->aboutToShow();
        // The second action is triggered after the first has dropped its file, so it has to
        // outlive that change to the list.
        const QList<QAction*> entries = recent->actions();
        QCOMPARE(entries.size(), 2);
        entries[0]->trigger(); // the file that is gone
        QVERIFY2(window.statusBar()->currentMessage().contains("no longer exists"),
                 qPrintable(window.statusBar()->currentMessage()));
        QCOMPARE(RecentFiles(), QStringList{image});
        window.OpenPath("/nowhere.img"); // a reading that fails keeps the last table
        entries[1]->trigger();
        QTRY_VERIFY(!window.TheDocument().IsReading());
        QCOMPARE(window.TheDocument().Path(), image);
    }

    void TheHeaderReachesAScreenReader() {
        MainWindow window(image);
        window.ShowWithFirstTable(5000);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // A missing label gives an empty name, so the check fails with a message instead of
        // following a null pointer. The name is asked of the accessible interface, as a screen
        // reader would.
        const auto nameOf = [&](const QString& what) {
            QLabel* label = ValueNamed(window, what);
            return label == nullptr
                       ? QString()
                       : QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name);
        };
        QVERIFY2(nameOf("Disk").contains(image), qPrintable(nameOf("Disk")));
        // The image was made with 100 MiB: 100 x 1048576 = 104857600.
        QVERIFY2(nameOf("Size").contains("104857600 bytes"), qPrintable(nameOf("Size")));
        QVERIFY(nameOf("Geometry used").contains("sectors per track"));
        QVERIFY(nameOf("Candidate geometries").contains("stored tuples"));
        QVERIFY(QAccessible::queryAccessibleInterface(&window)
                    ->text(QAccessible::Name)
                    .contains(image));
    }

    void AnArabicFileNameIsShaped() {
        // Seen in its header, "سلام" joins its letters and makes one glyph of lam and alef.
        const QString word = QString::fromUtf8("سلام");
        const QString path = folder.filePath(word + ".img");
        QVERIFY(QFile::copy(image, path));
        MainWindow window(path);
        window.ShowWithFirstTable(5000);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QLabel* disk = ValueNamed(window, "Disk");
        QVERIFY(disk != nullptr && disk->text().contains(word));
        const QList<quint32> shaped = Glyphs(word, disk->font());
        QList<quint32> apart;
        // A letter laid out alone takes its isolated form, which gives the glyphs to compare with
        // the joined word.
        for (const QChar letter : word) {
            apart += Glyphs(letter, disk->font());
        }
        // The word has four letters; with lam and alef as one glyph, three are left.
        QVERIFY2(shaped.size() < word.size(), "no ligature of lam and alef");
        // One end is enough: seen joins the lam after it and changes form, but alef doesn't join
        // onward, so the final meem may keep its isolated glyph.
        QVERIFY(!apart.contains(shaped.first()) || !apart.contains(shaped.last()));
        // What the label paints is the shaped word, not its letters one by one.
        QLabel plain(word);
        QLabel apartLabel;
        QFont unshaped = disk->font();
        unshaped.setStyleStrategy(QFont::PreferNoShaping);
        plain.setFont(disk->font());
        apartLabel.setFont(unshaped);
        apartLabel.setText(word);
        plain.adjustSize();
        // Images of different sizes are unequal whatever they show, so both labels get one size
        // and the comparison rests on the pixels.
        apartLabel.resize(plain.size());
        QVERIFY(plain.grab().toImage() != apartLabel.grab().toImage());
    }

private:
    QTemporaryDir folder;
    QString image;
};

QTEST_MAIN(InspectorDesktopTest)
#include "InspectorDesktopTest.moc"
