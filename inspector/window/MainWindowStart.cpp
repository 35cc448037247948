// What waits for the window's first picture: while a shown window has not been painted yet, the
// detail pane, the header's selectable values and the settings' write are left for after it, so
// that the first picture, with the table filled, comes as soon as it can.
#include "HeaderPane.h"
#include "MainWindow.h"
#include "RecentFiles.h"

#include <QBackingStore>
#include <QImage>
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
    // Queued, after the layout the table has asked for.
    QMetaObject::invokeMethod(this, &MainWindow::PrepareBackingStore, Qt::QueuedConnection);
}

void MainWindow::PrepareBackingStore() {
    // The window manager takes a few milliseconds to frame and map the window; until then the
    // window is not painted. Made at the first paint, the window's image, 2.8 MB at 1100x640,
    // costs that paint a round trip to the X server and a page fault for every 4 KiB written: made
    // and written here, while the window manager works, both are done by then. The paint draws
    // over all of it.
    QBackingStore* store = backingStore();
    if (firstPainted || store == nullptr) {
        return;
    }
    const QRect whole(QPoint(), size());
    store->resize(whole.size());
    store->beginPaint(whole);
    if (store->paintDevice()->devType() == QInternal::Image) {
        static_cast<QImage*>(store->paintDevice())->fill(palette().window().color());
    }
    store->endPaint();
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
