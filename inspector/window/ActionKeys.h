#pragma once
// The window's actions before any widget's own keys: a spin box's field would take Ctrl+Z for
// its own undo and Ctrl+E for the end of its line, and the action the user asked for would do
// nothing.

#include <QObject>

class QWidget;

namespace vexmar::inspector {

class ActionKeysFirst : public QObject {
public:
    // Watches every widget inside window, whose actions' keys it leaves to the actions.
    explicit ActionKeysFirst(QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& window;
};

} // namespace vexmar::inspector
