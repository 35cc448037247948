#pragma once
// The window's boxes for what an action found: the one place where a failure of an action
// becomes the error box, through which every menu action runs, so that no exception reaches
// Qt's event dispatch; and the box that tells what an action did or why it did nothing.

#include <functional>

class QString;
class QWidget;

namespace vexmar::inspector {

void RunReported(QWidget* parent, const std::function<void()>& action);

void Tell(QWidget* parent, const QString& title, const QString& text);

} // namespace vexmar::inspector
