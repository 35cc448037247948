#pragma once
// The window icon's sizes drawn from its vector form, as the build takes their pixels from the
// icon theme's PNGs (packaging/IconToPixels.cpp): each side x side pixels, row by row, each a
// premultiplied ARGB word, as Qt holds a pixmap.

#include <cstdint>
#include <span>

struct DrawnIconSize {
    int side;
    const std::uint32_t* pixels;
};

// Smallest first.
std::span<const DrawnIconSize> DrawnIconSizes();
