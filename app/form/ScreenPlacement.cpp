#include "ScreenPlacement.h"

#include "WindowFrame.h"

#include <QEvent>
#include <QObject>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace vexmar {
namespace {

// The start of a span of the given length, moved the least that puts it inside the area.
int Inside(int start, int length, int areaStart, int areaLength) {
    return std::max(areaStart, std::min(start, areaStart + areaLength - length));
}

// The window's outer size is known only once the window manager has framed it, some time after
// it is shown, and framing need not move or resize the window itself. Until then each change and
// each paint of the window is followed by another fit, made after the window has handled it.
class FirstOpeningPlacement final : public QObject {
public:
    explicit FirstOpeningPlacement(QWidget& window)
        : QObject(&window)
        , window_(window) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (watched == &window_ &&
            (type == QEvent::Show || type == QEvent::Move || type == QEvent::Resize ||
             type == QEvent::Paint) &&
            window_.isVisible()) {
            QMetaObject::invokeMethod(this, &FirstOpeningPlacement::Fit, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void Fit() {
        const QMargins margins = WindowFrame(window_);
        const QRect frame = window_.geometry().marginsAdded(margins);
        const bool framed = !margins.isNull();
        const QRect area = window_.screen()->availableGeometry();
        const QPoint inside(Inside(frame.x(), frame.width(), area.x(), area.width()),
                            Inside(frame.y(), frame.height(), area.y(), area.height()));
        if (inside != frame.topLeft()) {
            // The frame's place, also before the frame is there: the window manager puts it
            // where the window would have gone, rather than around it.
            window_.windowHandle()->setFramePosition(inside);
        }
        if (framed) {
            window_.removeEventFilter(this);
            deleteLater();
        }
    }

    QWidget& window_;
};

} // namespace

void PlaceAtFirstOpening(QWidget& window, QPoint designed) {
    window.move(designed);
    new FirstOpeningPlacement(window);
}

} // namespace vexmar
