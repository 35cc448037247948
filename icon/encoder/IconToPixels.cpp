// Writes the C++ source of the window icon's X11 property (IconProperty.h)
// from the icon theme's PNGs, so that every window carries the very pixels installed for each
// size and reads no image at run time, whose first reading loads every image format plugin Qt
// has. The pixels are those Qt would give the property from a pixmap of each PNG: premultiplied
// as a pixmap holds them, then straight again as the property wants them.
// Usage: icon-to-pixels OUTPUT.cpp SIDE=ICON.png...   (smallest side first)

#include "IconProperty.h"

#include <QFile>
#include <QImage>
#include <QList>
#include <QTextStream>

#include <cstdint>
#include <cstdlib>

namespace {

constexpr qsizetype kShortestRun = 3;

QList<std::uint32_t> RunLengthCoded(const QList<std::uint32_t>& words) {
    QList<std::uint32_t> coded;
    qsizetype literalStart = -1;
    const auto endLiteral = [&](qsizetype end) {
        if (literalStart >= 0) {
            coded.append(static_cast<std::uint32_t>(end - literalStart));
            coded.append(words.mid(literalStart, end - literalStart));
            literalStart = -1;
        }
    };
    for (qsizetype at = 0; at < words.size();) {
        qsizetype run = 1;
        while (at + run < words.size() && words[at + run] == words[at]) {
            ++run;
        }
        if (run >= kShortestRun) {
            endLiteral(at);
            coded.append(vexmar::kIconRunFlag | static_cast<std::uint32_t>(run));
            coded.append(words[at]);
        } else if (literalStart < 0) {
            literalStart = at;
        }
        at += run;
    }
    endLiteral(words.size());
    return coded;
}

} // namespace

int main(int argc, char* argv[]) {
    QTextStream errors(stderr);
    if (argc < 3) {
        errors << "usage: " << argv[0] << " OUTPUT.cpp SIDE=ICON.png...\n";
        return EXIT_FAILURE;
    }
    QList<std::uint32_t> property;
    for (int argument = 2; argument < argc; ++argument) {
        const QString given = QString::fromLocal8Bit(argv[argument]);
        bool isNumber = false;
        const int side = given.section(QLatin1Char('='), 0, 0).toInt(&isNumber);
        const QString file = given.section(QLatin1Char('='), 1);
        const QImage icon = QImage(file)
                                .convertToFormat(QImage::Format_ARGB32_Premultiplied)
                                .convertToFormat(QImage::Format_ARGB32);
        if (!isNumber || icon.isNull() || icon.width() != side || icon.height() != side) {
            errors << given << ": not SIDE=PNG of that side\n";
            return EXIT_FAILURE;
        }
        property.append(static_cast<std::uint32_t>(side));
        property.append(static_cast<std::uint32_t>(side));
        for (int y = 0; y < side; ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(icon.constScanLine(y));
            for (int x = 0; x < side; ++x) {
                property.append(row[x]);
            }
        }
    }
    const QList<std::uint32_t> coded = RunLengthCoded(property);
    QString source;
    QTextStream out(&source);
    out << "// Made by icon-to-pixels from the icon theme's PNGs at each build: " << property.size()
        << " words in " << coded.size() << ".\n"
        << "#include \"IconProperty.h\"\n\nnamespace vexmar {\nnamespace {\nconstexpr "
           "std::uint32_t kCoded[] = {";
    for (qsizetype at = 0; at < coded.size(); ++at) {
        out << (at % 8 == 0 ? "\n    " : " ") << "0x"
            << QStringLiteral("%1").arg(coded[at], 8, 16, QLatin1Char('0')) << "u,";
    }
    out << "\n};\n} // namespace\n\n"
        << "std::span<const std::uint32_t> CodedIconProperty() {\n    return kCoded;\n}\n\n"
        << "} // namespace vexmar\n";
    QFile output(QString::fromLocal8Bit(argv[1]));
    if (!output.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        output.write(source.toLatin1()) != source.size()) {
        errors << argv[1] << ": cannot be written\n";
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
