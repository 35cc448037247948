// The main window as a user meets it, on a real X server with a window manager.

#include "DesktopDriving.h"
#include "ModalScope.h"
#include "ProgramWindows.h"
#include "Reporting.h"
#include "WindowManager.h"
#include "WindowTesting.h"

#include <QAccessible>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <map>
#include <memory>

using namespace vexmar;

namespace {

using Texts = std::map<QString, QString>;

// The outer rectangle, frame included, as the window system has it now. QWidget::frameGeometry
// keeps the frame it knew at the last move or resize, and a box that the window manager frames
// where it already stands gets neither: it would stay unframed for the whole test.
QRect OuterRectangle(const QWidget& box) {
    // windowHandle() is null until the widget has a native window, so the box must have been shown
    // before this is called.
    return box.windowHandle()->frameGeometry();
}

// The outer rectangle centred on the screen to the pixel.
bool CentredOnScreen(const QWidget& box) {
    // QRect::center rounds to whole pixels, so an exactly centred box can be off by one. On a 1280
    // by 800 screen at the origin the centre is (639, 399): a box centred at (640, 399) gives
    // length 1 and passes, one at (640, 400) gives 2 and fails.
    const QPoint offset = OuterRectangle(box).center() - box.screen()->geometry().center();
    return offset.manhattanLength() <= 1;
}

const QStringList kFieldNames{QStringLiteral("dgHeads"),     QStringLiteral("dgSectors"),
                              QStringLiteral("chsCylinder"), QStringLiteral("chsHead"),
                              QStringLiteral("chsSector"),   QStringLiteral("lbaSector")};

} // namespace

// init builds new windows for each row, so a test may leave fields, focus and spinner as it likes,
// and expected numbers count from the start value 16450559. Presses that open a modal window go
// through CatchModal, which notes what the window showed so that it can be checked after closing.
class MainWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ProgramWindows> windows;

    QLineEdit* Field(const QString& name) const {
        return windows->main.findChild<QLineEdit*>(name);
    }
    QPushButton* Button(const QString& name) const {
        return windows->main.findChild<QPushButton*>(name);
    }
    QToolButton* Arrow(const QString& accessibleName) const {
        return windows->Arrow(accessibleName);
    }
    QString Lba() const { return Field(QStringLiteral("lbaSector"))->text(); }
    Texts AllTexts() const {
        Texts texts;
        for (const QString& name : kFieldNames) {
            texts[name] = Field(name)->text();
        }
        return texts;
    }
    // Fields the map does not name keep their text, so a row has to give only what differs from
    // the defaults.
    void SetTexts(const Texts& texts) {
        for (const auto& [name, text] : texts) {
            Field(name)->setText(text);
        }
    }
    // The click is delivered within this call, so the slots behind the button have run when it
    // returns. A press that opens a modal box is therefore made inside CatchModal.
    void Press(const QString& button) { QTest::mouseClick(Button(button), Qt::LeftButton); }
    void Step(const QString& arrow) { QTest::mouseClick(Arrow(arrow), Qt::LeftButton); }

