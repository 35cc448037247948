#pragma once
// What a screen reader calls a window, said by the window itself. Qt calls a plain top-level
// widget a client area, and finds a window's role by its class; a window given a role here keeps
// it whatever its class is named. A window sets its role before anything of it is shown or
// asked about, as the first thing it does.

#include <QAccessible>

class QWidget;

namespace vexmar {

void SetAccessibleRole(QWidget& window, QAccessible::Role role);

} // namespace vexmar
