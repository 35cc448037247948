// What a user sees and does with the help window: its page, showing it from the main window,
// hiding it again, and its place on the screen.

#include "DesktopDriving.h"
#include "FormFamily.h"
#include "ProgramWindows.h"
#include "WindowManager.h"

#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <memory>

using namespace vexmar;

// Each slot starts with a new set of windows, the main window active and the help window not yet
// opened. Most slots then open the page with a real button press on the main window and wait until
// it is exposed or active before they look at it. Sizes here are fixed pixels, so they hold for
// the designed text height of 13.
class HelpWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void showsEveryTextExactly_data();
    void showsEveryTextExactly();
    void headingsStandOut();
    void firstShowingIsPlacedAndPainted();
    void everyTextIsWhole();
    void nothingTakesTheFocus();
    void helpTwiceLeavesOneWindowInFront();
    void closingHidesAndReturnsToTheMainWindow_data();
    void closingHidesAndReturnsToTheMainWindow();
    void keepsThePositionItWasDraggedTo();

private:
    void PressHelp();
    // Looks only inside the help window, which matters for SpeedButton1: there it is the Close
    // button, while the main window's control of that name is HELP. Gives null when no child has
    // both the name and the type.
    template <typename T> T* Child(const QString& name) const {
        return windows->help.findChild<T*>(name);
    }

    std::unique_ptr<ProgramWindows> windows;
};

void HelpWindowTest::init() {
    windows = std::make_unique<ProgramWindows>();
    // The slots that follow the focus from window to window need the main window to have it first.
    QVERIFY(QTest::qWaitForWindowActive(&windows->main));
}

void HelpWindowTest::cleanup() {
    // A window dragged or left open by one slot must not reach the next, so all of them go.
    windows.reset();
}

void HelpWindowTest::PressHelp() {
    QTest::mouseClick(windows->main.findChild<QWidget*>(QStringLiteral("SpeedButton1")),
                      Qt::LeftButton);
}

// The texts are compared character by character, so the leading, doubled and trailing spaces and
// the spelling in these rows are part of what is expected.
void HelpWindowTest::showsEveryTextExactly_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");

    QTest::newRow("title heading") << "StaticText2"
                                   << "Vexmar (Ostravine)";
    QTest::newRow("purpose, spaces and misspelling kept")
        << "StaticText1"
        << "   Vexmar makes it easy to convert CHS Tuples to LBA Sectors.   A CHS Tuple describes "
           "a hard drive sector in terms of the pseudo Cylinder, Head and Sector values often "
           "associated with it.   An LBA Nubmer describes a sector in a simple linear manner. ";
    QTest::newRow("geometry heading") << "StaticText4"
                                      << "Disk Geometry Values";
    QTest::newRow("geometry paragraph")
        << "StaticText5"
        << "The Disk Geometry Heads and Sectors refer to the total number of pseudo heads and "
           "sectors on a disk as reported by the BIOS. These are necessary to correctly "
           "translate from CHS to LBA and vice versa.";
    QTest::newRow("CHS heading") << "StaticText3"
                                 << "CHS Tuple";
    QTest::newRow("CHS paragraph, trailing space kept")
        << "StaticText6"
        << "In a Partition Table, CHS Tuples describe both the Starting and Ending Sectors of a "
           "partition. These CHS values should match the equivalent values for the LBA Start "
           "Sector and the LBA Number of Sectors. ";
    QTest::newRow("LBA heading") << "StaticText8"
                                 << "LBA Sector";
    QTest::newRow("LBA paragraph")
        << "StaticText9"
        << "The LBA Sector is the logical block equivalent of a CHS Tuple. Starting Sectors are "
           "stored in the Partition Table. To obtain the Ending Sector, add the Starting Sector "
           "to the Number of Sectors and subtract 1.";
    QTest::newRow("closing paragraph, trailing space kept")
        << "StaticText7"
        << "Vexmar can help determine the correct Partition Table values when CHS and LBA do not "
           "match. Simply enter the data and use the CHS to LBA or LBA to CHS button for the "
           "type of conversion you wish to perform. ";
    QTest::newRow("note, leading spaces kept") << "StaticText10"
                                               << "   Revised Edition (May, 2011)";
}

void HelpWindowTest::showsEveryTextExactly() {
    QFETCH(QString, name);
    QFETCH(QString, text);

    auto* label = Child<QLabel>(name);
    QVERIFY(label != nullptr);
    QCOMPARE(label->text(), text);
    // Plain text keeps Qt from guessing whether a text is markup, which could change how its
    // spaces are shown.
    QCOMPARE(label->textFormat(), Qt::PlainText);
    // What a screen reader is given must be the same text, spaces included.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(label);
    QCOMPARE(accessible->role(), QAccessible::StaticText);
    QCOMPARE(accessible->text(QAccessible::Name), text);
}

