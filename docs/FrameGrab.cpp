// Copies rectangles of the X screen, window frames for the README's picture, into one PNG: each
// keeps its place relative to the others, and what lies between them stays transparent.
// Usage: frame-grab OUTPUT.png X,Y,WIDTH,HEIGHT...

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QRect>
#include <QScreen>
#include <QStringList>
#include <QTextStream>

#include <cstdlib>
#include <optional>
#include <vector>

namespace {

// Needs exactly four integers. A width or height below 1 makes the QRect invalid and is refused,
// while a negative X or Y passes: -5,0,10,10 is accepted.
std::optional<QRect> ReadRectangle(const QString& text) {
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 4) {
        return std::nullopt;
    }
    std::vector<int> numbers;
    for (const QString& part : parts) {
        bool isNumber = false;
        numbers.push_back(part.toInt(&isNumber));
        if (!isNumber) {
            return std::nullopt;
        }
    }
    const QRect rectangle(numbers[0], numbers[1], numbers[2], numbers[3]);
    return rectangle.isValid() ? std::optional(rectangle) : std::nullopt;
}

} // namespace

int main(int argc, char* argv[]) {
    // Constructed first, since QScreen and QPixmap need a running application.
    QGuiApplication application(argc, argv);
    QTextStream errors(stderr);
    const QStringList arguments = QGuiApplication::arguments();
    // The program name and the output path come first, so three arguments mean at least one
    // rectangle.
    if (arguments.size() < 3) {
        errors << "usage: frame-grab OUTPUT.png X,Y,WIDTH,HEIGHT...\n";
        return EXIT_FAILURE;
    }
    std::vector<QRect> frames;
    QRect bounds;
    for (qsizetype index = 2; index < arguments.size(); ++index) {
        const std::optional<QRect> frame = ReadRectangle(arguments[index]);
        if (!frame) {
            errors << arguments[index] << ": not X,Y,WIDTH,HEIGHT\n";
            return EXIT_FAILURE;
        }
        frames.push_back(*frame);
        // Uniting with the initial null rectangle gives the frame itself. Frames 10,10,20,20 and
        // 50,10,20,20 give bounds at 10,10 of 60 by 20, and the second is drawn at 40,0.
        bounds |= *frame;
    }
    QImage picture(bounds.size(), QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels, so the gaps between frames must be cleared.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    QScreen* screen = QGuiApplication::primaryScreen();
    for (const QRect& frame : frames) {
        painter.drawPixmap(
            frame.topLeft() - bounds.topLeft(),
            screen->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height()));
    }
    // Ends painting before the image is saved; the painter object itself lives until main returns.
    painter.end();
    if (!picture.save(arguments[1], "PNG")) {
        errors << arguments[1] << ": cannot be written\n";
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
