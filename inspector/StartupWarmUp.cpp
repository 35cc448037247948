#include "StartupWarmUp.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImageReader>

namespace vexmar::inspector {

std::jthread WarmUpSharedCaches() {
    // A font of its own in the other thread: a copy would share the cache of the original.
    const QString description = QGuiApplication::font().toString();
    return std::jthread([description] {
        QFontDatabase::families();
        QFont font;
        font.fromString(description);
        QFontMetrics(font).height();
        QImageReader::supportedImageFormats();
    });
}

} // namespace vexmar::inspector
