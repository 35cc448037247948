// Where a box opens once the window manager has drawn new frames around the program's open
// windows, as a change of its theme does: centred on the screen with its frame, as ever. Run by
// CTest at scale factors of 1 and 2. Frames and places are read from the X server itself.

#include "DesktopDriving.h"
#include "ProgramWindows.h"
#include "WindowManager.h"
#include "WindowTesting.h"

#include <QPushButton>
#include <QScreen>
#include <QtTest>
#include <memory>

namespace {

// An error box over the dialog, after the dialog's frame was redrawn.
struct BoxOverDialog {
    bool restyled = false;
    QString boxClass;
    QMargins dialogFrame;
    QMargins boxFrame;
    QRect boxOuter;
};

// With the dialog open and settled, the window manager takes on the theme; then a real click on
// Add, with an amount that is no number, gives the error box.
BoxOverDialog RestyleAndRaiseErrorBox(QWidget& dialog, WindowManagerSettings& settings,
                                      const QString& theme, int titlePointSize) {
    BoxOverDialog seen;
    if (!WaitUntil([&] {
            return dialog.isActiveWindow() && dialog.frameGeometry() == QRect(344, 80, 202, 130);
        })) {
        return seen;
    }
    const QMargins before = FrameExtents(dialog.winId());
    seen.restyled = settings.SetTheme(theme, titlePointSize) &&
                    WaitUntil([&] { return FrameExtents(dialog.winId()) != before; });
    // While it reloads, the window manager can redraw a frame more than once; a user clicks once
    // the new frame stands.
    QTest::qWait(200);
    if (!seen.restyled || !WaitUntil([&] { return dialog.isActiveWindow(); })) {
        return seen;
    }
    seen.dialogFrame = FrameExtents(dialog.winId());
    dialog.findChild<QLineEdit*>(QStringLiteral("NewValue"))->setText(QStringLiteral("abc"));
    const auto* add = dialog.findChild<QPushButton*>(QStringLiteral("btnAdd"));
    HandleModal(
        [&] {
            if (ClickOnDesktop(*add)) {
                WaitUntil([&] { return !seen.boxClass.isEmpty(); });
            }
        },
        [&](QWidget& box) {
            seen.boxClass = QString::fromLatin1(box.metaObject()->className());
            // The window manager frames the box some time after it is shown.
            WaitUntil([&] { return FrameExtents(box.winId()) == seen.dialogFrame; });
            seen.boxFrame = FrameExtents(box.winId());
            seen.boxOuter = OuterRectangleOnDesktop(box.winId());
            PressOk(box);
        });
    return seen;
}

} // namespace

class BoxPlacementTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        windows = std::make_unique<ProgramWindows>();
        QVERIFY(QTest::qWaitForWindowActive(&windows->main));
    }
    void cleanup() { windows.reset(); }

    // Debian's default theme gives a window that can be resized a grip along its bottom, and a
    // box none. In the new theme no window has a grip, so the box's frame is the dialog's.
    void errorBoxOverTheDialogIsCentredAfterTheFramesChanged_data() {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<int>("titlePointSize");
        QTest::newRow("grip gone, title bar as before") << "Mikachu" << 8;
        QTest::newRow("grip gone, title bar taller") << "Mikachu" << 16;
    }

    // The new frame goes around the open dialog where it stands.
    void errorBoxOverTheDialogIsCentredAfterTheFramesChanged() {
        QFETCH(QString, theme);
        QFETCH(int, titlePointSize);
        WindowManagerSettings settings;
        BoxOverDialog seen;
        HandleModal([&] { windows->main.ModifyLbaRequested(); },
                    [&](QWidget& dialog) {
                        seen = RestyleAndRaiseErrorBox(dialog, settings, theme, titlePointSize);
                        dialog.close();
                    });
        QVERIFY2(seen.restyled, "the window manager did not redraw the dialog's frame");
        QCOMPARE(seen.boxClass, QStringLiteral("vexmar::TErrorBox"));
        QCOMPARE(seen.boxFrame, seen.dialogFrame);
        // To the pixel as Qt counts them: one of the scale factor's pixels on the X server.
        const QScreen* screen = windows->main.screen();
        const qreal ratio = screen->devicePixelRatio();
        const QRect desktop(QPoint(0, 0), screen->geometry().size() * ratio);
        const QPoint offset = seen.boxOuter.center() - desktop.center();
        QVERIFY2(offset.manhattanLength() <= ratio,
                 qPrintable(QStringLiteral("the box's centre is off the screen's by %1, %2 pixels")
                                .arg(offset.x())
                                .arg(offset.y())));
    }

private:
    std::unique_ptr<ProgramWindows> windows;
};

QTEST_MAIN(BoxPlacementTest)
#include "BoxPlacementTest.moc"
