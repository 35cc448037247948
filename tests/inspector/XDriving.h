#pragma once
// Driving the real window with real X input from a thread of its own: the window's thread stays
// free to run its event loops, the modal ones included, while the driver sends keys and pointer
// moves with xdotool and asks the window's thread what it shows.

#include <QCoreApplication>
#include <QMetaObject>
#include <QStringList>
#include <QThread>
#include <functional>

namespace vexmar::inspector::testing {

// Runs xdotool with the arguments; false when it fails.
bool Xdo(const QStringList& arguments);

// Runs f in the window's thread and returns its result.
template <typename F> auto OnWindowThread(F f) {
    if (QThread::currentThread() == QCoreApplication::instance()->thread()) {
        return f();
    }
    decltype(f()) result{};
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&] { result = f(); }, Qt::BlockingQueuedConnection);
    return result;
}

// Polls the condition in the window's thread until it holds or the time is up.
bool WaitOnWindow(const std::function<bool()>& condition, int timeoutMs = 10000);

// The title of the modal window open now, or an empty text.
QString ModalTitle();
// Its whole text: a message box's informative text included, or a dialog's labels, the rows of
// its tables (cells joined by " | ") and its pages.
QString ModalText();

// Types text into the focused line edit of the open dialog, over what it held, until it holds
// exactly that text, and presses Return; false when it never did.
bool EnterInDialog(const QString& text);

// Runs the driver in a thread of its own while the window's event loop runs; returns once the
// driver has ended.
void Drive(const std::function<void()>& driver);

} // namespace vexmar::inspector::testing
