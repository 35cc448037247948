/*
 * Each function starts its task at once; the returned std::jthread joins when destroyed, so
 * callers must keep it.
 */
#include "StartupWarmUp.h"

#include <QImageReader>
#include <fontconfig/fontconfig.h>

namespace vexmar::inspector {

std::jthread ReadFontConfiguration() {
    return std::jthread([] { FcInit(); });
}

std::jthread LoadImagePlugins() {
    return std::jthread([] { QImageReader::supportedImageFormats(); });
}

} // namespace vexmar::inspector
