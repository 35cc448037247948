#include "WindowIcon.h"

#include "IconProperty.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <array>

namespace vexmar {

QIcon WindowIcon() {
    QIcon icon;
    IconPropertyReader reader(CodedIconProperty());
    std::array<std::uint32_t, 2> size{};
    while (reader.Read(size) == size.size()) {
        QImage image(static_cast<int>(size[0]), static_cast<int>(size[1]), QImage::Format_ARGB32);
        for (int y = 0; y < image.height(); ++y) {
            reader.Read({reinterpret_cast<std::uint32_t*>(image.scanLine(y)),
                         static_cast<std::size_t>(image.width())});
        }
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

void GiveWindowsTheIcon() {
    QGuiApplication::setWindowIcon(WindowIcon());
}

} // namespace vexmar
