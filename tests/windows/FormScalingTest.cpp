// The windows at text heights other than the designed 13 pixels, as another resolution or a
// substitute font gives them: the controls scale with the text, the windows keep their places.
// Run at the machine's own resolution and, by CTest, at others (QT_FONT_DPI).

#include "FormFamily.h"
#include "ProgramWindows.h"

#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>
#include <cmath>
#include <memory>

using namespace vexmar;

namespace {

// Measured from the window's own font, so the expected sizes follow whatever font the machine
// really gives.
int TextHeightOf(const QWidget& window) {
    return QFontMetrics(window.font()).size(Qt::TextSingleLine, QStringLiteral("0")).height();
}

// Dividing by 13.0 keeps the fraction for the rounding: at a text height of 16, a designed 21
// gives 25.85 and so 26. At 13 nothing changes.
int ScaledBy(int textHeight, int designed) {
    return static_cast<int>(std::lround(designed * textHeight / 13.0));
}

// Place and size are rounded each on their own, not the far edge. At a text height of 16, x 6 and
// width 57 become 7 and 70, which end at 77, though 63 scaled by itself would be 78.
QRect ScaledBy(int textHeight, const QRect& designed) {
    return {ScaledBy(textHeight, designed.x()), ScaledBy(textHeight, designed.y()),
            ScaledBy(textHeight, designed.width()), ScaledBy(textHeight, designed.height())};
}

} // namespace

// Expected sizes are worked out from the designed numbers and the measured text height, so the
// same slots hold at every resolution they are run at. Each slot and each table row gets fresh
// windows, all three of them open.
class FormScalingTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        // A size Qt refuses leaves a font at Qt's default, and only this warning tells.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("QFont::setPixelSize")));
        windows = std::make_unique<ProgramWindows>();
        QVERIFY(QTest::qWaitForWindowExposed(&windows->main));
        windows->help.ShowInFront();
        // Returns at once, so the dialog stands open beside the other two windows while the slot
        // runs.
        windows->modify.show();
        QVERIFY(QTest::qWaitForWindowExposed(&windows->help));
        QVERIFY(QTest::qWaitForWindowExposed(&windows->modify));
    }
    void cleanup() { windows.reset(); }

    void formFontFollowsTheResolution() {
        const int dpi = windows->main.logicalDpiY();
        // The designed font is 11 pixels at 96 dpi: 144 dpi gives 16.5, rounded to 17, and 192 dpi
        // gives 22. The lower bound of 1 matters at very low resolutions, as Qt refuses a pixel
        // size of 0.
        const int expected = std::max(1, static_cast<int>(std::lround(11 * dpi / 96.0)));
        for (const QWidget* window : std::initializer_list<const QWidget*>{
                 &windows->main, &windows->help, &windows->modify}) {
            QCOMPARE(window->font().family(), FormFamily());
            QCOMPARE(window->font().pixelSize(), expected);
        }
        // A resolution other than the designed one must change the text height, or this run
        // would not reach the scaling at all.
        QVERIFY(dpi == 96 || TextHeightOf(windows->main) != 13);
    }

    // The rectangles are those at a text height of 13, counted from each control's parent widget.
    // A height of 0 marks a row whose height is not checked.
    void controlsScaleWithTheText_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QRect>("designed");
        QTest::newRow("heads field") << "main"
                                     << "dgHeads" << QRect(16, 31, 49, 21);
        QTest::newRow("cylinder field") << "main"
                                        << "chsCylinder" << QRect(64, 22, 58, 21);
        QTest::newRow("LBA field") << "main"
                                   << "lbaSector" << QRect(48, 16, 70, 21);
        QTest::newRow("LBA spinner") << "main"
                                     << "UpDown1" << QRect(122, 16, 13, 21);
        QTest::newRow("CHS to LBA") << "main"
                                    << "CHS2LBA" << QRect(8, 215, 81, 25);
        QTest::newRow("HELP") << "main"
                              << "SpeedButton1" << QRect(90, 241, 48, 25);
        QTest::newRow("amount field") << "modify"
                                      << "NewValue" << QRect(32, 32, 121, 21);
        QTest::newRow("Add") << "modify"
                             << "btnAdd" << QRect(6, 64, 57, 25);
        QTest::newRow("Cancel") << "modify"
                                << "Cancel" << QRect(134, 64, 57, 25);
        // Further down the help page a paragraph may have grown and pushed the rest down.
        QTest::newRow("first help paragraph, top") << "help"
                                                   << "StaticText1" << QRect(8, 32, 257, 0);
    }
    void controlsScaleWithTheText() {
        QFETCH(QString, window);
        QFETCH(QString, control);
        QFETCH(QRect, designed);
        // The help window is the one left when the row names neither of the others.
        const QWidget* form = &windows->help;
        if (window == QLatin1String("main")) {
            form = &windows->main;
        } else if (window == QLatin1String("modify")) {
            form = &windows->modify;
        }
        const auto* widget = form->findChild<QWidget*>(control);
        QVERIFY(widget != nullptr);
        const QRect expected = ScaledBy(TextHeightOf(*form), designed);
        // Such a row checks only the place and the width, because the paragraph's height depends
        // on how the font wraps its text.
        if (designed.height() == 0) {
            QCOMPARE(widget->pos(), expected.topLeft());
            QCOMPARE(widget->width(), expected.width());
        } else {
            QCOMPARE(widget->geometry(), expected);
        }
    }

    // These sizes leave out the frame, which the window manager draws at its own size. At a text
    // height of 16 the main window is 180 by 332. The help window's height is only a lower bound,
    // since its paragraphs may need more lines.
    void windowsScaleTheirClientAreas() {
        const int mainHeight = TextHeightOf(windows->main);
        QCOMPARE(windows->main.size(), QSize(ScaledBy(mainHeight, 146), ScaledBy(mainHeight, 270)));
        const int helpHeight = TextHeightOf(windows->help);
        QCOMPARE(windows->help.width(), ScaledBy(helpHeight, 272));
        QVERIFY(windows->help.height() >= ScaledBy(helpHeight, 468));
    }

    void headingsScaleWithTheText() {
        const int textHeight = TextHeightOf(windows->help);
        for (const char* name : {"StaticText2", "StaticText4", "StaticText3", "StaticText8"}) {
            const auto* heading = windows->help.findChild<QLabel*>(QLatin1String(name));
            // Scaling 13 by the text height gives the text height itself, so a heading's font is
            // as many pixels as the form's line is high.
            QCOMPARE(heading->font().pixelSize(), std::max(1, ScaledBy(textHeight, 13)));
            QVERIFY(heading->font().bold());
        }
    }

    // The same places are expected at every text height. They are retried because the window
    // manager may frame and move a window some time after it is exposed.
    void windowPositionsAreNotScaled() {
        QTRY_COMPARE(windows->main.frameGeometry().topLeft(), QPoint(344, 212));
        QTRY_COMPARE(windows->help.frameGeometry().topLeft(), QPoint(64, 80));
        QTRY_COMPARE(windows->modify.frameGeometry().topLeft(), QPoint(344, 80));
    }

private:
    std::unique_ptr<ProgramWindows> windows;
};

QTEST_MAIN(FormScalingTest)
#include "FormScalingTest.moc"
