// The toolbar: Open, Read Again, Repair and Undo, each the menus' own action with an icon and an
// accessible name; a button runs what its menu item runs, by QTest and by a real X click; and
// the bundled icons stand in where the icon theme has none.
#include "MainWindow.h"
#include "TestImages.h"
#include "ToolIcons.h"
#include "XDriving.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

using namespace vexmar::inspector;
using namespace vexmar::inspector::testing;

namespace {

// Looks up the toolbar's buttons by their icon text, compares them with the menus' actions and
// clicks them in a real MainWindow. A new window is made for each test function over an image with
// one broken CHS byte, so Repair has something to offer while Undo Repair is still off. The click
// tests count the signals of the action and of the Document, and the icon test swaps Qt's icon
// theme for the time it runs. The order of kButtons is the order expected on the toolbar.
const QStringList kButtons = {"Open Image", "Read Again", "Repair", "Undo Repair"};
// The names the icon theme is asked for; the theme test also uses them as the file names of its
// own icons.
const QStringList kIconNames = {"document-open", "view-refresh", "document-save", "edit-undo"};

// Gives the first toolbar found among the window's children, or null. TheButtonsAreTheMenusActions
// checks for null; the other helpers and tests count on there being one.
QToolBar* ToolBarOf(const MainWindow& window) {
    return window.findChild<QToolBar*>();
}

// Compares iconText, which Qt derives from the action's text without the mnemonic and trailing
// dots unless it was set: "Read A&gain" is found as "Read Again". Null if no button has the name.
QAction* ButtonAction(const MainWindow& window, const QString& name) {
    for (QAction* action : ToolBarOf(window)->actions()) {
        if (action->iconText() == name) {
            return action;
        }
    }
    return nullptr;
}

// The menus of the menu bar that hold action, by their titles without the mnemonic.
QStringList MenusHolding(const MainWindow& window, const QAction* action) {
    // Looks only at the direct entries of each top-level menu, not into submenus. The titles come
    // in menu bar order, which the expected "Edit", "Repair" relies on.
    QStringList titles;
    for (const QAction* entry : window.menuBar()->actions()) {
        if (entry->menu() != nullptr && entry->menu()->actions().contains(action)) {
            titles << entry->menu()->title().remove('&');
        }
    }
    return titles;
}

// Closes the modal window that the next click opens, once it is open.
void RejectNextModal() {
    // The timer fires once an event loop runs, which may be the dialog's own. This must therefore
    // be called before the click: a dialog run by exec would keep the click from returning until
    // it is closed.
    QTimer::singleShot(0, [] {
        QTRY_VERIFY(QApplication::activeModalWidget() != nullptr);
        QApplication::activeModalWidget()->close();
    });
}

} // namespace

