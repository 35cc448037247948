// Turns one of the icon theme's PNG sizes into the raw pixels the window icon carries: the
// picture's width x height pixels, row by row, each a premultiplied ARGB word in the machine's
// byte order, as Qt holds a pixmap. The window icon then needs no image reader at run time, whose
// first use loads every image format plugin Qt has.

#include <QFile>
#include <QImage>
#include <QTextStream>

#include <cstdlib>

int main(int argc, char* argv[]) {
    QTextStream errors(stderr);
    if (argc != 3) {
        errors << "usage: " << argv[0] << " ICON.png OUTPUT\n";
        return EXIT_FAILURE;
    }
    const QString source = QString::fromLocal8Bit(argv[1]);
    const QString target = QString::fromLocal8Bit(argv[2]);
    const QImage icon = QImage(source).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (icon.isNull()) {
        errors << source << ": not a readable image\n";
        return EXIT_FAILURE;
    }
    QFile output(target);
    if (!output.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        errors << target << ": cannot be written\n";
        return EXIT_FAILURE;
    }
    const qsizetype rowBytes = qsizetype{icon.width()} * 4;
    for (int y = 0; y < icon.height(); ++y) {
        if (output.write(reinterpret_cast<const char*>(icon.constScanLine(y)), rowBytes) !=
            rowBytes) {
            errors << target << ": cannot be written\n";
            return EXIT_FAILURE;
        }
    }
    return output.flush() ? EXIT_SUCCESS : EXIT_FAILURE;
}
