#pragma once
// Start-up work done on another core while the main thread does its own: loading the image
// format plugins, which Qt would otherwise do on the main thread, once for the whole process, as
// the menu bar's standard icon is made.

#include <thread>

namespace vexmar::inspector {

// Once the application object is made; joined before it goes.
std::jthread LoadImagePlugins();

} // namespace vexmar::inspector
