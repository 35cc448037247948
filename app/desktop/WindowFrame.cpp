#include "WindowFrame.h"

#include <QWidget>
#include <QWindow>

namespace vexmar {

QMargins WindowFrame(const QWidget& window) {
    const QRect outer = window.frameGeometry();
    const QRect client = window.geometry();
    const QMargins seen(client.left() - outer.left(), client.top() - outer.top(),
                        outer.right() - client.right(), outer.bottom() - client.bottom());
    const QWindow* native = window.windowHandle();
    if (seen.isNull() || native == nullptr) {
        return seen;
    }
    // The widget's copy was taken from these same margins, so at a scale factor both are rounded
    // alike. From a window's hiding to its framing at the next showing there are none, and the
    // last frame seen stands for the one to come.
    const QMargins now = native->frameMargins();
    return now.isNull() ? seen : now;
}

} // namespace vexmar
