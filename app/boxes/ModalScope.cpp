#include "ModalScope.h"

#include <QApplication>
#include <QDialog>
#include <QWindow>

namespace vexmar {
namespace {

QPointer<QWidget> keptOnTop;
int openModalWindows = 0;

void SetStaysOnTop(QWidget& window, bool onTop) {
    const Qt::WindowFlags flags = window.windowFlags().setFlag(Qt::WindowStaysOnTopHint, onTop);
    if (QWindow* native = window.windowHandle()) {
        // QWidget::setWindowFlags would destroy and hide the native window; changing the flags
        // of the QWindow only asks the window manager to change its state, in place.
        window.overrideWindowFlags(flags);
        native->setFlags(flags);
    } else {
        window.setWindowFlags(flags);
    }
}

} // namespace

void KeepOnTop(QWidget& window) {
    keptOnTop = &window;
    SetStaysOnTop(window, openModalWindows == 0);
}

ModalScope::ModalScope()
    : activeBefore_(QApplication::activeWindow()) {
    if (openModalWindows++ == 0 && keptOnTop) {
        SetStaysOnTop(*keptOnTop, false);
    }
}

ModalScope::~ModalScope() {
    if (--openModalWindows == 0 && keptOnTop) {
        SetStaysOnTop(*keptOnTop, true);
    }
    if (activeBefore_ && activeBefore_->isVisible()) {
        activeBefore_->activateWindow();
    }
}

int ShowModal(QDialog& dialog) {
    const ModalScope scope;
    return dialog.exec();
}

} // namespace vexmar