// The page is laid out when it is first shown; these look at the page as shown.
void HelpWindowTest::headingsStandOut() {
    PressHelp();
    QVERIFY(QTest::qWaitForWindowExposed(&windows->help));
    for (const char* name : {"StaticText2", "StaticText4", "StaticText3", "StaticText8"}) {
        const auto* heading = Child<QLabel>(QLatin1String(name));
        const QFont font = heading->font();
        QVERIFY2(font.bold() && font.underline(), name);
        QCOMPARE(font.family(), FormFamily());
        QCOMPARE(font.pixelSize(), 13);
        QCOMPARE(heading->palette().color(QPalette::WindowText), QColor(Qt::blue));
        // A heading is as big as its one line of text plus 4 pixels each way. The label's own
        // metrics are used, so a size worked out before the bold font was set would not match.
        QCOMPARE(heading->size(),
                 heading->fontMetrics().size(Qt::TextSingleLine, heading->text()) + QSize(4, 4));
    }
    const auto* note = Child<QLabel>(QStringLiteral("StaticText10"));
    // The note is fitted to its text as the headings are, but keeps the window's plain font.
    QCOMPARE(note->font(), windows->help.font());
    QCOMPARE(note->size(),
             note->fontMetrics().size(Qt::TextSingleLine, note->text()) + QSize(4, 4));
    QVERIFY(Child<QLabel>(QStringLiteral("StaticText5"))->wordWrap());
}

void HelpWindowTest::firstShowingIsPlacedAndPainted() {
    PressHelp();
    QVERIFY(QTest::qWaitForWindowActive(&windows->help));
    QCOMPARE(windows->help.windowTitle(), QStringLiteral("Vexmar Help"));
    // Retried, because the window manager may put the window in its place only after it has become
    // active.
    QTRY_COMPARE(windows->help.frameGeometry().topLeft(), QPoint(64, 80));
    // Taller only where a substituted font needs more lines than the designed one.
    QCOMPARE(windows->help.width(), 272);
    QVERIFY(windows->help.height() >= 468);
    // Equal limits fix the size, and the window manager must have understood that too: it may not
    // offer resizing.
    QCOMPARE(windows->help.minimumSize(), windows->help.maximumSize());
    QVERIFY(!WindowManagerAtoms(windows->help, QStringLiteral("_NET_WM_ALLOWED_ACTIONS"))
                 .contains(QStringLiteral("_NET_WM_ACTION_RESIZE")));

    const QImage page = windows->help.grab().toImage();
    const QRgb white = QColor(Qt::white).rgb();
    const QRgb shadow = windows->help.palette().color(QPalette::Dark).rgb();
    // If the theme's shadow were white, the pixel checks below could not tell the line from the
    // page.
    QVERIFY(shadow != white);
    const int bevel = Child<QWidget>(QStringLiteral("Bevel1"))->y();
    QCOMPARE(page.pixel(2, 2), white);
    // The line runs from the first column to the last, 0 to 271 on a page 272 wide, and is one
    // pixel high: the rows just above and below it are white.
    QCOMPARE(page.pixel(0, bevel), shadow);
    QCOMPARE(page.pixel(271, bevel), shadow);
    QCOMPARE(page.pixel(100, bevel - 1), white);
    QCOMPARE(page.pixel(100, bevel + 1), white);
}

void HelpWindowTest::everyTextIsWhole() {
    PressHelp();
    QVERIFY(QTest::qWaitForWindowExposed(&windows->help));
    // Only direct children, since a control's inner widgets lie on top of it by design and would
    // count as covering it.
    const QList<QWidget*> items = windows->help.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (const QWidget* item : items) {
        if (const auto* text = qobject_cast<const QLabel*>(item)) {
            // A wrapped text is whole when the height it needs at its present width fits in the
            // label. Labels that do not wrap pass here and are checked only for lying inside the
            // window.
            QVERIFY2(!text->wordWrap() || text->heightForWidth(text->width()) <= text->height(),
                     qPrintable(text->objectName()));
            QVERIFY2(windows->help.rect().contains(text->geometry()),
                     qPrintable(text->objectName()));
        }
        for (const QWidget* other : items) {
            QVERIFY2(
                item == other || !item->geometry().intersects(other->geometry()),
                qPrintable(item->objectName() + QLatin1String(" covers ") + other->objectName()));
        }
    }
}

