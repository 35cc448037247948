#pragma once
// Start-up work done on another core while the main thread does its own. Each is work that Qt
// would otherwise do on the main thread, once for the whole process, when the window first needs
// it: reading fontconfig's configuration and font cache (several milliseconds, more than the
// window's table), and loading the image format plugins, which the menu bar's standard icon
// loads as the window is made.

#include <thread>

namespace vexmar::inspector {

// Before the application object is made; joined before the first text is measured, so that the
// configuration is never read twice at once.
std::jthread ReadFontConfiguration();

// Once the application object is made; joined before it goes.
std::jthread LoadImagePlugins();

} // namespace vexmar::inspector
