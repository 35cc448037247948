#pragma once
// Work that Qt does once for the whole process, on the first thread that needs it, done at the
// start on another core while the main thread makes the window: the font database and the
// default font's fallbacks, and the image format plugins, which the menu bar's standard icon
// loads. What the window then asks for is ready, or being made already.

#include <thread>

namespace vexmar::inspector {

// After the application object; the thread is joined when the object returned goes.
std::jthread WarmUpSharedCaches();

} // namespace vexmar::inspector
