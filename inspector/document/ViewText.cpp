#include "ViewText.h"

#include "Describe.h"
#include "FieldText.h"

#include <QLocale>

namespace vexmar::inspector {

// Both are written into a buffer and made a text once, not from a text for each number.
QString TupleText(const Tuple& tuple) {
    char text[inspect::kTupleTextSize];
    const std::size_t size = inspect::PutTuple(text, {tuple.cylinder, tuple.head, tuple.sector});
    return QString::fromLatin1(text, static_cast<qsizetype>(size));
}

QString BytesText(const PackedBytes& bytes) {
    char text[inspect::kBytesTextSize];
    const std::size_t size = inspect::PutBytes(text, bytes);
    return QString::fromLatin1(text, static_cast<qsizetype>(size));
}

QString EntryName(const EntryView& entry) {
    // The window names an extended partition as it names any other, as the plan's fields do.
    return QString::fromStdString(
        inspect::EntryName(entry.number, entry.link ? EntryRole::Link : EntryRole::Primary));
}

QString SizeText(std::uint64_t bytes) {
    return QStringLiteral("%1 (%2 bytes)")
        .arg(QLocale::c().formattedDataSize(static_cast<qint64>(bytes), 1,
                                            QLocale::DataSizeIecFormat))
        .arg(bytes);
}

} // namespace vexmar::inspector
