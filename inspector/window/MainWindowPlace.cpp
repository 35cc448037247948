// The window's size and layout: the last run's when there was one, otherwise the size it wants
// cut down to the screen's available area, whatever its scale, and centred on it.
#include "MainWindow.h"

#include <QCloseEvent>
#include <QScreen>
#include <QSettings>
#include <QSplitter>

namespace vexmar::inspector {
namespace {

const char* const kGeometryKey = "window/geometry";
const char* const kSplitKey = "window/split";

// What the frame and a panel may take beside the window, in parts of the available area.
constexpr double kAvailablePart = 0.9;

} // namespace

void MainWindow::PlaceOnScreen(const QSize& wanted) {
    const QSettings settings;
    split->restoreState(settings.value(kSplitKey).toByteArray());
    if (restoreGeometry(settings.value(kGeometryKey).toByteArray())) {
        return;
    }
    const QRect available = screen()->availableGeometry();
    const QSize fitted =
        wanted.boundedTo(QSize(static_cast<int>(available.width() * kAvailablePart),
                               static_cast<int>(available.height() * kAvailablePart)));
    resize(fitted);
    move(available.center() - QPoint(fitted.width() / 2, fitted.height() / 2));
}

void MainWindow::closeEvent(QCloseEvent* event) {
    QSettings settings;
    settings.setValue(kGeometryKey, saveGeometry());
    settings.setValue(kSplitKey, split->saveState());
    QMainWindow::closeEvent(event);
}

} // namespace vexmar::inspector
