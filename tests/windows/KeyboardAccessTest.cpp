// What the keyboard reaches besides the designed keys: F1 for the help from every window, the LBA
// field's menu with its shortcuts, and the names and roles a screen reader announces.

#include "DesktopDriving.h"
#include "ProgramWindows.h"
#include "Reporting.h"
#include "WindowManager.h"
#include "WindowTesting.h"

#include <QAccessible>
#include <QApplication>
#include <QMap>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace vexmar;

namespace {

// Runs the trigger and hands the popup menu it opens to `handle`, which is to close it or choose
// one of its items; returns once the menu is gone, false if none came.
bool HandlePopup(const std::function<void()>& trigger, const std::function<void(QMenu&)>& handle) {
    // Set by the timer's callback, this tells a menu that came and went from one that never came.
    // Both leave no active popup, so the wait below needs it.
    bool handled = false;
    QTimer poll;
    poll.setInterval(10);
    // The menu's own event loop delivers timer ticks too, so the handler is reached even if the
    // trigger is still blocked in that loop.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr || !menu->isVisible()) {
            return;
        }
        // Polling ends before the handler is called; a handler that lets events run would
        // otherwise be entered again for the same menu.
        poll.stop();
        handled = true;
        handle(*menu);
    });
    poll.start();
    trigger();
    return WaitUntil([&] { return handled && QApplication::activePopupWidget() == nullptr; });
}

// Compares the whole text and returns the first match, or null when no item has it, which
// ChooseFromLbaMenu turns into a false result.
QAction* ActionTexted(const QMenu& menu, const QString& text) {
    for (QAction* action : menu.actions()) {
        if (action->text() == text) {
            return action;
        }
    }
    return nullptr;
}

} // namespace

// Each row gets its own windows from init, so the expected numbers start from LBA 16450559 with
// the spinner at its lower bound. PressOnDesktop and ClickOnDesktop go through the X server and
// may show their effect later, so a wait follows them; QTest's clicks and keys reach the widget
// within the call and can be checked directly.
class KeyboardAccessTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ProgramWindows> windows;

    QString Lba() const { return windows->LbaEdit()->text(); }

    // The keys go where the window manager has put the focus.
    bool LbaHasTheKeyboard() {
        // Two kinds of focus are needed: setFocus picks the field within the Qt window, and the
        // window manager must have made that window active before a key sent through the server
        // gets there.
        windows->LbaEdit()->setFocus();
        return WaitUntil([&] { return WindowManagerActiveWindow() == windows->main.winId(); });
    }

    // Opens the LBA field's menu with its key and clicks the item through the X server.
    bool ChooseFromLbaMenu(const QString& item) {
        bool found = false;
        const bool opened = HandlePopup(
            [] { (void)PressOnDesktop({QStringLiteral("Menu")}); },
            [&](QMenu& menu) {
                QAction* action = ActionTexted(menu, item);
                found = action != nullptr;
                // HandlePopup waits for the menu to go, so it is closed here when the item is
                // missing or the click could not be made. actionGeometry is in the menu's own
                // coordinates, hence the mapping to the screen.
                if (!found ||
                    !ClickOnDesktop(menu.mapToGlobal(menu.actionGeometry(action).center()))) {
                    menu.close();
                }
            });
        return opened && found;
    }