// The policies are checked on every widget inside the window before it opens. The click afterwards
// shows that the opened window gives the focus to none of them either.
void HelpWindowTest::nothingTakesTheFocus() {
    for (const auto* widget : windows->help.findChildren<QWidget*>()) {
        QVERIFY2(widget->focusPolicy() == Qt::NoFocus, qPrintable(widget->objectName()));
    }
    for (const auto* label : windows->help.findChildren<QLabel*>()) {
        QVERIFY2(label->textInteractionFlags() == Qt::NoTextInteraction,
                 qPrintable(label->objectName()));
    }
    PressHelp();
    QVERIFY(QTest::qWaitForWindowActive(&windows->help));
    QTest::mouseClick(Child<QLabel>(QStringLiteral("StaticText5")), Qt::LeftButton);
    QCOMPARE(windows->help.focusWidget(), nullptr);
}

void HelpWindowTest::helpTwiceLeavesOneWindowInFront() {
    PressHelp();
    QVERIFY(QTest::qWaitForWindowActive(&windows->help));
    // Puts the help window behind in focus while it stays open, so the second press has to bring
    // it forward again.
    windows->main.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&windows->main));
    PressHelp();
    QVERIFY(QTest::qWaitForWindowActive(&windows->help));
    qsizetype helpWindows = 0;
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        // Adds 1 for each visible help window. Exactly 1 is expected, so a second window fails the
        // check and so does a hidden one.
        helpWindows += qobject_cast<const TFormHelp*>(window) != nullptr && window->isVisible();
    }
    QCOMPARE(helpWindows, 1);
}

void HelpWindowTest::closingHidesAndReturnsToTheMainWindow_data() {
    // Every way but "Close" is also the key name handed to xdotool as it stands.
    QTest::addColumn<QString>("way");
    QTest::newRow("Close button") << "Close";
    QTest::newRow("system close keystroke") << "alt+F4";
    QTest::newRow("Escape") << "Escape";
}

void HelpWindowTest::closingHidesAndReturnsToTheMainWindow() {
    QFETCH(QString, way);
    PressHelp();
    QVERIFY(QTest::qWaitForWindowActive(&windows->help));
    if (way == QLatin1String("Close")) {
        QTest::mouseClick(Child<QPushButton>(QStringLiteral("SpeedButton1")), Qt::LeftButton);
    } else {
        // The keys go through the X server to the window that is active there, so Qt's own view of
        // the active window is not enough. Pressed too early, alt+F4 could close the main window
        // instead.
        QTRY_COMPARE(WindowManagerActiveWindow(), windows->help.winId());
        // The key is pressed again only if the window is still visible after the first wait.
        QVERIFY(PressOnDesktopUntil({way}, [&] { return !windows->help.isVisible(); }));
    }
    QTRY_VERIFY(!windows->help.isVisible());
    QTRY_VERIFY(windows->main.isActiveWindow());
}

void HelpWindowTest::keepsThePositionItWasDraggedTo() {
    PressHelp();
    QVERIFY(QTest::qWaitForWindowActive(&windows->help));
    QTRY_COMPARE(windows->help.frameGeometry().topLeft(), QPoint(64, 80));
    // A point on the title bar, 100 right and 8 down from the frame's corner. With the frame at
    // (64, 80) it is (164, 88), and the drag to (194, 128) takes the frame to (94, 120).
    const QPoint title = windows->help.frameGeometry().topLeft() + QPoint(100, 8);
    QVERIFY(DragOnDesktop(title, title + QPoint(30, 40)));
    QTRY_COMPARE(windows->help.frameGeometry().topLeft(), QPoint(94, 120));
    // Closing only hides the window, so the next press shows the same one, and it must come back
    // where it was left rather than at its first place.
    QTest::mouseClick(Child<QPushButton>(QStringLiteral("SpeedButton1")), Qt::LeftButton);
    QTRY_VERIFY(!windows->help.isVisible());

    PressHelp();
    QVERIFY(QTest::qWaitForWindowActive(&windows->help));
    QTRY_COMPARE(windows->help.frameGeometry().topLeft(), QPoint(94, 120));
    // The retried check passes as soon as the place is right once. Waiting and comparing again
    // without a retry catches a window that is moved away afterwards.
    QTest::qWait(100);
    QCOMPARE(windows->help.frameGeometry().topLeft(), QPoint(94, 120));
}

QTEST_MAIN(HelpWindowTest)
#include "HelpWindowTest.moc"
