#pragma once
// Work that only moves things within a window need not hold back its mapping: run once the
// window is on the screen, just before it is first painted, it shows the same first picture.

#include <QWidget>
#include <functional>

// Runs `work` once, when the window is first exposed, before anything of it is painted there.
// The window is a top-level one, not shown yet.
void RunBeforeFirstPaint(QWidget& window, std::function<void()> work);
