/*
 * Listing the supported formats makes Qt load its image plugins.
 */
#include "StartupWarmUp.h"

#include <QImageReader>

namespace vexmar::inspector {

std::jthread LoadImagePlugins() {
    return std::jthread([] { QImageReader::supportedImageFormats(); });
}

} // namespace vexmar::inspector
