#pragma once
// The one place where a failure of an action becomes the error box: every menu action runs
// through it, so that no exception reaches Qt's event dispatch.

#include <functional>

class QWidget;

namespace vexmar::inspector {

void RunReported(QWidget* parent, const std::function<void()>& action);

} // namespace vexmar::inspector