private slots:
    void initTestCase() { SetTitle(QStringLiteral("Vexmar")); }

    void init() {
        windows = std::make_unique<ProgramWindows>();
        QVERIFY(QTest::qWaitForWindowActive(&windows->main));
    }

    void cleanup() { windows.reset(); }

    void startsWithTheDefaultsAndTheirNames_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("accessibleName");
        QTest::addColumn<QString>("text");
        QTest::newRow("heads") << "dgHeads"
                               << "Heads"
                               << "255";
        QTest::newRow("sectors") << "dgSectors"
                                 << "Sectors"
                                 << "63";
        QTest::newRow("cylinder") << "chsCylinder"
                                  << "Cylinder"
                                  << "1023";
        QTest::newRow("head") << "chsHead"
                              << "Head"
                              << "254";
        QTest::newRow("sector") << "chsSector"
                                << "Sector"
                                << "63";
        // Follows from the rows above: (1023 * 255 + 254) * 63 + 63 - 1 = 16450559.
        QTest::newRow("lba") << "lbaSector"
                             << "LBA Sector"
                             << "16450559";
        QTest::newRow("spinner") << "UpDown1"
                                 << "Step LBA"
                                 << "";
        QTest::newRow("chs to lba") << "CHS2LBA"
                                    << "CHS to LBA"
                                    << "CHS to LBA";
        QTest::newRow("lba to chs") << "LBA2CHS"
                                    << "LBA to CHS"
                                    << "LBA to CHS";
        QTest::newRow("clear") << "SpeedButton2"
                               << "CLEAR"
                               << "CLEAR";
        QTest::newRow("help") << "SpeedButton1"
                              << "HELP"
                              << "HELP";
    }
    void startsWithTheDefaultsAndTheirNames() {
        QFETCH(QString, control);
        QFETCH(QString, accessibleName);
        QFETCH(QString, text);
        auto* widget = windows->main.findChild<QWidget*>(control);
        QVERIFY(widget != nullptr);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        QVERIFY(accessible != nullptr);
        QCOMPARE(accessible->text(QAccessible::Name), accessibleName);
        // A control that is neither a line edit nor a push button has only its accessible name
        // checked; the spinner's row leaves the text empty for that reason.
        if (auto* field = qobject_cast<QLineEdit*>(widget)) {
            QCOMPARE(field->text(), text);
        } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
            QCOMPARE(button->text(), text);
        }
    }

    void windowHasItsDesignedFrame() {
        QCOMPARE(windows->main.windowTitle(), QStringLiteral("Vexmar"));
        QCOMPARE(windows->main.size(), QSize(146, 270));
        // Equal limits mean that the user cannot resize the window.
        QCOMPARE(windows->main.minimumSize(), windows->main.maximumSize());
        for (const char* box : {"GroupBox1", "GroupBox2", "GroupBox3"}) {
            QCOMPARE(windows->main.findChild<QGroupBox*>(QString::fromLatin1(box))->width(), 146);
        }
    }

    void conversionsShowTheirOutcome_data() {
        // The before and after columns hold only the fields a row changes; what they leave out has
        // to keep its text. An empty boxClass means that no box may open, and rows with a box have
        // an empty after, as a refused conversion writes nothing.
        QTest::addColumn<Texts>("before");
        QTest::addColumn<QString>("button");
        QTest::addColumn<Texts>("after");
        QTest::addColumn<QString>("boxClass");
        QTest::addColumn<QString>("boxText");
        const QString chsToLba = QStringLiteral("CHS2LBA");
        const QString lbaToChs = QStringLiteral("LBA2CHS");
        const QString message = QStringLiteral("vexmar::TMessageBox");
        const QString error = QStringLiteral("vexmar::TErrorBox");
        const QString geometryMessage =
            QStringLiteral("Disk Geometry values must be greater than zero. USER ERROR.");
        QTest::newRow("defaults convert to their own LBA")
            << Texts{} << chsToLba << Texts{{"lbaSector", "16450559"}} << ""
            << "";
        // With 255 heads and 63 sectors, 63 / 63 gives one full track and remainder 0: head 1 and
        // sector 0 + 1 = 1. The cylinder is 0, as 63 is less than 255 * 63 = 16065.
        QTest::newRow("LBA 63 is the first sector of head 1")
            << Texts{{"lbaSector", "63"}} << lbaToChs
            << Texts{{"chsCylinder", "0"}, {"chsHead", "1"}, {"chsSector", "1"}} << ""
            << "";
        QTest::newRow("zero heads: geometry message")
            << Texts{{"dgHeads", "0"}, {"lbaSector", "7"}} << lbaToChs << Texts{} << message
            << geometryMessage;
        QTest::newRow("negative head: CHS message")
            << Texts{{"chsHead", "-1"}} << chsToLba << Texts{} << message
            << "No CHS values can be less than zero. USER ERROR.";
        QTest::newRow("negative LBA: LBA message")
            << Texts{{"lbaSector", "-1"}} << lbaToChs << Texts{} << message
            << "LBA Sector value must be greater than zero. How can the disk have negative "
               "size, I mean come on...";
        QTest::newRow("letters: error box with a full stop added")
            << Texts{{"dgSectors", "abc"}} << lbaToChs << Texts{} << error
            << "'abc' is not a valid floating point value.";
        // The literal is split after \0 because \04 would be read as one octal escape, and the
        // length 4 is given because the conversion would otherwise stop at the NUL. The box text
        // is counted the same way: 4 bytes up to the NUL, 2 for the digit and quote, 37 for the
        // rest, 43 in all.
        QTest::newRow("a NUL byte is quoted with the rest of the text")
            << Texts{{"chsHead", QString::fromUtf8("25\0"
                                                   "4",
                                                   4)}}
            << chsToLba << Texts{} << error
            << QString::fromUtf8("'25\0"
                                 "4' is not a valid floating point value.",
                                 43);
        QTest::newRow("non-ASCII text is quoted as typed")
            << Texts{{"chsSector", QStringLiteral("6\u00b3")}} << chsToLba << Texts{} << error
            << QStringLiteral("'6\u00b3' is not a valid floating point value.");
        // CHS to LBA reads the LBA field too, though it is about to overwrite it, so text there
        // that is no number stops it.
        QTest::newRow("empty LBA stops CHS to LBA")
            << Texts{{"lbaSector", ""}} << chsToLba << Texts{} << error
            << "'' is not a valid floating point value.";
        // 1E30 can be read as a number, but a signed 64-bit integer ends near 9.2E18, so this
        // fails later than letters do and with another message.
        QTest::newRow("LBA beyond 64 bits stops CHS to LBA")
            << Texts{{"lbaSector", "1E30"}} << chsToLba << Texts{} << error
            << "Invalid floating point operation.";
    }
    void conversionsShowTheirOutcome() {
        QFETCH(Texts, before);
        QFETCH(QString, button);
        QFETCH(Texts, after);
        QFETCH(QString, boxClass);
        QFETCH(QString, boxText);
        // The order matters: expected is taken once the row's texts are set, so it holds the
        // defaults, the row's input and, on top, the changes from after.
        SetTexts(before);
        Texts expected = AllTexts();
        for (const auto& [name, text] : after) {
            expected[name] = text;
        }
        const SeenModal seen = CatchModal([&] { Press(button); });
        QCOMPARE(seen.shown, !boxClass.isEmpty());
        if (seen.shown) {
            QCOMPARE(seen.className, boxClass);
            QCOMPARE(seen.title, QStringLiteral("Vexmar"));
            QCOMPARE(seen.text, boxText);
            QCOMPARE(seen.icon, boxClass == QLatin1String("vexmar::TErrorBox")
                                    ? QMessageBox::Critical
                                    : QMessageBox::NoIcon);
        }
        QCOMPARE(AllTexts(), expected);
    }

    void clearZeroesEveryFieldSoTheGeometryIsRefused() {
        Press(QStringLiteral("SpeedButton2"));
        const Texts zeros{{"dgHeads", "0"}, {"dgSectors", "0"}, {"chsCylinder", "0"},
                          {"chsHead", "0"}, {"chsSector", "0"}, {"lbaSector", "0"}};
        QCOMPARE(AllTexts(), zeros);
        const SeenModal seen = CatchModal([&] { Press(QStringLiteral("LBA2CHS")); });
        QCOMPARE(seen.text,
                 QStringLiteral("Disk Geometry values must be greater than zero. USER ERROR."));
        QCOMPARE(AllTexts(), zeros);
    }

    void spinnerStepsOnlyWithinItsBounds() {
        // The bounds are those of the spinner's own count, not of the LBA. It starts at the lower
        // one and refuses to step down, though the number could be smaller; after one step up
        // there is one to take back.
        Step(QStringLiteral("Step LBA down"));
        QCOMPARE(Lba(), QStringLiteral("16450559"));
        Step(QStringLiteral("Step LBA up"));
        QCOMPARE(Lba(), QStringLiteral("16450560"));
        Step(QStringLiteral("Step LBA down"));
        QCOMPARE(Lba(), QStringLiteral("16450559"));
        // The count has room for 100 steps from the start, so the 101st press changes nothing, and
        // the step down after it takes effect at once.
        for (int press = 0; press < 101; ++press) {
            Step(QStringLiteral("Step LBA up"));
        }
        QCOMPARE(Lba(), QStringLiteral("16450659"));
        Step(QStringLiteral("Step LBA down"));
        QCOMPARE(Lba(), QStringLiteral("16450658"));
    }

    void spinnerCountsADoubleClickAsTwoPresses() {
        QToolButton* up = Arrow(QStringLiteral("Step LBA up"));
        // Sent to the native window and not to the button, so that Qt itself looks up the widget
        // under the point, as for a real double click. The position must then be in the window's
        // coordinates, hence mapTo. Two steps from 16450559 give 16450561.
        QTest::mouseDClick(windows->main.windowHandle(), Qt::LeftButton, {},
                           up->mapTo(&windows->main, up->rect().center()));
        QCOMPARE(Lba(), QStringLiteral("16450561"));
    }

    void spinnerRepeatsWhileHeld() {
        QToolButton* up = Arrow(QStringLiteral("Step LBA up"));
        QTest::mousePress(up, Qt::LeftButton);
        QCOMPARE(Lba(), QStringLiteral("16450560"));
        // 16450562 is three above the start: the step made by the press itself and two repeats.
        QTRY_VERIFY_WITH_TIMEOUT(Lba().toLongLong() >= 16450562, 5000);
        QTest::mouseRelease(up, Qt::LeftButton);
        const QString released = Lba();
        QTest::qWait(up->autoRepeatInterval() * 3);
        QCOMPARE(Lba(), released);
    }

    void spinnerFailureLeavesTheFieldAlone() {
        Field(QStringLiteral("lbaSector"))->setText(QStringLiteral("x1"));
        const SeenModal seen = CatchModal([&] { Step(QStringLiteral("Step LBA up")); });
        QCOMPARE(seen.text, QStringLiteral("'x1' is not a valid floating point value."));
        QCOMPARE(Lba(), QStringLiteral("x1"));
    }

    // The box of a failing step opens while the mouse button is still down, so the release goes
    // to a window that modality blocks. That must not leave the press, and its repeat, going on.
    void realPressOfAFailingStepOpensOneBoxAndLetsGo_data() {
        QTest::addColumn<QString>("lba");
        QTest::newRow("empty") << "";
        QTest::newRow("letters") << "abc";
    }
    void realPressOfAFailingStepOpensOneBoxAndLetsGo() {
        QFETCH(QString, lba);
        Field(QStringLiteral("lbaSector"))->setText(lba);
        QToolButton* up = Arrow(QStringLiteral("Step LBA up"));
        const QPoint arrow = up->mapToGlobal(up->rect().center());
        // Declared ahead of the timer's callback, which uses it, and filled before poll.start(),
        // so no tick finds it null.
        std::unique_ptr<QProcess> hold;
        int boxes = 0;
        // A QPointer turns null when its box is deleted, so a second box is counted even if it
        // gets the same address, while one box seen over many ticks counts once.
        QPointer<QWidget> counted;
        QTimer poll;
        poll.setInterval(10);
        connect(&poll, &QTimer::timeout, [&] {
            QWidget* box = QApplication::activeModalWidget();
            if (box == nullptr || !box->isVisible()) {
                return;
            }
            if (box != counted) {
                counted = box;
                ++boxes;
            }
            // OK is held back until the mouse process has ended, so that the release happens with
            // the box still open, which is the case under test. Pressing it sooner could let the
            // release reach the main window.
            if (hold->state() == QProcess::NotRunning) {
                PressOk(*box);
            }
        });
        hold = HoldOnDesktop(arrow, 150);
        poll.start();
        QVERIFY(WaitUntil([&] {
            return hold->state() == QProcess::NotRunning &&
                   QApplication::activeModalWidget() == nullptr;
        }));
        // Time enough for a press left going to repeat.
        const int repeats = up->autoRepeatDelay() + up->autoRepeatInterval();
        QTest::qWait(repeats);
        poll.stop();
        QCOMPARE(boxes, 1);
        QVERIFY(!up->isDown());
        QCOMPARE(Lba(), lba);

        // The arrow must work again afterwards: one click steps 7 to 8, and waiting as long as
        // before shows that it steps no further.
        Field(QStringLiteral("lbaSector"))->setText(QStringLiteral("7"));
        QVERIFY(ClickOnDesktop(arrow));
        QVERIFY(WaitUntil([&] { return Lba() == QLatin1String("8"); }));
        QTest::qWait(repeats);
        QCOMPARE(Lba(), QStringLiteral("8"));
    }

    void realPressOnAValidLbaRepeatsUntilLetGo() {
        Field(QStringLiteral("lbaSector"))->setText(QStringLiteral("7"));
        QToolButton* up = Arrow(QStringLiteral("Step LBA up"));
        // The hold lasts the delay and one and a half intervals: the press makes 7 into 8, the
        // first repeat after the delay makes 9, and the second an interval later 10. Only 9 is
        // required below, so one late timer tick does not fail the test.
        const std::unique_ptr<QProcess> hold =
            HoldOnDesktop(up->mapToGlobal(up->rect().center()),
                          up->autoRepeatDelay() + up->autoRepeatInterval() * 3 / 2);
        QVERIFY(WaitUntil([&] { return hold->state() == QProcess::NotRunning; }, 5000));
        // The process may end before its release has been handled here, so the button's state is
        // awaited before the value is read.
        QVERIFY(WaitUntil([&] { return !up->isDown(); }));
        const qlonglong released = Lba().toLongLong();
        QVERIFY2(released >= 9, qPrintable(Lba()));
        QTest::qWait(2 * up->autoRepeatInterval());
        QCOMPARE(Lba().toLongLong(), released);
    }

    void firstActivationSelectsTheCylinder() {
        QCOMPARE(QApplication::focusWidget(), Field(QStringLiteral("chsCylinder")));
        QCOMPARE(Field(QStringLiteral("chsCylinder"))->selectedText(), QStringLiteral("1023"));
    }

    void tabVisitsTheFieldsAndButtonsInOrderSelectingEachText() {
        // The list begins after the cylinder, which has the focus at start, and ends with it, so
        // it is a full round. The spinner's arrows, HELP and CLEAR are not part of it.
        const QStringList order{"chsHead", "chsSector", "lbaSector", "CHS2LBA",
                                "LBA2CHS", "dgHeads",   "dgSectors", "chsCylinder"};
        for (const QString& next : order) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), next);
            if (auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget())) {
                QCOMPARE(field->selectedText(), field->text());
            }
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("dgSectors"));
    }

    void mouseClickInAFieldOnlyPlacesTheCaret() {
        QLineEdit* head = Field(QStringLiteral("chsHead"));
        QTest::mouseClick(head, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), head);
        QVERIFY(!head->hasSelectedText());
    }

    void enterInAFieldPressesNothing() {
        // The 5 is a marker: had Enter pressed CHS to LBA, the field would hold 16450559.
        Field(QStringLiteral("lbaSector"))->setText(QStringLiteral("5"));
        QTest::keyClick(Field(QStringLiteral("chsCylinder")), Qt::Key_Return);
        QTest::keyClick(Field(QStringLiteral("chsCylinder")), Qt::Key_Enter);
        QCOMPARE(Lba(), QStringLiteral("5"));
    }

    void keysPressTheFocusedButton_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }
    void keysPressTheFocusedButton() {
        QFETCH(int, key);
        Field(QStringLiteral("lbaSector"))->setText(QStringLiteral("5"));
        // This press is there to give the button the focus. It also converts, so the 5 has to be
        // put back before the key is tried.
        Press(QStringLiteral("CHS2LBA"));
        QCOMPARE(QApplication::focusWidget(), Button(QStringLiteral("CHS2LBA")));
        Field(QStringLiteral("lbaSector"))->setText(QStringLiteral("5"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QCOMPARE(Lba(), QStringLiteral("16450559"));
    }

    void arrowsMoveAmongTheWindowsOwnControls() {
        Press(QStringLiteral("CHS2LBA"));
        // Sends the key to whatever has the focus and returns the name of the control that has it
        // afterwards. The checks below are thus one walk, each starting where the last one ended.
        const auto arrow = [](Qt::Key key) {
            QTest::keyClick(QApplication::focusWidget(), key);
            return QApplication::focusWidget()->objectName();
        };
        QCOMPARE(arrow(Qt::Key_Right), QStringLiteral("LBA2CHS"));
        QCOMPARE(arrow(Qt::Key_Down), QStringLiteral("GroupBox1"));
        QCOMPARE(arrow(Qt::Key_Right), QStringLiteral("GroupBox2"));
        QCOMPARE(arrow(Qt::Key_Left), QStringLiteral("GroupBox1"));
        // From the group box Tab leads on to a field, and there Down moves nothing, so the focus
        // is put back on a button before the walk goes on.
        QCOMPARE(arrow(Qt::Key_Tab), QStringLiteral("dgHeads"));
        QCOMPARE(arrow(Qt::Key_Down), QStringLiteral("dgHeads"));
        Press(QStringLiteral("CHS2LBA"));
        QCOMPARE(arrow(Qt::Key_Up), QStringLiteral("GroupBox3"));
        QCOMPARE(arrow(Qt::Key_Backtab), QStringLiteral("chsSector"));
    }

    void speedButtonsNeverTakeTheFocus() {
        QLineEdit* head = Field(QStringLiteral("chsHead"));
        QTest::mouseClick(head, Qt::LeftButton);
        // CHS2LBA takes the focus when pressed, but CLEAR has to leave it in the field. HELP is
        // checked by its policy alone, as pressing it would bring up another window.
        Press(QStringLiteral("SpeedButton2"));
        QCOMPARE(QApplication::focusWidget(), head);
        QCOMPARE(Button(QStringLiteral("SpeedButton1"))->focusPolicy(), Qt::NoFocus);
    }

    void boxesLiftTheStayOnTopPlaceWhileOpen_data() {
        QTest::addColumn<QString>("lba");
        QTest::newRow("message box") << "-1";
        QTest::newRow("error box") << "abc";
    }
    void boxesLiftTheStayOnTopPlaceWhileOpen() {
        QFETCH(QString, lba);
        QVERIFY(WaitUntil([&] { return KeptAbove(windows->main); }));
        // In Qt a change of window flags hides the window and can give it a new native one. The
        // same id and position afterwards, with the window visible, show that its place on top was
        // restored without such a trace.
        const WId native = windows->main.winId();
        const QPoint position = windows->main.pos();
        Field(QStringLiteral("lbaSector"))->setText(lba);
        const SeenModal seen = CatchModal([&] { Press(QStringLiteral("LBA2CHS")); });
        QVERIFY(seen.shown);
        QVERIFY(!seen.mainWindowAbove);
        QVERIFY(WaitUntil([&] { return KeptAbove(windows->main); }));
        QCOMPARE(windows->main.winId(), native);
        QVERIFY(windows->main.isVisible());
        QCOMPARE(windows->main.pos(), position);
        QVERIFY(QTest::qWaitForWindowActive(&windows->main));
        QCOMPARE(Lba(), lba);
    }

    void nestedModalWindowsKeepTheMainWindowOrdinaryUntilTheLastCloses() {
        QDialog outer;
        // Starts as true so that the check below fails if the inner steps never got as far as
        // reading the state.
        bool aboveBetween = true;
        const SeenModal seen = CatchModal(
            [&] {
                // ShowModal holds this function up while the dialog is open, so the inner box has
                // to be started from the dialog's own event loop; the timer is set beforehand for
                // that.
                QTimer::singleShot(0, &outer, [&] {
                    const SeenModal inner = CatchModal([] { ShowErrorBox(QStringLiteral("x")); });
                    QVERIFY(inner.shown);
                    QVERIFY(!inner.mainWindowAbove);
                    // Gives the window manager time to put the main window back on top, had
                    // closing the inner box asked for it. The state is then read while the outer
                    // dialog is still open.
                    QTest::qWait(50);
                    aboveBetween = KeptAbove(windows->main);
                    outer.reject();
                });
                ShowModal(outer);
            },
            [](QWidget&) {});
        QVERIFY(seen.shown);
        QVERIFY(!aboveBetween);
        QVERIFY(WaitUntil([&] { return KeptAbove(windows->main); }));
    }

    void messageBoxClosesEveryWay_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Escape") << int(Qt::Key_Escape);
        QTest::newRow("close box") << 0;
    }
    void messageBoxClosesEveryWay() {
        QFETCH(int, key);
        Field(QStringLiteral("dgHeads"))->setText(QStringLiteral("0"));
        bool centred = false;
        const SeenModal seen = CatchModal([&] { Press(QStringLiteral("CHS2LBA")); },
                                          [&](QWidget& box) {
                                              // The window manager may place and frame the box a
                                              // little after it is shown, so its position is
                                              // awaited, and that before the box is closed.
                                              centred =
                                                  WaitUntil([&] { return CentredOnScreen(box); });
                                              if (key == 0) {
                                                  box.close();
                                              } else {
                                                  QTest::keyClick(&box, Qt::Key(key));
                                              }
                                          });
        QVERIFY(seen.shown);
        QVERIFY(centred);
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }

    void longTextGivesAnErrorBoxOnTheScreenWithItsExplanation_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::newRow("a mebibyte of sevens")
            << QString(1 << 20, QLatin1Char('7')) + QLatin1Char('x') << "'7777"
            << "777x' is not a valid floating point value.";
        QTest::newRow("100,000 spaces") << QString(100000, QLatin1Char(' ')) << "'  "
                                        << "  ' is not a valid floating point value.";
        // Different text at each end shows that both ends are kept in their places, which a run of
        // equal characters could not.
        QTest::newRow("distinct start and end")
            << QStringLiteral("begin") + QString(100000, QLatin1Char('5')) + QStringLiteral("end")
            << "'begin555"
            << "555end' is not a valid floating point value.";
        const QString fits = QStringLiteral("12 ").repeated(100);
        QTest::newRow("300 characters in short words fit as they are")
            << fits << QLatin1Char('\'') + fits << fits + "' is not a valid floating point value.";
    }
    void longTextGivesAnErrorBoxOnTheScreenWithItsExplanation() {
        QFETCH(QString, text);
        QFETCH(QString, start);
        QFETCH(QString, end);
        Field(QStringLiteral("chsCylinder"))->setText(text);
        bool onScreen = false;
        bool wholeTextShown = false;
        const SeenModal seen = CatchModal(
            [&] { Press(QStringLiteral("CHS2LBA")); },
            [&](QWidget& box) {
                onScreen = WaitUntil([&] {
                    return CentredOnScreen(box) &&
                           box.screen()->availableGeometry().contains(OuterRectangle(box));
                });
                for (const QLabel* label : box.findChildren<QLabel*>()) {
                    // The label is found by its text, as a message box can hold other labels.
                    // heightForWidth is the height the wrapped text needs at the present width; if
                    // the label is lower than that, part of the text is cut off.
                    if (label->text() == static_cast<QMessageBox&>(box).text()) {
                        wholeTextShown = label->heightForWidth(label->width()) <= label->height();
                    }
                }
                PressOk(box);
            });
        QCOMPARE(seen.className, QStringLiteral("vexmar::TErrorBox"));
        QVERIFY(onScreen);
        QVERIFY(wholeTextShown);
        // Places to break a long word are the one change that shows nothing.
        const QString shown = QString(seen.text).remove(QChar(0x200B));
        QVERIFY2(shown.startsWith(start), qPrintable(shown.left(80)));
        QVERIFY2(shown.endsWith(end), qPrintable(shown.right(80)));
        // The expected start and end outgrow the text only in the row that must fit: 301 + 338
        // characters against 300. For the mebibyte they are 5 + 42 against 1048577, so there the
        // middle has to be left out.
        const bool shortened = start.size() + end.size() < text.size();
        if (shortened) {
            QCOMPARE(shown.count(QChar(0x2026)), 1);
        } else {
            // Compares seen.text and not shown, so text in short words must not even be given
            // places to break.
            QCOMPARE(seen.text,
                     QLatin1Char('\'') + text + "' is not a valid floating point value.");
        }
        // A QLineEdit takes 32767 characters by default, so the field has to allow more for the
        // mebibyte to come back whole.
        QCOMPARE(Field(QStringLiteral("chsCylinder"))->text(), text);
        QCOMPARE(Lba(), QStringLiteral("16450559"));
    }

    void helpIsShownInFrontAndActive() {
        Press(QStringLiteral("SpeedButton1"));
        QVERIFY(QTest::qWaitForWindowActive(&windows->help));
        // The second press finds the help already open and must make it the active window just the
        // same.
        Press(QStringLiteral("SpeedButton1"));
        QVERIFY(QTest::qWaitForWindowActive(&windows->help));
        QVERIFY(windows->help.isVisible());
    }

    void doubleClickOnTheLbaOpensTheDialogModally() {
        QLineEdit* lba = Field(QStringLiteral("lbaSector"));
        const SeenModal seen = CatchModal(
            [&] {
                QTest::mouseDClick(windows->main.windowHandle(), Qt::LeftButton, {},
                                   lba->mapTo(&windows->main, lba->rect().center()));
            },
            [](QWidget& dialog) { dialog.close(); });
        QCOMPARE(seen.className, QStringLiteral("vexmar::TFormModify"));
        QVERIFY(!seen.mainWindowAbove);
        QVERIFY(WaitUntil([&] { return KeptAbove(windows->main); }));
        QCOMPARE(Lba(), QStringLiteral("16450559"));
    }

    void closingTheMainWindowEndsTheProgramWhileHelpIsVisible() {
        Press(QStringLiteral("SpeedButton1"));
        QVERIFY(QTest::qWaitForWindowExposed(&windows->help));
        // The close is queued because it has to happen inside exec(), whose return value is the
        // result under test.
        QTimer::singleShot(0, &windows->main, [this] { windows->main.close(); });
        // If closing the main window does not end the program, for instance because the visible
        // help counts as an open window, this ends exec() with 2 after five seconds, so the test
        // fails and does not hang.
        QTimer::singleShot(5000, [] { QCoreApplication::exit(2); });
        QCOMPARE(QApplication::exec(), 0);
    }
};

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
