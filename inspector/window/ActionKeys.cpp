/*
 * Filters the event by which Qt asks a focused widget whether it wants a shortcut's key for
 * itself.
 */
#include "ActionKeys.h"

#include <QAction>
#include <QKeyEvent>
#include <QWidget>

namespace vexmar::inspector {

ActionKeysFirst::ActionKeysFirst(QWidget& watched)
    : QObject(&watched)
    , window(watched) {
    // Only widgets that exist now are watched, so construct this after the window's contents.
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        widget->installEventFilter(this);
    }
}

bool ActionKeysFirst::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride) {
        return QObject::eventFilter(watched, event);
    }
    const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
    for (const QAction* action : window.findChildren<QAction*>()) {
        if (action->shortcuts().contains(pressed)) {
            // Left unaccepted, the key goes on to the window's shortcut.
            event->ignore();
            // True keeps the event from the widget, which could otherwise accept it.
            return true;
        }
    }
    return false;
}

} // namespace vexmar::inspector
