// The window's first picture on the real X server with openbox: a small image named at the start
// is in it with its table filled, while the detail pane and the recent files follow it; the recent
// files menu is read from the settings as the File menu opens; the header's values become
// selectable after it.
#include "HeaderPane.h"
#include "InspectionModel.h"
#include "MainWindow.h"
#include "RecentFiles.h"
#include "TestImages.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

using namespace vexmar::inspector;
using namespace vexmar::inspector::testing;

namespace {

// What the window held as its table was first painted.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(MainWindow& watchedWindow)
        : window(watchedWindow) {
        window.Table()->viewport()->installEventFilter(this);
    }

    bool seen = false;
    int rows = 0;
    QString title;
    QString detail;
    QStringList recent;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen) {
            seen = true;
            rows = window.Model()->rowCount();
            title = window.windowTitle();
            detail = window.Details()->toPlainText();
            recent = RecentFiles();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    MainWindow& window;
};

QMenu* FileMenu(MainWindow& window) {
    return window.menuBar()->actions().constFirst()->menu();
}

QMenu* RecentMenu(MainWindow& window) {
    for (QAction* action : FileMenu(window)->actions()) {
        if (action->text() == "Open &Recent") {
            return action->menu();
        }
    }
    return nullptr;
}

} // namespace

class InspectorFirstPictureTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init() {
        QVERIFY(folder.isValid());
        QSettings().clear();
    }

    void cleanup() { QSettings().clear(); }

    void TheFirstPictureHoldsTheTableTheRestFollows() {
        const QString image = SfdiskImage(folder.path(), "first.img", 100, kFourPartitions);
        MainWindow window(image);
        window.resize(1100, 640);
        FirstPaint first(window);
        window.ShowWithFirstTable(5000);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(first.seen);
        const int entries = static_cast<int>(window.TheDocument().View().entries.size());
        QVERIFY(entries > 0);
        QCOMPARE(first.rows, entries);
        QCOMPARE(first.title, image + " - Vexmar Inspector");
        QVERIFY(window.Header()->HeadsBox()->isEnabled());
        // Left blank in the first picture, and filled in the next, as is the recent files' list.
        QVERIFY2(first.detail.isEmpty(), qPrintable(first.detail));
        QVERIFY(!first.recent.contains(image));
        QTRY_VERIFY(window.Details()->toPlainText().contains("partition 1, first sector"));
        QTRY_COMPARE(RecentFiles().value(0), image);
        // The header's values, plain in the first picture, can be selected by then.
        int values = 0;
        for (const QLabel* value : window.Header()->findChildren<QLabel*>()) {
            if (!value->accessibleName().isEmpty()) { // the rows' own labels have none
                QTRY_VERIFY2(value->textInteractionFlags().testFlag(Qt::TextSelectableByKeyboard),
                             qPrintable(value->accessibleName()));
                ++values;
            }
        }
        QCOMPARE(values, 5); // the disk, its size, its image, the geometry, the candidates
    }

    void TheRecentFilesMenuIsReadAsTheFileMenuOpens_data() {
        QTest::addColumn<QStringList>("kept");
        QTest::newRow("none kept") << QStringList{};
        QTest::newRow("two kept") << QStringList{"/images/new.img", "/images/old.img"};
    }
    void TheRecentFilesMenuIsReadAsTheFileMenuOpens() {
        QFETCH(QStringList, kept);
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Kept by another run of the program while this window was open.
        for (auto path = kept.crbegin(); path != kept.crend(); ++path) {
            RememberFile(*path);
        }
        QMenu* recent = RecentMenu(window);
        QVERIFY(recent != nullptr);
        FileMenu(window)->popup(window.mapToGlobal(QPoint(10, 10)));
        QTRY_VERIFY(FileMenu(window)->isVisible());
        QStringList shown;
        for (const QAction* action : recent->actions()) {
            shown << action->text();
        }
        QCOMPARE(shown, kept);
        QCOMPARE(recent->isEnabled(), !kept.isEmpty());
        FileMenu(window)->close();
    }

private:
    QTemporaryDir folder;
};

QTEST_MAIN(InspectorFirstPictureTest)
#include "InspectorFirstPictureTest.moc"
