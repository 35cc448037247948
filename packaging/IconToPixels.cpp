// Writes the C++ source of the window icon's drawn sizes (app/desktop/internal/DrawnIconSizes.h)
// from the icon theme's PNGs, so that the window icon carries the very pixels installed for each
// size and reads no image at run time, whose first reading loads every image format plugin Qt
// has.
// Usage: icon-to-pixels OUTPUT.cpp SIDE=ICON.png...   (smallest side first)

#include <QFile>
#include <QImage>
#include <QTextStream>

#include <cstdlib>

int main(int argc, char* argv[]) {
    QTextStream errors(stderr);
    if (argc < 3) {
        errors << "usage: " << argv[0] << " OUTPUT.cpp SIDE=ICON.png...\n";
        return EXIT_FAILURE;
    }
    QString source;
    QTextStream out(&source);
    out << "// Made by icon-to-pixels from the icon theme's PNGs at each build.\n"
           "#include \"DrawnIconSizes.h\"\n\nnamespace {\n";
    QString table;
    for (int argument = 2; argument < argc; ++argument) {
        const QString given = QString::fromLocal8Bit(argv[argument]);
        bool isNumber = false;
        const int side = given.section(QLatin1Char('='), 0, 0).toInt(&isNumber);
        const QString file = given.section(QLatin1Char('='), 1);
        const QImage icon = QImage(file).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        if (!isNumber || icon.isNull() || icon.width() != side || icon.height() != side) {
            errors << given << ": not SIDE=PNG of that side\n";
            return EXIT_FAILURE;
        }
        out << "constexpr std::uint32_t kSide" << side << "[] = {";
        for (int y = 0; y < side; ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(icon.constScanLine(y));
            for (int x = 0; x < side; ++x) {
                out << (x % 8 == 0 ? "\n    " : " ") << "0x"
                    << QStringLiteral("%1").arg(row[x], 8, 16, QLatin1Char('0')) << "u,";
            }
        }
        out << "\n};\n";
        table += QStringLiteral("    {%1, kSide%1},\n").arg(side);
    }
    out << "constexpr DrawnIconSize kSizes[] = {\n"
        << table << "};\n} // namespace\n\n"
        << "std::span<const DrawnIconSize> DrawnIconSizes() {\n    return kSizes;\n}\n";
    QFile output(QString::fromLocal8Bit(argv[1]));
    if (!output.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        output.write(source.toLatin1()) != source.size()) {
        errors << argv[1] << ": cannot be written\n";
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
