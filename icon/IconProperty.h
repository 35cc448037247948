#pragma once
// The window icon in every size the icon theme installs, the designed one among them, laid out
// as X11's _NET_WM_ICON property lays it out: for each size, smallest first, its width, its
// height and its pixels row by row, each a straight (not premultiplied) ARGB word. The build
// takes them from the theme's PNGs (encoder/IconToPixels.cpp) and codes runs of one word
// shortly, which takes the third of a megabyte of the sizes down to a few dozen kilobytes: a word
// with the top bit set says that the word after it comes that many times (the other bits), any
// other word how many of the words after it come as they are.

#include <cstddef>
#include <cstdint>
#include <span>

namespace vexmar {

// The top bit of a piece's first word, set for a run; the encoder codes with the same one.
inline constexpr std::uint32_t kIconRunFlag = 0x80000000u;

std::span<const std::uint32_t> CodedIconProperty();

// Reads the property's words from its code, front to back, a slice at a time.
class IconPropertyReader {
public:
    explicit IconPropertyReader(std::span<const std::uint32_t> coded)
        : coded_(coded) {}

    // Fills `into` from the front with the next words, as many as are left; returns how many.
    std::size_t Read(std::span<std::uint32_t> into);

    void Skip(std::size_t count);

private:
    std::size_t Advance(std::size_t count, std::uint32_t* into);

    std::span<const std::uint32_t> coded_;
    std::size_t next_ = 0;
    std::size_t leftInPiece_ = 0;
    bool repeating_ = false;
};

} // namespace vexmar
