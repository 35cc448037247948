/*
 * Builds the application icon from the coded icon property in two steps, a small icon at once and
 * the whole one at the first expose event. IconUpTo does the decoding for both; a filter on the
 * application object waits for the event, swaps the icon and removes itself.
 */
#include "WindowIcon.h"

#include "IconProperty.h"

#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <array>
#include <limits>

namespace vexmar {
namespace {

// The largest side a task bar shows.
constexpr int kTaskBarSide = 48;

QIcon IconUpTo(int largestSide) {
    QIcon icon;
    IconPropertyReader reader(CodedIconProperty());
    std::array<std::uint32_t, 2> size{};
    while (reader.Read(size) == size.size()) {
        QImage image(static_cast<int>(size[0]), static_cast<int>(size[1]), QImage::Format_ARGB32);
        for (int y = 0; y < image.height(); ++y) {
            reader.Read({reinterpret_cast<std::uint32_t*>(image.scanLine(y)),
                         static_cast<std::size_t>(image.width())});
        }
        // A larger image has been read all the same, since that brings the reader to the next
        // size; with a limit of 48, a 64 x 64 image would be read and dropped.
        if (image.width() <= largestSide) {
            icon.addPixmap(QPixmap::fromImage(image));
        }
    }
    return icon;
}

// Gives the windows every size once the first of them has been exposed, and then leaves.
class WholeIconOnFirstExpose : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose) {
            QGuiApplication::setWindowIcon(WindowIcon());
            // Deferred, because this object is still in use until the function returns.
            deleteLater();
            QCoreApplication::instance()->removeEventFilter(this);
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

QIcon WindowIcon() {
    return IconUpTo(std::numeric_limits<int>::max());
}

void GiveWindowsTheIcon() {
    QGuiApplication::setWindowIcon(IconUpTo(kTaskBarSide));
    QCoreApplication* application = QCoreApplication::instance();
    application->installEventFilter(new WholeIconOnFirstExpose(application));
}

} // namespace vexmar
