#pragma once
// Waiting for the windows, and catching the modal window an action opens. A modal window runs
// its own event loop inside the action, so what is to happen in it is set up before it opens.

#include <QMessageBox>
#include <QString>
#include <functional>

class QWidget;

// Waits, processing events, until the condition holds or the time is up; returns the result.
bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = 3000);

using ModalHandler = std::function<void(QWidget& modal)>;

// Runs the trigger and hands the first modal window it opens to `handle` as soon as the window
// is shown; `handle` is to close it, so that the trigger's modal loop ends. A modal window open
// before the trigger runs is left alone. Nothing is watched once the trigger has returned, so a
// window that never opens fails the test instead of hanging it or reaching a later one.
void HandleModal(const std::function<void()>& trigger, const ModalHandler& handle);

struct SeenModal {
    bool shown = false;
    QString className;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool mainWindowAbove = true; // the main window's state while the modal window was open
};

// Presses the box's one button.
void PressOk(QWidget& modal);

// Runs the trigger; the first modal window it opens is read and then closed by close.
SeenModal CatchModal(const std::function<void()>& trigger, const ModalHandler& close = PressOk);
