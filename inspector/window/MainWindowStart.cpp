// What waits for the window's first picture: while a shown window has not been painted yet, the
// detail pane, the header's selectable values and the settings' write are left for after it, so
// that the first picture, with the table filled, comes as soon as it can.
#include "HeaderPane.h"
#include "MainWindow.h"
#include "RecentFiles.h"

#include <utility>

namespace vexmar::inspector {

MainWindow::~MainWindow() {
    if (!toRemember.isEmpty()) {
        RememberFile(toRemember);
    }
}

void MainWindow::ShowWithFirstTable(int readingWaitMs) {
    // Shown first, the window is framed and mapped by the window manager while the table is put
    // in; the picture is painted only once this returns to the event loop. The reading's progress
    // shows in it only if the reading outlasts the wait: shown with the window, it would be laid
    // out and hidden again for nothing.
    ShowReading(false);
    show();
    document.FinishReadingWithin(readingWaitMs);
    ShowReading(document.IsReading());
}

bool MainWindow::WaitsForFirstPicture() const {
    return isVisible() && !firstPainted;
}

void MainWindow::RememberOpened() {
    if (WaitsForFirstPicture()) {
        toRemember = document.Path();
    } else {
        RememberFile(document.Path());
    }
}

void MainWindow::paintEvent(QPaintEvent* event) {
    QMainWindow::paintEvent(event);
    if (firstPainted) {
        return;
    }
    firstPainted = true;
    // Queued, it runs once the whole first picture has been painted and sent.
    QMetaObject::invokeMethod(this, &MainWindow::AfterFirstPicture, Qt::QueuedConnection);
}

void MainWindow::AfterFirstPicture() {
    header->LetValuesBeSelected();
    if (std::exchange(detailWaits, false)) {
        ShowDetail();
    }
    if (!toRemember.isEmpty()) {
        RememberFile(std::exchange(toRemember, QString()));
    }
}

} // namespace vexmar::inspector
