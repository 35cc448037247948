#pragma once
// Help: the manual, an in-program page of what the window does with every key of its menus,
// listed from the menus themselves so that the page never names a key the window lacks; and
// the About box with the version and the licence.

class QMainWindow;

namespace vexmar::inspector {

void ShowManual(QMainWindow& window);
void ShowAbout(QMainWindow& window);

} // namespace vexmar::inspector
