// What a user does with the Modify LBA dialog: opening it from the main window, adding and
// subtracting, the ways of closing it, its keys, and how it keeps its state between openings.

#include "DesktopDriving.h"
#include "ProgramWindows.h"
#include "WindowManager.h"
#include "WindowTesting.h"

#include <QAccessible>
#include <QClipboard>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>
#include <memory>

// Opens the Modify LBA dialog as a user would, acts on it, and checks what that leaves in the main
// window's LBA field. Qt Test runs init before and cleanup after each test or data row, so every
// run gets freshly built windows. A test hands its actions as a lambda to WhileOpen, which opens
// the dialog and runs them while it is up. WhenActiveModal does the waiting and closing beneath
// that, and is nested for the error boxes the dialog raises. The LBA is compared after WhileOpen
// returns, when the dialog is closed.
class ModifyDialogTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void firstOpeningIsPlacedAndFocused();
    void addingClosesAndTheNextOpeningRemembers();
    void adjustmentsNotMadeKeepTheDialogOpen_data();
    void adjustmentsNotMadeKeepTheDialogOpen();
    void pastedAmountIsReadWhole_data();
    void pastedAmountIsReadWhole();
    void everyWayOfClosingLeavesTheLba_data();
    void everyWayOfClosingLeavesTheLba();
    void keys_data();
    void keys();
    void tabCyclesThroughTheControls();
    void reopensWhereAndAsLargeAsItWasLeft();
    void blocksTheHelpWindow();
    void mainWindowStandsAsideWhileOpen();
    void controlsAreNamedForAssistiveTools();

private:
    template <typename User> void WhileOpen(User user);
    template <typename Trigger, typename Handle>
    static void WhenActiveModal(Trigger trigger, Handle handle);
    void Open();
    // Gives null when no descendant has both that object name and type T. Asking for the base
    // class QWidget finds a control whatever its kind, as keys() does.
    template <typename T> T* Child(const char* name) const {
        return windows->modify.findChild<T*>(QLatin1String(name));
    }
    QLineEdit* NewValue() const { return Child<QLineEdit>("NewValue"); }

    // Set only between init and cleanup. The lambdas reach the dialog through it, so it must
    // outlive each WhileOpen call.
    std::unique_ptr<ProgramWindows> windows;
};

void ModifyDialogTest::init() {
    windows = std::make_unique<ProgramWindows>();
    // A failed check here makes Qt Test skip the test itself, so no test starts against a main
    // window that is not yet active.
    QVERIFY(QTest::qWaitForWindowActive(&windows->main));
}

void ModifyDialogTest::cleanup() {
    // Runs after a failed test too. Without it, init would build the next set of windows before
    // the assignment destroyed the old one, and two sets would exist for a moment.
    windows.reset();
}

void ModifyDialogTest::Open() {
    QTest::mouseDClick(windows->LbaEdit(), Qt::LeftButton);
}

// Hands the first modal window the trigger opens to `handle` once the window manager has made it
// active, as a user meets it, then closes it if `handle` left it open, also when one of its
// checks failed, so the modal loop always ends.
template <typename Trigger, typename Handle>
void ModifyDialogTest::WhenActiveModal(Trigger trigger, Handle handle) {
    HandleModal(trigger, [&](QWidget& modal) {
        // Captures by reference are fine here because both lambdas run before WhenActiveModal
        // returns.
        const bool active = WaitUntil([&] { return modal.isActiveWindow(); }, 5000);
        if (active) {
            handle(modal);
        }
        // This must come before the check below: a failing QVERIFY2 returns at once and would
        // leave the window open. A check failing inside `handle` returns only from `handle`, so
        // control still gets here.
        modal.close();
        QVERIFY2(active, "a modal window did not become active");
    });
}

// Runs `user` while the dialog is open.
template <typename User> void ModifyDialogTest::WhileOpen(User user) {
    // Stays false when no modal window came, when it never became active, or when it was some
    // window other than the dialog; `user` then never runs.
    bool opened = false;
    WhenActiveModal([&] { Open(); },
                    [&](QWidget& modal) {
                        opened = &modal == &windows->modify;
                        if (opened) {
                            user();
                        }
                    });
    QVERIFY2(opened, "the Modify LBA dialog did not open");
    // The dialog ends as Rejected even after a successful Add, so its result says nothing about
    // whether the LBA changed; tests have to read the LBA itself. A failure here returns from
    // WhileOpen only, and the calling test carries on, already marked as failed.
    QCOMPARE(windows->modify.result(), int(QDialog::Rejected));
}

