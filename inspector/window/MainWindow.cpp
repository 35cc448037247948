#include "MainWindow.h"

#include "CellDelegate.h"
#include "ColumnWidths.h"
#include "FieldDetail.h"
#include "HeaderPane.h"
#include "InspectionModel.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QTableView>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>

namespace vexmar::inspector {
namespace {

const QString kTitle = QStringLiteral("Vexmar Inspector");

QString DroppedFile(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls()) {
        return {};
    }
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile()) {
            return url.toLocalFile();
        }
    }
    return {};
}

// Starts reading before the widgets are made, so that the two go on side by side.
QString StartedReading(Document& document, const QString& path) {
    if (!path.isEmpty()) {
        document.Open(path);
    }
    return path;
}

} // namespace

MainWindow::MainWindow(const QString& firstPath, QWidget* parent)
    : QMainWindow(parent)
    , repairFlow(document, *this)
    , pendingPath(StartedReading(document, firstPath))
    , model(new InspectionModel(this))
    , header(new HeaderPane(this))
    , table(new QTableView(this))
    , details(new QTextBrowser(this))
    , readingLabel(new QLabel(this))
    , readingBar(new QProgressBar(this))
    , cancelButton(new QPushButton(QStringLiteral("Cancel"), this))
    , readingTimer(new QTimer(this)) {
    setWindowTitle(kTitle);
    setAccessibleName(kTitle);
    setAcceptDrops(true);

    table->setModel(model);
    table->setItemDelegate(new CellDelegate(table));
    table->setAccessibleName(QStringLiteral("Partition entries"));
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setSelectionBehavior(QAbstractItemView::SelectItems);
    table->setWordWrap(false);
    table->verticalHeader()->hide();
    table->setTabKeyNavigation(false);
    // A file dropped anywhere on the window reaches the window's own drop handling.
    table->setAcceptDrops(false);
    table->viewport()->setAcceptDrops(false);
    details->setAcceptDrops(false);
    details->viewport()->setAcceptDrops(false);
    details->setAccessibleName(QStringLiteral("Field details"));
    details->setHtml(NoFieldHtml());

    auto* split = new QSplitter(Qt::Vertical, this);
    split->addWidget(table);
    split->addWidget(details);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    auto* centre = new QWidget(this);
    auto* layout = new QVBoxLayout(centre);
    layout->addWidget(header);
    layout->addWidget(split, 1);
    setCentralWidget(centre);

    readingLabel->setAccessibleName(QStringLiteral("Reading"));
    readingBar->setRange(0, 0);
    readingBar->setAccessibleName(QStringLiteral("Reading progress"));
    readingBar->setMaximumWidth(160);
    cancelButton->setAccessibleName(QStringLiteral("Cancel reading"));
    statusBar()->addWidget(readingLabel, 1);
    statusBar()->addPermanentWidget(readingBar);
    statusBar()->addPermanentWidget(cancelButton);
    readingTimer->setInterval(100);

    BuildMenus();
    ShowReading(document.IsReading());
    setTabOrder(header->HeadsBox(), header->SectorsBox());
    setTabOrder(header->SectorsBox(), table);
    setTabOrder(table, details);

    connect(cancelButton, &QPushButton::clicked, &document, &Document::CancelReading);
    connect(readingTimer, &QTimer::timeout, this, [this] {
        readingLabel->setText(QStringLiteral("Reading %1: %2 sectors read")
                                  .arg(pendingPath)
                                  .arg(document.SectorsRead()));
    });
    connect(&document, &Document::ReadingStarted, this, [this] { ShowReading(true); });
    connect(&document, &Document::ReadingCancelled, this, [this] {
        ShowReading(false);
        statusBar()->showMessage(QStringLiteral("Reading cancelled"), 5000);
    });
    connect(&document, &Document::ReadFailed, this, &MainWindow::ShowReadFailure);
    connect(&document, &Document::Loaded, this, [this] {
        ShowReading(false);
        RememberOpened();
    });
    connect(&document, &Document::Changed, this, &MainWindow::ShowView);
    connect(header, &HeaderPane::GeometryChosen, this,
            [this](std::optional<Geometry> geometry) { document.ChooseGeometry(geometry); });
    connect(table->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &MainWindow::ShowDetail);
    UpdateActions();
}

void MainWindow::UpdateActions() {
    const bool open = document.HasTable() && !document.IsReading();
    repairAction->setEnabled(open);
    undoAction->setEnabled(open && document.CanUndo());
    copyAction->setEnabled(open);
    saveAction->setEnabled(open);
    reloadAction->setEnabled(open);
    cancelAction->setEnabled(document.IsReading());
    restoreAction->setEnabled(open);
    repairFlow.LimitToAccess({repairAction, undoAction, restoreAction});
}

void MainWindow::ShowView() {
    const QModelIndex current = table->currentIndex();
    const InspectionView& view = document.View();
    model->Show(view);
    FitColumns(*table, *model);
    header->Show(view, document.ChosenGeometry().has_value());
    setWindowTitle(QString::fromStdString(view.path) + QStringLiteral(" - ") + kTitle);
    table->setCurrentIndex(model->index(current.isValid() ? current.row() : 0,
                                        current.isValid() ? current.column() : 0));
    ShowDetail();
    statusBar()->showMessage(view.consistent ? QStringLiteral("Every entry is consistent.")
                                             : QStringLiteral("Some entries are not consistent."));
    UpdateActions();
}

void MainWindow::ShowDetail() {
    if (WaitsForFirstPicture()) {
        // The pane's rich text costs the first picture about as much as the whole table: the
        // pane stays blank in it, and shows the field in the picture after.
        detailWaits = true;
        details->clear();
        return;
    }
    const QModelIndex current = table->currentIndex();
    const EntryView* entry = model->EntryAt(current.row());
    details->setHtml(entry == nullptr
                         ? NoFieldHtml()
                         : FieldDetailHtml(*entry, InspectionModel::IsLastField(current.column()),
                                           document.View().geometry.used,
                                           document.TrustsLba(entry->number)));
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (!DroppedFile(event->mimeData()).isEmpty()) {
        event->acceptProposedAction();
    }
}

void MainWindow::dropEvent(QDropEvent* event) {
    const QString path = DroppedFile(event->mimeData());
    if (!path.isEmpty()) {
        event->acceptProposedAction();
        OpenPath(path);
    }
}

} // namespace vexmar::inspector
