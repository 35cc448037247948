// Group box frames drawn from the program's own pixels: the same picture as the Fusion style's
// image, without reading any image file when the main window first paints.

#include "GroupBoxFrame.h"
#include "ProgramWindows.h"

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QtTest>

using namespace vexmar;

namespace {

// What the process has mapped from its files, one path per line.
QString MappedFiles() {
    // A failed read gives an empty string, which the caller checks for: otherwise it would look
    // like a process with no plugin loaded.
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) ? QString::fromUtf8(maps.readAll()) : QString();
}

// A window holding one group box, as the style draws it.
struct BoxWindow {
    // Must stay declared before the box, which takes its address as parent. The window owns the
    // box and deletes it.
    QWidget window;
    QGroupBox* box;

    BoxWindow(const QString& title, bool checkable, QSize size, int fontPixels = 0)
        : box(new QGroupBox(title, &window)) {
        // A size of 0 keeps the default font. The box has no font of its own and takes the
        // window's.
        if (fontPixels > 0) {
            QFont font = window.font();
            font.setPixelSize(fontPixels);
            window.setFont(font);
        }
        // Leaves 4 pixels free on each side, so a box of 60 by 40 sits in a window of 68 by 48 and
        // anything drawn just outside the box shows in the picture.
        window.resize(size + QSize(8, 8));
        box->setCheckable(checkable);
        box->setGeometry(QRect(QPoint(4, 4), size));
    }
    // Grabbing renders the window without showing it, so no window manager is involved.
    QImage Picture() { return window.grab().toImage(); }
};

} // namespace

// The reference is the Fusion style itself: a box it draws alone is compared pixel by pixel with
// an equal box drawn the program's way. The order of the slots matters, as the check for loaded
// plugins needs a process that has not yet drawn the stock frame.
class GroupBoxFrameTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setStyle(QStringLiteral("fusion")); }

    // First, while no image has been read in this process.
    void mainWindowPaintsWithoutLoadingImagePlugins() {
        ProgramWindows windows;
        QVERIFY(QTest::qWaitForWindowExposed(&windows.main));
        // Paints the whole window now, so that whatever its painting loads is mapped before the
        // list is read.
        windows.main.grab();
        const QString mapped = MappedFiles();
        QVERIFY(!mapped.isEmpty());
        QVERIFY2(!mapped.contains(QLatin1String("/imageformats/")), qPrintable(mapped));
        QVERIFY2(!mapped.contains(QLatin1String("libQt6Svg")), qPrintable(mapped));
    }

    // The rows vary what moves or squeezes the frame: the title, the check box, the font's height,
    // and sizes above and below those of the style's image and its corners.
    void frameIsTheStylesPicture_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("checkable");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("fontPixels");
        QTest::newRow("titled, as in the main window")
            << "CHS Tuple :" << false << QSize(146, 94) << 0;
        QTest::newRow("no title: the frame starts near the top")
            << "" << false << QSize(60, 40) << 0;
        QTest::newRow("no title but a check box") << "" << true << QSize(60, 40) << 0;
        QTest::newRow("title less tall than a check box") << "LBA :" << false << QSize(60, 40) << 5;
        QTest::newRow("title in a large font") << "LBA :" << false << QSize(120, 80) << 30;
        QTest::newRow("wider and taller than the style's image")
            << "LBA :" << false << QSize(300, 120) << 0;
        QTest::newRow("frame no taller than its corners") << "LBA :" << false << QSize(40, 30) << 0;
        QTest::newRow("narrower than its corners") << "" << false << QSize(9, 9) << 0;
    }
    void frameIsTheStylesPicture() {
        QFETCH(QString, title);
        QFETCH(bool, checkable);
        QFETCH(QSize, size);
        QFETCH(int, fontPixels);
        BoxWindow stock(title, checkable, size, fontPixels);
        BoxWindow builtIn(title, checkable, size, fontPixels);
        DrawGroupBoxFramesBuiltIn(builtIn.window);
        // Without this, a call that changed nothing would compare the stock picture with itself
        // and pass.
        QVERIFY(builtIn.box->style() != stock.box->style());
        QCOMPARE(builtIn.Picture(), stock.Picture());
    }

    void otherStylesAreLeftAlone() {
        QVERIFY(QApplication::setStyle(QStringLiteral("windows")) != nullptr);
        BoxWindow box(QStringLiteral("LBA :"), false, QSize(60, 40));
        DrawGroupBoxFramesBuiltIn(box.window);
        // The box still uses the application's style, so no style of its own was put on it.
        QCOMPARE(box.box->style(), QApplication::style());
        // The style belongs to the whole application, so it is put back for whatever runs next.
        QApplication::setStyle(QStringLiteral("fusion"));
    }
};

QTEST_MAIN(GroupBoxFrameTest)
#include "GroupBoxFrameTest.moc"