class InspectorToolBarTest : public QObject {
    Q_OBJECT

private slots:
    // Points Qt's standard paths at test directories before the first window is made, so that the
    // run keeps away from the user's own files.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init() {
        QVERIFY(folder.isValid());
        image = SfdiskImage(folder.path(), "disk.img", 100, kFourPartitions);
        // The byte is broken before the window is made, since the window is given the image to
        // read from the start.
        PutBytes(image, 449, "\x22");
        window = std::make_unique<MainWindow>(image);
        window->resize(1000, 600);
        window->ShowWithFirstTable(5000);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTRY_VERIFY(window->TheDocument().HasTable());
    }

    // Also runs after a failed test, so no window is left over to take the next one's input.
    void cleanup() { window.reset(); }

    void TheButtonsAreTheMenusActions() {
        QToolBar* tools = ToolBarOf(*window);
        QVERIFY(tools != nullptr);
        QVERIFY(tools->isVisible());
        QStringList shown;
        for (const QAction* action : tools->actions()) {
            shown << action->iconText();
        }
        QCOMPARE(shown, kButtons);
        // Matches kButtons by position. Undo Repair is in two menus, and both must hold the very
        // same action.
        const QStringList menus[] = {{"File"}, {"File"}, {"Repair"}, {"Edit", "Repair"}};
        for (qsizetype at = 0; at < kButtons.size(); ++at) {
            QAction* action = ButtonAction(*window, kButtons[at]);
            QCOMPARE(MenusHolding(*window, action), menus[at]);
            // The widget the toolbar made for the action; its accessible name and enabled state
            // are its own and have to follow the action's.
            QWidget* button = tools->widgetForAction(action);
            QCOMPARE(button->accessibleName(), kButtons[at]);
            QVERIFY2(!action->icon().pixmap(24).isNull(), qPrintable(kButtons[at]));
            QCOMPARE(button->isEnabled(), action->isEnabled());
        }
        // Nothing to undo yet: the button and both menu items are off, as one.
        QVERIFY(!ButtonAction(*window, "Undo Repair")->isEnabled());
    }

    // Qt pairs this with the test by its name and runs the test once for each row, with init and
    // cleanup around it. Undo Repair has no row because it is disabled until something was
    // repaired.
    void AClickRunsTheAction_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("opensAWindow");
        QTest::newRow("open") << "Open Image" << true;
        QTest::newRow("read again") << "Read Again" << false;
        QTest::newRow("repair") << "Repair" << true;
    }

    void AClickRunsTheAction() {
        QFETCH(QString, button);
        QFETCH(bool, opensAWindow);
        QAction* action = ButtonAction(*window, button);
        QSignalSpy triggered(action, &QAction::triggered);
        QSignalSpy loaded(&window->TheDocument(), &Document::Loaded);
        if (opensAWindow) {
            RejectNextModal();
        }
        QTest::mouseClick(ToolBarOf(*window)->widgetForAction(action), Qt::LeftButton);
        QCOMPARE(triggered.count(), 1);
        if (button == "Read Again") {
            // The file is not necessarily read by the time the click returns, so the signal is
            // waited for.
            QTRY_COMPARE(loaded.count(), 1);
        }
        // Closed or never opened: nothing was written, and the document still shows the table.
        QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
        QVERIFY(window->TheDocument().HasTable());
        QVERIFY(!window->TheDocument().CanUndo());
    }

    void ARealClickReadsAgain() {
        QAction* action = ButtonAction(*window, "Read Again");
        const QWidget* button = ToolBarOf(*window)->widgetForAction(action);
        // xdotool is given a position relative to the window, so the button's centre is mapped
        // from the button's coordinates to the window's.
        const QPoint centre = button->mapTo(window.get(), button->rect().center());
        QSignalSpy loaded(&window->TheDocument(), &Document::Loaded);
        const QString windowId = QString::number(window->winId());
        QString failure;
        Drive([&] {
            if (!Xdo({"windowactivate", "--sync", windowId})) {
                failure = "the window was not activated";
                return;
            }
            Xdo({"mousemove", "--window", windowId, QString::number(centre.x()),
                 QString::number(centre.y())});
            Xdo({"click", "1"});
            if (!WaitOnWindow([&] { return loaded.count() == 1; })) {
                failure = "the click read nothing";
            }
        });
        // Checked after Drive, since a QVERIFY inside the driver would only leave the driver's
        // function and not the test.
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }

    void TheThemeFirstThenTheBundledIcons() {
        // A theme of the test's own that has the four icons, and one that has none.
        QTemporaryDir themes;
        QDir(themes.path()).mkpath("own/24x24/actions");
        QFile index(themes.filePath("own/index.theme"));
        QVERIFY(index.open(QIODevice::WriteOnly));
        index.write("[Icon Theme]\nName=own\nDirectories=24x24/actions\n\n"
                    "[24x24/actions]\nSize=24\nType=Fixed\n");
        // Closing writes the buffered index out; Qt must find it complete when the theme is first
        // used.
        index.close();
        QImage square(24, 24, QImage::Format_ARGB32);
        square.fill(Qt::blue);
        for (const QString& name : kIconNames) {
            QVERIFY(square.save(themes.filePath("own/24x24/actions/" + name + ".png")));
        }
        // Search paths and theme name are set for the whole process, so they are kept here and put
        // back at the end for the other tests.
        const QStringList searchPaths = QIcon::themeSearchPaths();
        const QString theme = QIcon::themeName();
        QIcon::setThemeSearchPaths({themes.path()});
        QIcon::setThemeName("own");
        for (const QString& name : kIconNames) {
            // An icon that comes from the theme carries its theme name; this is how the two
            // sources are told apart.
            QCOMPARE(ToolIcon(name).name(), name);
        }
        // The search path still points at the test's folder alone, so the system's hicolor theme,
        // which Qt falls back on, cannot supply the icons either.
        QIcon::setThemeName("vexmar-no-such-theme");
        for (const QString& name : kIconNames) {
            const QIcon icon = ToolIcon(name);
            QVERIFY2(icon.name().isEmpty(), qPrintable(name));
            // The bundled icon lists the sizes it was built from, so a size missing from the
            // resources shows up here.
            QCOMPARE(icon.availableSizes(),
                     QList<QSize>({QSize(16, 16), QSize(24, 24), QSize(32, 32), QSize(48, 48)}));
            QVERIFY2(!icon.pixmap(24).isNull(), qPrintable(name));
        }
        QIcon::setThemeSearchPaths(searchPaths);
        QIcon::setThemeName(theme);
    }

private:
    QTemporaryDir folder;
    QString image;
    // Declared after folder and so destroyed before it: the window is gone before its image is
    // deleted.
    std::unique_ptr<MainWindow> window;
};

QTEST_MAIN(InspectorToolBarTest)
#include "InspectorToolBarTest.moc"
