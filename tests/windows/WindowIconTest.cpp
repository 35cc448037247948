// The window icon in every size the desktop files install: the designed 32 x 32 one is the picture
// its XPM drawing shows, as Qt's image reader reads the drawing, and each other size is the PNG
// installed for it. The real program's main window offers all of them to the window manager, and
// so does every window the window manager manages, dialogs too: the sizes a task bar shows from
// before they are mapped, the larger ones once a window has been exposed.

#include "WindowIcon.h"
#include "DesktopDriving.h"
#include "DesktopTool.h"

#include <QDialog>
#include <QIcon>
#include <QImage>
#include <QProcess>
#include <QtTest>

using namespace vexmar;

namespace {

const QList<int> kInstalledSides{16, 22, 24, 32, 48, 64, 128, 256};
const QList<int> kSidesBeforeMapping{16, 22, 24, 32, 48};

QImage InstalledPicture(int side) {
    return QImage(
        side == 32 ? QStringLiteral(VEXMAR_ICON_DRAWING)
                   : QStringLiteral(VEXMAR_DRAWN_ICONS "/%1x%1/" VEXMAR_APP_ID ".png").arg(side));
}

// A picture as a pixmap keeps it: premultiplied, which rounds the colour of a pixel that is
// partly transparent.
QImage AsPixmapHoldsIt(const QImage& picture) {
    return picture.convertToFormat(QImage::Format_ARGB32_Premultiplied)
        .convertToFormat(QImage::Format_ARGB32);
}

QImage Unpremultiplied(const QPixmap& pixmap) {
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

// The window's _NET_WM_ICON as the X server holds it: width, height and the pixels, for each size.
QList<QImage> WindowManagerIcons(WId window) {
    const QString property =
        RunDesktopTool(QStringLiteral("xprop"),
                       {QStringLiteral("-len"), QStringLiteral("16000000"), QStringLiteral("-id"),
                        QString::number(window), QStringLiteral("-notype"), QStringLiteral("-f"),
                        QStringLiteral("_NET_WM_ICON"), QStringLiteral("32c"),
                        QStringLiteral("_NET_WM_ICON")})
            .value_or(QString());
    const QStringList values =
        property.section(QLatin1Char('='), 1).split(QLatin1Char(','), Qt::SkipEmptyParts);
    QList<QImage> icons;
    for (qsizetype at = 0; at + 2 <= values.size();) {
        const int width = values[at++].trimmed().toInt();
        const int height = values[at++].trimmed().toInt();
        if (width <= 0 || height <= 0 || at + qsizetype{width} * height > values.size()) {
            return {};
        }
        QImage icon(width, height, QImage::Format_ARGB32);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                icon.setPixel(x, y, values[at++].trimmed().toUInt());
            }
        }
        icons.append(icon);
    }
    return icons;
}

// What in the window manager's icons differs from the installed sizes, or nothing.
QString DifferenceFromInstalled(const QList<QImage>& icons,
                                const QList<int>& sides = kInstalledSides) {
    if (icons.size() != sides.size()) {
        return QStringLiteral("%1 sizes").arg(icons.size());
    }
    for (qsizetype index = 0; index < icons.size(); ++index) {
        const int side = sides[index];
        if (icons[index] != AsPixmapHoldsIt(InstalledPicture(side))) {
            return QStringLiteral("the size %1 (%2 x %3)")
                .arg(side)
                .arg(icons[index].width())
                .arg(icons[index].height());
        }
    }
    return {};
}

} // namespace

class WindowIconTest : public QObject {
    Q_OBJECT

private slots:
    void hasEveryInstalledSizeAsInstalled() {
        const QIcon icon = WindowIcon();
        QList<QSize> sizes;
        for (const int side : kInstalledSides) {
            sizes.append(QSize(side, side));
            const QImage installed = InstalledPicture(side);
            QVERIFY2(!installed.isNull(), qPrintable(QString::number(side)));
            QCOMPARE(Unpremultiplied(icon.pixmap(side)), AsPixmapHoldsIt(installed));
        }
        QCOMPARE(icon.availableSizes(), sizes);
    }

    void otherSizesComeFromTheNextLargerOneNeverEnlarged_data() {
        QTest::addColumn<int>("asked");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("side");
        QTest::newRow("below the smallest") << 8 << 16 << 8;
        QTest::newRow("between two sizes") << 40 << 48 << 40;
        QTest::newRow("above the largest") << 512 << 256 << 256;
    }
    void otherSizesComeFromTheNextLargerOneNeverEnlarged() {
        QFETCH(int, asked);
        QFETCH(int, from);
        QFETCH(int, side);
        const QPixmap pixmap = WindowIcon().pixmap(asked);
        QCOMPARE(pixmap.size(), QSize(side, side));
        QCOMPARE(Unpremultiplied(pixmap),
                 AsPixmapHoldsIt(
                     InstalledPicture(from)
                         .convertToFormat(QImage::Format_ARGB32_Premultiplied)
                         .scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    }

    void programOffersEverySizeToTheWindowManager() {
        QProcess program;
        program.start(QStringLiteral(VEXMAR_EXECUTABLE), {});
        QVERIFY(program.waitForStarted());
        QTRY_COMPARE_WITH_TIMEOUT(VisibleWindowsTitled(QStringLiteral("Vexmar")).size(), 1, 30000);
        QTRY_COMPARE(DifferenceFromInstalled(WindowManagerIcons(
                         VisibleWindowsTitled(QStringLiteral("Vexmar")).front())),
                     QString());
        program.terminate();
        QVERIFY(program.waitForFinished(10000));
    }

    // Last: from here on every window of this process gets the icon.
    void everyManagedWindowGetsIt() {
        GiveWindowsTheIcon();
        QWidget window;
        QDialog dialog(&window);
        // Made on the X server, not yet mapped.
        const WId unmapped = dialog.winId();
        QTRY_COMPARE(DifferenceFromInstalled(WindowManagerIcons(unmapped), kSidesBeforeMapping),
                     QString());
        window.show();
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTRY_COMPARE(DifferenceFromInstalled(WindowManagerIcons(window.winId())), QString());
        QTRY_COMPARE(DifferenceFromInstalled(WindowManagerIcons(dialog.winId())), QString());
    }
};

QTEST_MAIN(WindowIconTest)
#include "WindowIconTest.moc"
