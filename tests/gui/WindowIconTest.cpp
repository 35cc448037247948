// The window icon built into the program is the picture its XPM drawing shows, as Qt's image
// reader reads the drawing, which is also where the desktop menus' icon is made from.

#include "WindowIcon.h"

#include <QIcon>
#include <QImage>
#include <QtTest>

class WindowIconTest : public QObject {
    Q_OBJECT

private slots:
    void showsTheDrawing() {
        const QImage drawing(QStringLiteral(VEXMAR_ICON_DRAWING));
        QVERIFY(!drawing.isNull());
        const QIcon icon = WindowIcon();
        QCOMPARE(icon.availableSizes(), QList<QSize>{drawing.size()});
        QCOMPARE(icon.pixmap(drawing.size()).toImage().convertToFormat(QImage::Format_ARGB32),
                 drawing.convertToFormat(QImage::Format_ARGB32));
    }
};

QTEST_MAIN(WindowIconTest)
#include "WindowIconTest.moc"