void ModifyDialogTest::firstOpeningIsPlacedAndFocused() {
    WhileOpen([&] {
        // The window manager places and frames the window in its own time, so the geometry is
        // polled rather than read once.
        QTRY_COMPARE(windows->modify.frameGeometry(), QRect(344, 80, 202, 130));
        QCOMPARE(windows->modify.windowTitle(), QStringLiteral("Modify LBA"));
        const QStringList actions =
            WindowManagerAtoms(windows->modify, QStringLiteral("_NET_WM_ALLOWED_ACTIONS"));
        // Each entry completes an atom name, RESIZE giving _NET_WM_ACTION_RESIZE, and also serves
        // as the failure message.
        for (const char* action : {"RESIZE", "MAXIMIZE_HORZ", "MINIMIZE", "CLOSE"}) {
            QVERIFY2(actions.contains(QLatin1String("_NET_WM_ACTION_") + QLatin1String(action)),
                     action);
        }
        QCOMPARE(NewValue()->font(), windows->main.font());
        QCOMPARE(QApplication::focusWidget(), NewValue());
        // The whole amount starts selected, so typing replaces it: the tests that type 100 get
        // 100, not 0 with 100 added to it.
        QCOMPARE(NewValue()->selectedText(), QStringLiteral("0"));
        // The controls sit on the client area itself, not inset by the scrolling frame.
        QCOMPARE(Child<QPushButton>("btnAdd")->mapTo(&windows->modify, QPoint(0, 0)),
                 QPoint(6, 64));
        const auto* caption = Child<QLabel>("Label1");
        QCOMPARE(caption->text(), QStringLiteral("Add/Subtract from LBA Sector:"));
        QVERIFY(caption->width() >= caption->sizeHint().width());
        const auto* scroll = Child<QScrollArea>("scrollArea");
        QVERIFY(!scroll->horizontalScrollBar()->isVisible());
        QVERIFY(!scroll->verticalScrollBar()->isVisible());
        // Qt makes push buttons in a dialog auto-default unless told otherwise, and Enter in the
        // amount field would then press one. The Enter rows in keys_data rely on this being off.
        for (const auto* button : windows->modify.findChildren<QPushButton*>()) {
            QVERIFY2(!button->isDefault() && !button->autoDefault(), qPrintable(button->text()));
        }
    });
}

