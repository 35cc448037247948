/*
 * Builds the inspector's window and keeps it in step with its Document. The constructor starts the
 * first reading, puts the widgets together and then connects the document's signals. A reading
 * that starts, is cancelled, fails or loads switches the progress display through ShowReading,
 * while Changed leads to ShowView, which refills the model, header, title, detail pane, counts and
 * actions. Moving the current cell refreshes only the detail pane and the actions. A file dropped
 * on the window goes to OpenPath, as one chosen in a menu does.
 */
#include "MainWindow.h"

#include "ActionKeys.h"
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
#include <utility>

namespace vexmar::inspector {
namespace {

// Also the tail of the title once a file is shown: the path disk.img gives "disk.img - Vexmar
// Inspector".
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

// Members are initialised in the order the header declares them. The document stands first there,
// so it exists by the time pendingPath's initialiser opens the file through it; moving it below
// pendingPath would break that.
MainWindow::MainWindow(const QString& firstPath, QWidget* parent)
    : QMainWindow(parent)
    , repairFlow(document, *this)
    , pendingPath(StartedReading(document, firstPath))
    , model(new InspectionModel(this))
    , header(new HeaderPane(this))
    , table(new QTableView(this))
    , details(new QTextBrowser(this))
    , split(new QSplitter(Qt::Vertical, this))
    , countsLabel(new QLabel(this))
    , readingLabel(new QLabel(this))
    , readingBar(new QProgressBar(this))
    , cancelButton(new QPushButton(tr("Cancel"), this))
    , readingTimer(new QTimer(this)) {
    setWindowTitle(kTitle);
    setAccessibleName(kTitle);
    setAcceptDrops(true);

    table->setModel(model);
    // Unsorted until a heading is clicked, and back to the table's order at the third click.
    table->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    table->horizontalHeader()->setSortIndicatorClearable(true);
    // Enabling sorting sorts at once by the heading's current indicator, so the indicator has to
    // be set to no column before this.
    table->setSortingEnabled(true);
    table->setItemDelegate(new CellDelegate(table));
    table->setAccessibleName(tr("Partition entries"));
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setSelectionBehavior(QAbstractItemView::SelectItems);
    table->setWordWrap(false);
    table->verticalHeader()->hide();
    // Tab leaves the table for the detail pane instead of walking through the cells; the arrow
    // keys still do that.
    table->setTabKeyNavigation(false);
    // A file dropped anywhere on the window reaches the window's own drop handling.
    table->setAcceptDrops(false);
    // The viewport is a widget of its own and takes drops by itself, so it has to refuse them as
    // well.
    table->viewport()->setAcceptDrops(false);
    details->setAcceptDrops(false);
    details->viewport()->setAcceptDrops(false);
    details->setAccessibleName(tr("Field details"));
    details->setHtml(NoFieldHtml());

    split->addWidget(table);
    split->addWidget(details);
    // Of 100 pixels of added height about 60 go to the table and 40 to the details.
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    auto* centre = new QWidget(this);
    auto* layout = new QVBoxLayout(centre);
    layout->addWidget(header);
    layout->addWidget(split, 1);
    setCentralWidget(centre);

    readingLabel->setAccessibleName(tr("Reading"));
    // A range from 0 to 0 makes Qt draw a busy bar without a percentage; the sectors read are told
    // by readingLabel.
    readingBar->setRange(0, 0);
    readingBar->setAccessibleName(tr("Reading progress"));
    readingBar->setMaximumWidth(160);
    cancelButton->setAccessibleName(tr("Cancel reading"));
    countsLabel->setAccessibleName(tr("Problems found"));
    statusBar()->addWidget(countsLabel, 1);
    statusBar()->addWidget(readingLabel, 1);
    statusBar()->addPermanentWidget(readingBar);
    statusBar()->addPermanentWidget(cancelButton);
    readingTimer->setInterval(100);

    // The menus come first: the toolbar takes its buttons from their actions, and UpdateActions
    // needs those actions to exist.
    BuildMenus();
    BuildToolBar();
    // The first reading may have begun in the initialiser list, before ReadingStarted was
    // connected, so its state is asked for here.
    ShowReading(document.IsReading());
    setTabOrder(header->HeadsBox(), header->SectorsBox());
    setTabOrder(header->SectorsBox(), table);
    setTabOrder(table, details);
    new ActionKeysFirst(*this);

    connect(cancelButton, &QPushButton::clicked, &document, &Document::CancelReading);
    connect(readingTimer, &QTimer::timeout, this, [this] {
        readingLabel->setText(
            tr("Reading %1: %2 sectors read").arg(pendingPath).arg(document.SectorsRead()));
    });
    connect(&document, &Document::ReadingStarted, this, [this] { ShowReading(true); });
    connect(&document, &Document::ReadingCancelled, this, [this] {
        ShowReading(false);
        statusBar()->showMessage(tr("Reading cancelled"), 5000);
    });
    connect(&document, &Document::ReadFailed, this, &MainWindow::ShowReadFailure);
    // Loading only ends the progress display and records the file; the table is filled by
    // ShowView, on Changed.
    connect(&document, &Document::Loaded, this, [this] {
        ShowReading(false);
        RememberOpened();
    });
    connect(&document, &Document::Changed, this, &MainWindow::ShowView);
    connect(header, &HeaderPane::GeometryChosen, this,
            [this](std::optional<Geometry> geometry) { document.ChooseGeometry(geometry); });
    // After a sort the rows hold other entries, so the filter is applied again with the choice in
    // force.
    connect(model, &QAbstractItemModel::layoutChanged, this,
            [this] { ShowProblemsOnly(problemsOnly); });
    // The selection model is the one setModel gave the table; setting another model later would
    // leave this connection behind.
    connect(table->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        ShowDetail();
        UpdateActions();
    });
    UpdateActions();
}

// While a reading runs, the actions on the table are off even if an earlier table is still shown,
// and only cancelling is on. Trusting also needs a current entry that is suspect.
void MainWindow::UpdateActions() {
    const bool open = document.HasTable() && !document.IsReading();
    const EntryView* entry = CurrentEntry();
    trustAction->setEnabled(open && entry != nullptr && entry->suspect);
    repairAction->setEnabled(open);
    undoAction->setEnabled(open && document.CanUndo());
    copyAction->setEnabled(open);
    saveAction->setEnabled(open);
    reloadAction->setEnabled(open);
    cancelAction->setEnabled(document.IsReading());
    restoreAction->setEnabled(open);
    // Comes last, so that the calls above do not overwrite what it does to these three actions.
    repairFlow.LimitToAccess({repairAction, undoAction, restoreAction});
}

// With no current cell the row passed on is -1. UpdateActions and ShowDetail both check the result
// for null.
const EntryView* MainWindow::CurrentEntry() const {
    return model->EntryAt(table->currentIndex().row());
}

void MainWindow::ShowView() {
    // Taken before the model is refilled. Afterwards only its row and column numbers are used,
    // since a QModelIndex is not kept up to date when the model changes.
    const QModelIndex current = table->currentIndex();
    const InspectionView& view = document.View();
    model->Show(view);
    FitColumns(*table, *model);
    header->Show(view, document.ChosenGeometry().has_value());
    const QString title = QString::fromStdString(view.path) + QStringLiteral(" - ") + kTitle;
    setWindowTitle(title);
    setAccessibleName(title);
    ShowProblemsOnly(problemsOnly);
    // The exchange stores the new path and returns the old one. Going from a.img to b.img starts
    // at the top; a new view of a.img keeps the current cell.
    if (std::exchange(shownPath, view.path) != view.path) {
        StartAtTop();
    } else {
        table->setCurrentIndex(model->index(current.isValid() ? current.row() : 0,
                                            current.isValid() ? current.column() : 0));
    }
    // Called directly, because currentChanged stays silent when the same cell is current again,
    // though its content may have changed.
    ShowDetail();
    ShowCounts();
    UpdateActions();
}

// Before the first picture this only notes in detailWaits that a fill is due. AfterFirstPicture
// calls it again once firstPainted is set, and that call fills the pane.
void MainWindow::ShowDetail() {
    if (WaitsForFirstPicture()) {
        // The pane's rich text costs the first picture about as much as the whole table: the
        // pane stays blank in it, and shows the field in the picture after.
        detailWaits = true;
        details->clear();
        return;
    }
    const QModelIndex current = table->currentIndex();
    const EntryView* entry = CurrentEntry();
    details->setHtml(entry == nullptr
                         ? NoFieldHtml()
                         : FieldDetailHtml(*entry, InspectionModel::IsLastField(current.column()),
                                           document.View().geometry.used,
                                           document.TrustsLba(entry->number)));
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    // A drag that is not accepted here gets no drop event later.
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
