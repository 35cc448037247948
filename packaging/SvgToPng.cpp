// Draws the program's vector icon as a square PNG of the given side, for the sizes of the hicolor
// icon theme other than the designed 32 x 32 one.

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>

#include <cstdlib>

int main(int argc, char* argv[]) {
    QTextStream errors(stderr);
    if (argc != 4) {
        errors << "usage: " << argv[0] << " ICON.svg SIDE OUTPUT.png\n";
        return EXIT_FAILURE;
    }
    const QString source = QString::fromLocal8Bit(argv[1]);
    const QString target = QString::fromLocal8Bit(argv[3]);
    bool isNumber = false;
    const int side = QString::fromLocal8Bit(argv[2]).toInt(&isNumber);
    if (!isNumber || side < 1 || side > 1024) {
        errors << argv[2] << ": not a side in pixels\n";
        return EXIT_FAILURE;
    }
    QSvgRenderer drawing(source);
    if (!drawing.isValid()) {
        errors << source << ": not a readable SVG drawing\n";
        return EXIT_FAILURE;
    }
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    drawing.render(&painter);
    painter.end();
    if (!image.save(target, "PNG")) {
        errors << target << ": cannot be written\n";
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
