/*
 * Watches the whole application's key presses and turns two of them into calls on the help window;
 * a press answered here goes no further.
 */
#include "HelpKeys.h"

#include "VexmarHelp.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace vexmar {

HelpKeys::HelpKeys(TFormHelp& help)
    : QObject(&help)
    , help_(help) {
    // Every window's keys pass here first, the fields' and the modal windows' included.
    QApplication::instance()->installEventFilter(this);
}

bool IsHelpKeyPress(QObject* watched, QEvent* event) {
    // Qt hands a key to the QWindow first, then to a widget; only the widget's turn counts.
    return event->type() == QEvent::KeyPress && watched->isWidgetType() &&
           static_cast<QKeyEvent*>(event)->matches(QKeySequence::HelpContents);
}

bool HelpKeys::eventFilter(QObject* watched, QEvent* event) {
    if (IsHelpKeyPress(watched, event)) {
        help_.ShowInFront();
        return true;
    }
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) {
        return QObject::eventFilter(watched, event);
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    // window() is the top-level widget, so Escape in a dialog passes on, as does Shift+Escape.
    if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier &&
        static_cast<QWidget*>(watched)->window() == &help_) {
        help_.close();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace vexmar
