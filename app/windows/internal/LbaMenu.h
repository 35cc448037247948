#pragma once
// The LBA field's context menu: the field's standard one, then "Step Up", "Step Down" and
// "Modify LBA…". Their shortcuts (Ctrl+Up, Ctrl+Down, Ctrl+M) work while the field has the
// focus, and there the menu key and Shift+F10 open the menu. The steps are the spinner's, with
// its bounds: the menu shows a step the spinner cannot take disabled, and its shortcut, like the
// arrow, does nothing.

#include <QList>
#include <QObject>
#include <functional>

class QAction;
class QLineEdit;
class QPoint;

namespace vexmar {

class UpDown;

class LbaMenu final : public QObject {
public:
    LbaMenu(QLineEdit& field, UpDown& spinner, std::function<void()> modify);

private:
    void Open(QPoint position);

    QLineEdit& field_;
    UpDown& spinner_;
    QAction* stepUp_;
    QAction* stepDown_;
    QList<QAction*> actions_;
};

} // namespace vexmar
