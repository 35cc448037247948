#include "ViewText.h"

#include <QLocale>

namespace vexmar::inspector {

QString SizeText(std::uint64_t bytes) {
    return QStringLiteral("%1 (%2 bytes)")
        .arg(QLocale::c().formattedDataSize(static_cast<qint64>(bytes), 1,
                                            QLocale::DataSizeIecFormat))
        .arg(bytes);
}

} // namespace vexmar::inspector