void ModifyDialogTest::addingClosesAndTheNextOpeningRemembers() {
    WhileOpen([&] {
        QTest::keyClicks(NewValue(), QStringLiteral("100"));
        QTest::mouseClick(Child<QPushButton>("btnAdd"), Qt::LeftButton);
        // Checked inside the lambda because WhenActiveModal closes the dialog right afterwards,
        // which would hide a dialog that had failed to close itself.
        QVERIFY(!windows->modify.isVisible());
    });
    // The LBA starts at 16450559, so adding 100 gives 16450659; the second opening adds the
    // remembered 100 again and gives 16450759.
    QCOMPARE(windows->Lba(), QStringLiteral("16450659"));

    WhileOpen([&] {
        QCOMPARE(NewValue()->text(), QStringLiteral("100"));
        // Focus returns to the button used last time, not to the amount as on a first opening, so
        // Return alone repeats the addition.
        QTRY_COMPARE(QApplication::focusWidget(), Child<QPushButton>("btnAdd"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(!windows->modify.isVisible());
    });
    QCOMPARE(windows->Lba(), QStringLiteral("16450759"));
}

void ModifyDialogTest::adjustmentsNotMadeKeepTheDialogOpen_data() {
    QTest::addColumn<QString>("lba");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("errorBox");

    QTest::newRow("negative amount, add: nothing at all") << "16450559"
                                                          << "-5"
                                                          << "btnAdd" << QString();
    QTest::newRow("negative amount, subtract: nothing at all") << "16450559"
                                                               << "-5"
                                                               << "btnSubtract" << QString();
    // No error box is expected although xyz cannot be read: a negative amount ends the matter
    // before an unreadable LBA is reported.
    QTest::newRow("negative amount with an LBA that is no number") << "xyz"
                                                                   << "-5"
                                                                   << "btnAdd" << QString();
    QTest::newRow("amount that is no number") << "16450559"
                                              << "abc"
                                              << "btnAdd"
                                              << "'abc' is not a valid floating point value.";
    QTest::newRow("LBA that is no number") << ""
                                           << "100"
                                           << "btnSubtract"
                                           << "'' is not a valid floating point value.";
    // Each operand fits an 80-bit extended value, whose largest is about 1.19e4932, but their sum
    // of 2e4932 does not. The row therefore tests the result, not the reading of the inputs.
    QTest::newRow("result beyond the extended range") << "1e4932"
                                                      << "1e4932"
                                                      << "btnAdd"
                                                      << "Floating point overflow.";
}

void ModifyDialogTest::adjustmentsNotMadeKeepTheDialogOpen() {
    QFETCH(QString, lba);
    QFETCH(QString, amount);
    QFETCH(QString, button);
    QFETCH(QString, errorBox);

    windows->SetLba(lba);
    WhileOpen([&] {
        NewValue()->setText(amount);
        QString shown;
        // This call nests inside the one made by WhileOpen: the click raises a second modal window
        // over the dialog, and that box is closed before the checks below run.
        WhenActiveModal(
            [&] {
                QTest::mouseClick(Child<QPushButton>(qPrintable(button)), Qt::LeftButton);
                if (errorBox.isEmpty()) {
                    // Give a box that should not come the time to come.
                    QTest::qWait(100);
                }
            },
            [&](QWidget& box) {
                if (auto* message = qobject_cast<QMessageBox*>(&box)) {
                    shown = message->text();
                }
            });
        // One comparison covers both kinds of row: with no box, `shown` stays null, which QString
        // treats as equal to an empty string.
        QCOMPARE(shown, errorBox);
        QVERIFY(windows->modify.isVisible());
        // An error box takes activation with it, so the dialog needs a moment to become active
        // again.
        QTRY_VERIFY(windows->modify.isActiveWindow());
        QCOMPARE(NewValue()->text(), amount);
    });
    QCOMPARE(windows->Lba(), lba);
}

// Far beyond the 32,767 characters a line edit keeps by default.
void ModifyDialogTest::pastedAmountIsReadWhole_data() {
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("lba");
    // The text is 40,002 characters long with the x at the very end. A field cut at 32,767 would
    // lose the x, and with it the reason for the error.
    QTest::newRow("letter after 40,000 spaces: error box")
        << QLatin1Char('5') + QString(40000, QLatin1Char(' ')) + QLatin1Char('x') << QString();
    // That is 1,048,575 zeros and a 7, or 1,048,576 characters. Read whole it is 7, and 16450559 +
    // 7 = 16450566; a cut field would hold only zeros and leave the LBA as it was.
    QTest::newRow("seven after a mebibyte of zeros: adds 7")
        << QString((1 << 20) - 1, QLatin1Char('0')) + QLatin1Char('7') << "16450566";
}

void ModifyDialogTest::pastedAmountIsReadWhole() {
    QFETCH(QString, amount);
    QFETCH(QString, lba);
    QGuiApplication::clipboard()->setText(amount);
    WhileOpen([&] {
        NewValue()->selectAll();
        QTest::keySequence(NewValue(), QKeySequence::Paste);
        // Comparing lengths shows that nothing was cut, without printing a megabyte of text on
        // failure.
        QCOMPARE(NewValue()->text().size(), amount.size());
        QString errorBox;
        WhenActiveModal(
            [&] {
                QTest::mouseClick(Child<QPushButton>("btnAdd"), Qt::LeftButton);
                if (!lba.isEmpty()) {
                    QTest::qWait(100);
                }
            },
            [&](QWidget& box) { errorBox = QString::fromLatin1(box.metaObject()->className()); });
        QCOMPARE(errorBox, lba.isEmpty() ? QStringLiteral("vexmar::TErrorBox") : QString());
        // An empty `lba` in the row stands for the failing case: the dialog stays open after an
        // error and closes after an addition.
        QCOMPARE(windows->modify.isVisible(), lba.isEmpty());
    });
    QCOMPARE(windows->Lba(), lba.isEmpty() ? QStringLiteral("16450559") : lba);
}

// The test's last branch sends `way` itself as a keystroke, so another key combination needs only
// a row here, while any other way of closing needs its own branch.
void ModifyDialogTest::everyWayOfClosingLeavesTheLba_data() {
    QTest::addColumn<QString>("way");
    QTest::newRow("Cancel button") << "Cancel";
    QTest::newRow("close box") << "close box";
    QTest::newRow("system close keystroke") << "alt+F4";
    QTest::newRow("system menu") << "system menu";
}

void ModifyDialogTest::everyWayOfClosingLeavesTheLba() {
    QFETCH(QString, way);
    WhileOpen([&] {
        // A pending amount makes a wrongly applied change visible: it would turn 16450559 into
        // 16450659.
        QTest::keyClicks(NewValue(), QStringLiteral("100"));
        QTRY_VERIFY(windows->modify.isActiveWindow());
        // Real desktop input follows the window manager's idea of the active window, which can lag
        // behind Qt's, so both must agree first.
        QTRY_COMPARE(WindowManagerActiveWindow(), windows->modify.winId());
        if (way == QLatin1String("Cancel")) {
            QTest::mouseClick(Child<QPushButton>("Cancel"), Qt::LeftButton);
        } else if (way == QLatin1String("system menu")) {
            // openbox opens the window menu on Alt+Space; C picks its Close entry.
            QVERIFY(PressOnDesktop({QStringLiteral("alt+space")}));
            // The menu gives no sign of being open; give it the time a user would.
            QTest::qWait(300);
            QVERIFY(PressOnDesktop({QStringLiteral("c")}));
        } else if (way == QLatin1String("close box")) {
            // The close box is part of the window manager's frame, and Qt reports these two
            // rectangles as equal until it knows the size of that frame.
            QTRY_VERIFY(windows->modify.frameGeometry() != windows->modify.geometry());
            QVERIFY(ClickOnDesktop(CloseBoxOf(windows->modify)));
        } else {
            QVERIFY(PressOnDesktopUntil({way}, [&] { return !windows->modify.isVisible(); }));
        }
        // Waiting here, inside the lambda, proves that the user's action closed the dialog and not
        // the close() in WhenActiveModal.
        QTRY_VERIFY(!windows->modify.isVisible());
    });
    QCOMPARE(windows->Lba(), QStringLiteral("16450559"));
    QTRY_VERIFY(windows->main.isActiveWindow());
}

void ModifyDialogTest::keys_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("lba");
    QTest::addColumn<bool>("closes");

    // Qt Test needs the exact type of the column, and Qt::NoModifier alone is a plain enumerator.
    // The int casts on the keys are there for the same reason.
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    // keys() starts each row with LBA 10 and amount 0.5, so adding gives 10.5, subtracting 9.5,
    // and 10 means that nothing was applied.
    QTest::newRow("Alt+A in the amount field adds")
        << "NewValue" << int(Qt::Key_A) << Qt::KeyboardModifiers(Qt::AltModifier) << "10.5" << true;
    QTest::newRow("Alt+S in the amount field subtracts 0.5 from 10")
        << "NewValue" << int(Qt::Key_S) << Qt::KeyboardModifiers(Qt::AltModifier) << "9.5" << true;
    QTest::newRow("A alone on Cancel adds") << "Cancel" << int(Qt::Key_A) << none << "10.5" << true;
    QTest::newRow("S alone on Add subtracts")
        << "btnAdd" << int(Qt::Key_S) << none << "9.5" << true;
    QTest::newRow("Enter on Subtract presses it")
        << "btnSubtract" << int(Qt::Key_Return) << none << "9.5" << true;
    QTest::newRow("Space on Add presses it")
        << "btnAdd" << int(Qt::Key_Space) << none << "10.5" << true;
    QTest::newRow("Enter on Cancel presses it")
        << "Cancel" << int(Qt::Key_Return) << none << "10" << true;
    QTest::newRow("Enter in the amount field presses nothing")
        << "NewValue" << int(Qt::Key_Return) << none << "10" << false;
    QTest::newRow("keypad Enter in the amount field presses nothing")
        << "NewValue" << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << "10"
        << false;
    QTest::newRow("Escape in the amount field does nothing")
        << "NewValue" << int(Qt::Key_Escape) << none << "10" << false;
    QTest::newRow("Escape on a button does nothing")
        << "btnAdd" << int(Qt::Key_Escape) << none << "10" << false;
    QTest::newRow("A alone in the amount field is typed")
        << "NewValue" << int(Qt::Key_A) << none << "10" << false;
}

void ModifyDialogTest::keys() {
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, lba);
    QFETCH(bool, closes);

    windows->SetLba(QStringLiteral("10"));
    WhileOpen([&] {
        NewValue()->setText(QStringLiteral("0.5"));
        auto* target = Child<QWidget>(qPrintable(focus));
        target->setFocus(Qt::OtherFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), target);
        QTest::keyClick(target, Qt::Key(key), modifiers);
        QCOMPARE(windows->modify.isVisible(), !closes);
        if (!closes) {
            // The check above catches a dialog that closes at once; this wait catches one that
            // closes a little later.
            QTest::qWait(150);
            QVERIFY(windows->modify.isVisible());
        }
    });
    QCOMPARE(windows->Lba(), lba);
}

