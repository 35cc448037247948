#include "BeforeFirstPaint.h"

#include <QEvent>
#include <QWindow>

namespace {

// The native window exists from the widget's show event on; its first expose event comes after
// the mapping, and the widget paints while that event is handled, after its filters have run.
class FirstExposeWatch : public QObject {
public:
    FirstExposeWatch(QWidget& window, std::function<void()> work)
        : QObject(&window)
        , window_(window)
        , work_(std::move(work)) {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && event->type() == QEvent::Show) {
            window_.removeEventFilter(this);
            window_.windowHandle()->installEventFilter(this);
        } else if (watched == window_.windowHandle() && event->type() == QEvent::Expose &&
                   window_.windowHandle()->isExposed()) {
            watched->removeEventFilter(this);
            work_();
            deleteLater();
        }
        return false;
    }

private:
    QWidget& window_;
    std::function<void()> work_;
};

} // namespace

void RunBeforeFirstPaint(QWidget& window, std::function<void()> work) {
    new FirstExposeWatch(window, std::move(work));
}
