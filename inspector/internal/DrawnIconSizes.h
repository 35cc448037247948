#pragma once
// The window icon's pixels as the build takes them from its drawn PNG (packaging/IconToPixels.cpp
// writes the source): each side x side pixels, row by row, each a premultiplied ARGB word, as Qt
// holds a pixmap.

#include <cstdint>
#include <span>

struct DrawnIconSize {
    int side;
    const std::uint32_t* pixels;
};

// Smallest first.
std::span<const DrawnIconSize> DrawnIconSizes();
