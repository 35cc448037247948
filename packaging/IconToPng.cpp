// Turns the program's window icon into the PNG that desktop menus show, so the one drawing
// stays the only source. It refuses a drawing that no longer fits the 32 x 32 icon folder it
// is installed into, or that has outgrown its 16-colour palette.

#include <QColor>
#include <QImage>
#include <QSet>
#include <QTextStream>

#include <cstdlib>

namespace {
constexpr int iconSide = 32;
constexpr int paletteSize = 16;

int OpaqueColourCount(const QImage& image) {
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) != 0) {
                colours.insert(pixel);
            }
        }
    }
    return static_cast<int>(colours.size());
}
} // namespace

int main(int argc, char* argv[]) {
    QTextStream errors(stderr);
    if (argc != 3) {
        errors << "usage: " << argv[0] << " ICON.xpm OUTPUT.png\n";
        return EXIT_FAILURE;
    }
    const QString source = QString::fromLocal8Bit(argv[1]);
    const QString target = QString::fromLocal8Bit(argv[2]);
    const QImage icon(source);
    if (icon.isNull()) {
        errors << source << ": not a readable image\n";
        return EXIT_FAILURE;
    }
    if (icon.width() != iconSide || icon.height() != iconSide) {
        errors << source << ": " << icon.width() << " x " << icon.height() << ", not " << iconSide
               << " x " << iconSide << "\n";
        return EXIT_FAILURE;
    }
    if (const int colours = OpaqueColourCount(icon); colours > paletteSize) {
        errors << source << ": " << colours << " colours, more than " << paletteSize << "\n";
        return EXIT_FAILURE;
    }
    if (!icon.save(target, "PNG")) {
        errors << target << ": cannot be written\n";
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
