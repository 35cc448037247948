#pragma once
// Helpers for the window tests: what the window manager thinks of a window, and catching the
// modal box an action opens while its modal loop runs.

#include <QMessageBox>
#include <QString>
#include <functional>

class QWidget;

// Whether the window manager keeps the window above others (_NET_WM_STATE_ABOVE).
bool KeptAbove(const QWidget& window);

// Waits, processing events, until the condition holds or the time is up; returns the result.
bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = 3000);

struct SeenModal {
    bool shown = false;
    QString className;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool mainWindowAbove = true; // the main window's state while the modal window was open
    QRect frame;
};

using CloseModal = std::function<void(QWidget& modal)>;

// Presses the box's one button.
void PressOk(QWidget& modal);

// Runs the trigger; the first modal window it opens is read and then closed by close.
// A modal window open before the trigger runs is left alone.
SeenModal CatchModal(const std::function<void()>& trigger, const CloseModal& close = PressOk);