void ModifyDialogTest::tabCyclesThroughTheControls() {
    WhileOpen([&] {
        // The order begins after the amount field and ends on it, so four Tabs make one full
        // round.
        const QStringList order{"btnAdd", "btnSubtract", "Cancel", "NewValue"};
        QTRY_COMPARE(QApplication::focusWidget(), NewValue());
        for (const QString& name : order) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), name);
        }
        // Coming back by Tab selects the whole amount again, as opening the dialog does.
        QCOMPARE(NewValue()->selectedText(), QStringLiteral("0"));
    });
}

void ModifyDialogTest::reopensWhereAndAsLargeAsItWasLeft() {
    QRect left;
    WhileOpen([&] {
        // Moving the window before its first placement has settled could let that placement
        // override the new position.
        QTRY_COMPARE(windows->modify.frameGeometry().size(), QSize(202, 130));
        windows->modify.move(420, 300);
        windows->modify.resize(120, 70);
        // move() counts from the frame's corner while resize() sets the client area without the
        // frame, hence the two different getters.
        QTRY_COMPARE(windows->modify.frameGeometry().topLeft(), QPoint(420, 300));
        QTRY_COMPARE(windows->modify.size(), QSize(120, 70));
        const auto* scroll = Child<QScrollArea>("scrollArea");
        // At 120 by 70 the controls no longer fit: the Add button alone starts 64 pixels down.
        QTRY_VERIFY(scroll->horizontalScrollBar()->isVisible());
        QVERIFY(scroll->verticalScrollBar()->isVisible());
        left = windows->modify.frameGeometry();
    });
    WhileOpen([&] {
        QTRY_COMPARE(windows->modify.frameGeometry(), left);
        // The second look catches a window that opens in the right place and is then shifted.
        QTest::qWait(100);
        QCOMPARE(windows->modify.frameGeometry(), left);
    });
}

