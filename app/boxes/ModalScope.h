#pragma once
// The main window stands above other programs' windows, except while a modal window of this
// program is open: a message box, the error box or the Modify LBA dialog must be able to come
// in front of it. Modal windows nest (an error box shown from inside the dialog), so the main
// window is on top again only once the last of them has closed. After each one, the window
// that was active before it is active again.

#include <QPointer>
#include <QWidget>

class QDialog;

namespace vexmar {

// The window kept on top; the main window registers itself once, before it is shown.
void KeepOnTop(QWidget& window);

// Lives exactly as long as one modal window of the program is open.
class ModalScope {
public:
    ModalScope();
    ~ModalScope();
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;

private:
    QPointer<QWidget> activeBefore_;
};

// Runs a dialog's modal loop inside a ModalScope and returns its result. Every modal window of
// the program (the boxes and the Modify LBA dialog) is shown through here.
int ShowModal(QDialog& dialog);

} // namespace vexmar
