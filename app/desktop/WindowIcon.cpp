#include "WindowIcon.h"

#include "IconProperty.h"
#include "X11IconProperty.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <array>

namespace {

// The sides of the sizes the property holds, smallest first.
QList<int> PropertySides() {
    QList<int> sides;
    IconPropertyReader reader(CodedIconProperty());
    std::array<std::uint32_t, 2> size{};
    while (reader.Read(size) == size.size()) {
        sides.append(static_cast<int>(size[0]));
        reader.Skip(std::size_t{size[0]} * size[1]);
    }
    return sides;
}

QImage PropertyImage(int side) {
    IconPropertyReader reader(CodedIconProperty());
    std::array<std::uint32_t, 2> size{};
    while (reader.Read(size) == size.size() && static_cast<int>(size[0]) != side) {
        reader.Skip(std::size_t{size[0]} * size[1]);
    }
    QImage image(side, side, QImage::Format_ARGB32);
    for (int y = 0; y < side; ++y) {
        reader.Read(
            {reinterpret_cast<std::uint32_t*>(image.scanLine(y)), static_cast<std::size_t>(side)});
    }
    return image;
}

// Every size the desktop's icon theme has, each an image over the pixels the binary carries,
// made when the window system asks for it: the window system copies what it is given, and a
// pixmap of every size held for good would cost another third of a megabyte of memory for
// pictures no window of the program shows.
class SizesIconEngine final : public QIconEngine {
public:
    SizesIconEngine()
        : sides_(PropertySides()) {}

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
        // Premultiplied as a pixmap holds it, which the property's straight pixels came from.
        QImage image = PropertyImage(side).convertToFormat(QImage::Format_ARGB32_Premultiplied);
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

void GiveWindowsTheIcon() {
    if (!WriteIconIntoX11Windows()) {
        QGuiApplication::setWindowIcon(WindowIcon());
    }
}