void ModifyDialogTest::blocksTheHelpWindow() {
    windows->help.show();
    QVERIFY(QTest::qWaitForWindowExposed(&windows->help));
    const auto* close = windows->help.findChild<QPushButton*>(QStringLiteral("SpeedButton1"));
    WhileOpen([&] {
        // Qt's simulated clicks bypass modality; a real one goes where the user's would.
        QVERIFY(ClickOnDesktop(close->mapToGlobal(close->rect().center())));
        // Asks for activation from code as well, which must not take the dialog's place either;
        // the wait gives such a change time to happen.
        windows->help.activateWindow();
        QTest::qWait(150);
        QVERIFY(windows->help.isVisible());
        QTRY_VERIFY(windows->modify.isActiveWindow());
    });
    QVERIFY(windows->help.isVisible());
    // The same click at the same spot now closes the help window, which shows that the earlier one
    // was blocked and did not simply miss the button.
    QVERIFY(ClickOnDesktop(close->mapToGlobal(close->rect().center())));
    QTRY_VERIFY(!windows->help.isVisible());
}

void ModifyDialogTest::mainWindowStandsAsideWhileOpen() {
    QTRY_VERIFY(KeptAbove(windows->main));
    WhileOpen([&] {
        QTRY_VERIFY(!KeptAbove(windows->main));
        // An error box from inside the dialog must not put the main window back on top.
        NewValue()->setText(QStringLiteral("abc"));
        WhenActiveModal([&] { QTest::mouseClick(Child<QPushButton>("btnAdd"), Qt::LeftButton); },
                        [](QWidget&) {});
        // The state is read only once the box is gone and the dialog is active again, since that
        // return is when the main window could wrongly be raised.
        QTRY_VERIFY(windows->modify.isActiveWindow());
        QVERIFY(!KeptAbove(windows->main));
    });
    QTRY_VERIFY(KeptAbove(windows->main));
    QTRY_VERIFY(windows->main.isActiveWindow());
}

void ModifyDialogTest::controlsAreNamedForAssistiveTools() {
    // Pairs each control's object name with the name a screen reader is given for it.
    const std::pair<const char*, const char*> names[] = {{"NewValue", "Amount"},
                                                         {"btnAdd", "Add"},
                                                         {"btnSubtract", "Subtract"},
                                                         {"Cancel", "Cancel"}};
    for (const auto& [control, name] : names) {
        QAccessibleInterface* accessible =
            QAccessible::queryAccessibleInterface(Child<QWidget>(control));
        QVERIFY(accessible != nullptr);
        QCOMPARE(accessible->text(QAccessible::Name), QString::fromLatin1(name));
    }
}

// The moc include has to follow the class, because Q_OBJECT is used in a .cpp file rather than in
// a header.
QTEST_MAIN(ModifyDialogTest)
#include "ModifyDialogTest.moc"