private slots:
    // The title is set before init builds the first windows; the last test expects it as the main
    // window's accessible name.
    void initTestCase() { SetTitle(QStringLiteral("Vexmar")); }

    void init() {
        windows = std::make_unique<ProgramWindows>();
        QVERIFY(QTest::qWaitForWindowActive(&windows->main));
    }

    void cleanup() { windows.reset(); }

    void f1ShowsTheHelpFromEveryWindow_data() {
        QTest::addColumn<QString>("from");
        QTest::newRow("main window") << "main window";
        QTest::newRow("Modify LBA dialog") << "Modify LBA dialog";
        QTest::newRow("error box") << "error box";
    }
    void f1ShowsTheHelpFromEveryWindow() {
        QFETCH(QString, from);
        bool shown = false;
        // The window must be the window manager's active one, and is closed whatever happens.
        const auto pressF1In = [&](QWidget& window) {
            // The steps are chained with &&, so F1 is sent only once the window is active, and the
            // help is awaited only if the key went out. The outcome is checked after the window
            // has closed, because a QVERIFY in here would leave only the lambda, not the test.
            shown = WaitUntil([&] { return WindowManagerActiveWindow() == window.winId(); }) &&
                    PressOnDesktop({QStringLiteral("F1")}) &&
                    WaitUntil([&] { return windows->help.isVisible(); });
        };
        if (from == QLatin1String("main window")) {
            pressF1In(windows->main);
            QVERIFY(shown);
            QVERIFY(QTest::qWaitForWindowActive(&windows->help));
        } else if (from == QLatin1String("Modify LBA dialog")) {
            HandleModal([&] { QTest::mouseDClick(windows->LbaEdit(), Qt::LeftButton); },
                        [&](QWidget& dialog) {
                            pressF1In(dialog);
                            dialog.close();
                        });
            QVERIFY(shown);
        } else {
            windows->LbaEdit()->setText(QStringLiteral("abc"));
            HandleModal(
                [&] {
                    QTest::mouseClick(windows->main.findChild<QPushButton*>("LBA2CHS"),
                                      Qt::LeftButton);
                },
                [&](QWidget& box) {
                    pressF1In(box);
                    PressOk(box);
                });
            QVERIFY(shown);
        }
        // Asked again for all three rows: the help has to outlast the dialog or box it was called
        // from, which is closed by now.
        QVERIFY(windows->help.isVisible());
    }

    void menuKeysOpenTheStandardMenuWithThreeItemsMore_data() {
        QTest::addColumn<QString>("key");
        QTest::newRow("menu key") << "Menu";
        QTest::newRow("Shift+F10") << "shift+F10";
    }
    void menuKeysOpenTheStandardMenuWithThreeItemsMore() {
        QFETCH(QString, key);
        QVERIFY(LbaHasTheKeyboard());
        QStringList standard;
        {
            // createStandardContextMenu leaves its menu to the caller, so the pointer frees it,
            // and the block does that before the field's real menu is opened.
            const std::unique_ptr<QMenu> menu(windows->LbaEdit()->createStandardContextMenu());
            for (const QAction* action : menu->actions()) {
                standard.append(action->text());
            }
        }
        QStringList items;
        QStringList shortcuts;
        // The result of PressOnDesktop can be dropped: if no key was sent, no menu opens and
        // HandlePopup returns false.
        QVERIFY(HandlePopup([&] { (void)PressOnDesktop({key}); },
                            [&](QMenu& menu) {
                                for (const QAction* action : menu.actions()) {
                                    items.append(action->text());
                                    shortcuts.append(action->shortcut().toString());
                                }
                                menu.close();
                            }));
        QCOMPARE(items.mid(0, standard.size()), standard);
        QCOMPARE(items.mid(standard.size()),
                 QStringList({"", "Step Up", "Step Down", QStringLiteral("Modify LBA\u2026")}));
        // Skips one more than the check above, to pass the separator with its empty text, so that
        // the list starts at Step Up.
        QCOMPARE(shortcuts.mid(standard.size() + 1),
                 QStringList({"Ctrl+Up", "Ctrl+Down", "Ctrl+M"}));
        QCOMPARE(Lba(), QStringLiteral("16450559"));
    }

    void stepShortcutsGoThroughTheSpinnersBounds() {
        QVERIFY(LbaHasTheKeyboard());
        // At its lower bound the spinner does not step down.
        QVERIFY(PressOnDesktop({QStringLiteral("ctrl+Down"), QStringLiteral("ctrl+Up")}));
        // Had the first key stepped down, the pair would give 16450558 and then 16450559 again,
        // not the 16450560 awaited here.
        QTRY_COMPARE(Lba(), QStringLiteral("16450560"));
        QVERIFY(PressOnDesktop({QStringLiteral("ctrl+Down")}));
        QTRY_COMPARE(Lba(), QStringLiteral("16450559"));
        // The upper bound lies 100 steps above the start, so the last of the 101 presses does
        // nothing and the value stays at 16450659.
        for (int press = 0; press < 101; ++press) {
            QTest::keyClick(windows->LbaEdit(), Qt::Key_Up, Qt::ControlModifier);
        }
        QCOMPARE(Lba(), QStringLiteral("16450659"));
        // The arrow is refused as well, since it and the shortcuts move one and the same spinner.
        QTest::mouseClick(windows->Arrow(QStringLiteral("Step LBA up")), Qt::LeftButton);
        QCOMPARE(Lba(), QStringLiteral("16450659"));
        QTest::keyClick(windows->LbaEdit(), Qt::Key_Down, Qt::ControlModifier);
        QCOMPARE(Lba(), QStringLiteral("16450658"));
    }

    void menuStepsAsItsShortcutsDo() {
        QVERIFY(LbaHasTheKeyboard());
        // Step Up has to come first: right after start the spinner is at its lower bound, where
        // the menu shows Step Down disabled.
        QVERIFY(ChooseFromLbaMenu(QStringLiteral("Step Up")));
        QTRY_COMPARE(Lba(), QStringLiteral("16450560"));
        QVERIFY(ChooseFromLbaMenu(QStringLiteral("Step Down")));
        QTRY_COMPARE(Lba(), QStringLiteral("16450559"));
    }

    // The menu explains why a step's key does nothing at a bound; the key itself stays as it is.
    void stepsTheSpinnerCannotTakeAreShownDisabled_data() {
        QTest::addColumn<int>("stepsUp");
        QTest::addColumn<bool>("upEnabled");
        QTest::addColumn<bool>("downEnabled");
        QTest::newRow("right after start") << 0 << true << false;
        QTest::newRow("one step up") << 1 << true << true;
        QTest::newRow("at the upper bound") << UpDown::kMaximum << false << true;
    }
    void stepsTheSpinnerCannotTakeAreShownDisabled() {
        QFETCH(int, stepsUp);
        QFETCH(bool, upEnabled);
        QFETCH(bool, downEnabled);
        QVERIFY(LbaHasTheKeyboard());
        for (int step = 0; step < stepsUp; ++step) {
            QTest::mouseClick(windows->Arrow(QStringLiteral("Step LBA up")), Qt::LeftButton);
        }
        // Filled while the menu is open and compared after it has gone, so that a mismatch cannot
        // leave the handler ahead of menu.close().
        QMap<QString, bool> enabled;
        QVERIFY(HandlePopup([] { (void)PressOnDesktop({QStringLiteral("Menu")}); },
                            [&](QMenu& menu) {
                                for (const QAction* action : menu.actions()) {
                                    enabled.insert(action->text(), action->isEnabled());
                                }
                                menu.close();
                            }));
        QCOMPARE(enabled.value(QStringLiteral("Step Up")), upEnabled);
        QCOMPARE(enabled.value(QStringLiteral("Step Down")), downEnabled);
        QVERIFY(enabled.value(QStringLiteral("Modify LBA\u2026")));

        // After the menu both keys step as the arrows do, and at a bound they do nothing.
        const qlonglong before = Lba().toLongLong();
        QVERIFY(LbaHasTheKeyboard());
        QVERIFY(PressOnDesktop({QStringLiteral("ctrl+Up")}));
        const qlonglong afterUp = before + (upEnabled ? 1 : 0);
        QTRY_COMPARE(Lba(), QString::number(afterUp));
        QVERIFY(PressOnDesktop({QStringLiteral("ctrl+Down"), QStringLiteral("ctrl+Down")}));
        // The row that began at the lower bound can take only one of the two steps down, back to
        // its start: 16450559, 16450560, 16450559. The other rows are at least two steps up by now
        // and lose 2.
        QTRY_COMPARE(Lba(), QString::number(afterUp - (stepsUp == 0 ? 1 : 2)));
    }

    void modifyItemAndCtrlMOpenTheDialog_data() {
        QTest::addColumn<bool>("byMenu");
        QTest::newRow("menu item") << true;
        QTest::newRow("Ctrl+M") << false;
    }
    void modifyItemAndCtrlMOpenTheDialog() {
        QFETCH(bool, byMenu);
        QVERIFY(LbaHasTheKeyboard());
        bool opened = false;
        const SeenModal seen = CatchModal(
            [&] {
                if (byMenu) {
                    QVERIFY(ChooseFromLbaMenu(QStringLiteral("Modify LBA\u2026")));
                } else {
                    QVERIFY(PressOnDesktop({QStringLiteral("ctrl+m")}));
                    // The key may arrive after PressOnDesktop has returned, so the trigger stays
                    // until the handler has seen the dialog.
                    QVERIFY(WaitUntil([&] { return opened; }));
                }
            },
            [&](QWidget& dialog) {
                opened = true;
                dialog.close();
            });
        QCOMPARE(seen.className, QStringLiteral("vexmar::TFormModify"));
        QCOMPARE(Lba(), QStringLiteral("16450559"));
    }

    void screenReadersAnnounceNamesAndRoles() {
        for (const QString& name :
             {QStringLiteral("Step LBA up"), QStringLiteral("Step LBA down")}) {
            QToolButton* arrow = windows->Arrow(name);
            QVERIFY2(arrow != nullptr, qPrintable(name));
            QCOMPARE(QAccessible::queryAccessibleInterface(arrow)->text(QAccessible::Name), name);
        }
        const auto role = [](QWidget& window) {
            return QAccessible::queryAccessibleInterface(&window)->role();
        };
        QCOMPARE(role(windows->main), QAccessible::Window);
        QCOMPARE(role(windows->help), QAccessible::Window);
        QCOMPARE(role(windows->modify), QAccessible::Dialog);
        QCOMPARE(QAccessible::queryAccessibleInterface(&windows->main)->text(QAccessible::Name),
                 QStringLiteral("Vexmar"));
    }
};

// A Q_OBJECT class in a source file needs moc's output included after it; QTEST_MAIN supplies
// main() with a QApplication.
QTEST_MAIN(KeyboardAccessTest)
#include "KeyboardAccessTest.moc"
