#include "WindowIcon.h"

// The XPM drawing stays the one source of the designed size. Read at run time, from source or from
// a file, it would bring in Qt's XPM reader and the C library's scanf, whose code would stay
// resident for one small picture; decoded here, the icon is a table of pixels.
#include "icons/MAINICON.xpm"

#include "DrawnIconSizes.h"

#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>
#include <string_view>

namespace {

// Each throw below stops the compilation where the drawing leaves the form read here.
struct XpmSize {
    int width;
    int height;
    int colours;
    int charactersPerPixel;
};

constexpr bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

consteval XpmSize ReadSize(std::string_view line) {
    std::array<int, 4> values{};
    std::size_t at = 0;
    for (int& value : values) {
        while (at < line.size() && line[at] == ' ') {
            ++at;
        }
        if (at == line.size() || !IsDigit(line[at])) {
            throw("the first line of an XPM drawing holds four numbers");
        }
        for (; at < line.size() && IsDigit(line[at]); ++at) {
            value = value * 10 + (line[at] - '0');
        }
    }
    return {values[0], values[1], values[2], values[3]};
}

constexpr XpmSize kSize = ReadSize(MAINICON[0]);
static_assert(kSize.charactersPerPixel == 1, "one character a pixel");
static_assert(std::size(MAINICON) == static_cast<std::size_t>(1 + kSize.colours + kSize.height),
              "the size line, the colours and the rows");

consteval unsigned HexDigit(char c) {
    if (IsDigit(c)) {
        return static_cast<unsigned>(c - '0');
    }
    if (c >= 'A' && c <= 'F') {
        return static_cast<unsigned>(c - 'A' + 10);
    }
    if (c >= 'a' && c <= 'f') {
        return static_cast<unsigned>(c - 'a' + 10);
    }
    throw("a colour is # and six hexadecimal digits");
}

// A colour as the pixmap keeps it: premultiplied, so "None" is all zero and an opaque colour is
// itself.
consteval QRgb ReadColour(std::string_view value) {
    if (value == "None") {
        return 0;
    }
    if (value.size() != 7 || value.front() != '#') {
        throw("a colour is # and six hexadecimal digits, or None");
    }
    QRgb colour = 0xff;
    for (char digit : value.substr(1)) {
        colour = colour * 16 + HexDigit(digit);
    }
    return colour;
}

using Pixels = std::array<QRgb, static_cast<std::size_t>(kSize.width) * kSize.height>;

consteval Pixels Decode() {
    std::array<QRgb, 256> palette{};
    std::array<bool, 256> known{};
    const auto index = [](char key) { return static_cast<unsigned char>(key); };
    for (std::size_t line = 1; line <= static_cast<std::size_t>(kSize.colours); ++line) {
        const std::string_view entry = MAINICON[line];
        if (entry.size() < 4 || entry.substr(1, 3) != " c ") {
            throw("a colour line is its character, \" c \" and the colour");
        }
        palette[index(entry.front())] = ReadColour(entry.substr(4));
        known[index(entry.front())] = true;
    }
    Pixels pixels{};
    std::size_t next = 0;
    for (std::size_t row = 0; row < static_cast<std::size_t>(kSize.height); ++row) {
        const std::string_view line = MAINICON[1 + static_cast<std::size_t>(kSize.colours) + row];
        if (line.size() != static_cast<std::size_t>(kSize.width)) {
            throw("a row as long as the drawing is wide");
        }
        for (char key : line) {
            if (!known[index(key)]) {
                throw("a pixel of a colour the drawing names");
            }
            pixels[next++] = palette[index(key)];
        }
    }
    return pixels;
}

constexpr Pixels kPixels = Decode();

QImage DesignedImage() {
    return QImage(reinterpret_cast<const uchar*>(kPixels.data()), kSize.width, kSize.height,
                  QImage::Format_ARGB32_Premultiplied);
}

QImage DrawnImage(int side) {
    for (const DrawnIconSize& drawn : DrawnIconSizes()) {
        if (drawn.side == side) {
            return QImage(reinterpret_cast<const uchar*>(drawn.pixels), side, side,
                          QImage::Format_ARGB32_Premultiplied);
        }
    }
    return {};
}

// Every size the desktop's icon theme has, each an image over the pixels the binary carries,
// made when the window system asks for it: the window system copies what it is given, and a
// pixmap of every size held for good would cost another third of a megabyte of memory for
// pictures no window of the program shows.
class SizesIconEngine final : public QIconEngine {
public:
    SizesIconEngine() {
        sides_.append(kSize.width);
        for (const DrawnIconSize& drawn : DrawnIconSizes()) {
            sides_.append(drawn.side);
        }
        std::sort(sides_.begin(), sides_.end());
    }

    QIconEngine* clone() const override { return new SizesIconEngine(*this); }

    QList<QSize> availableSizes(QIcon::Mode /*mode*/, QIcon::State /*state*/) override {
        QList<QSize> sizes;
        for (const int side : sides_) {
            sizes.append(QSize(side, side));
        }
        return sizes;
    }

    QSize actualSize(const QSize& size, QIcon::Mode /*mode*/, QIcon::State /*state*/) override {
        const int side = SideFor(size);
        return QSize(side, side).boundedTo(size);
    }

    // The size asked for, or the next larger one brought down to it; never one enlarged.
    QPixmap pixmap(const QSize& size, QIcon::Mode /*mode*/, QIcon::State /*state*/) override {
        const int side = SideFor(size);
        QImage image = side == kSize.width ? DesignedImage() : DrawnImage(side);
        if (side > size.width() || side > size.height()) {
            image = image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        }
        return QPixmap::fromImage(image);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

private:
    int SideFor(const QSize& size) const {
        const int wanted = std::max(size.width(), size.height());
        const auto fitting = std::lower_bound(sides_.begin(), sides_.end(), wanted);
        return fitting == sides_.end() ? sides_.back() : *fitting;
    }

    QList<int> sides_;
};

} // namespace

QIcon WindowIcon() {
    return QIcon(new SizesIconEngine);
}
