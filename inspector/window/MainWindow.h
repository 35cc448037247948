#pragma once
// The inspector's window: the disk's header with the geometry chooser, the table of entries,
// the detail pane of the selected field, and a status line that shows a reading in progress
// with its cancel button. Every action is in a menu with a shortcut, the four most used on the
// toolbar as well; a file dropped on the window is opened.

#include "Document.h"
#include "RepairFlow.h"

#include <QMainWindow>
#include <functional>

class QAction;
class QLabel;
class QMenu;
class QProgressBar;
class QSplitter;
class QPushButton;
class QTableView;
class QTextBrowser;
class QTimer;

namespace vexmar::inspector {

class HeaderPane;
class InspectionModel;

class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    // firstPath, when given, is read while the window is being built.
    explicit MainWindow(const QString& firstPath = {}, QWidget* parent = nullptr);
    ~MainWindow() override;

    Document& TheDocument() { return document; }
    QTableView* Table() const { return table; }
    QTextBrowser* Details() const { return details; }
    HeaderPane* Header() const { return header; }
    InspectionModel* Model() const { return model; }

    void OpenPath(const QString& path);
    // Before the window is shown: the size and layout it had when last closed, or wanted fitted
    // to the screen's available area.
    void PlaceOnScreen(const QSize& wanted);
    // Shows the window and waits up to readingWaitMs for the reading begun as it was made: a
    // table read by then is in the window's first picture, a slower one follows with progress.
    void ShowWithFirstTable(int readingWaitMs);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The frame and its menus (MainWindow.cpp, MainWindowMenus.cpp): the document's view shown
    // in the header, the table and the detail pane, and the actions it allows.
    void BuildMenus();
    // Open, Read Again, Repair and Undo, with the icon theme's icons or the bundled ones.
    void BuildToolBar();
    // Every action runs through RunReported, which shows what fails.
    QAction* AddAction(QMenu* menu, const QString& text, const QList<QKeySequence>& keys,
                       const std::function<void()>& run);
    void ShowView();
    void ShowDetail();
    void UpdateActions();
    const EntryView* CurrentEntry() const;

    // Finding one's way in the table (MainWindowTable.cpp): where a new file starts, the next
    // and the previous problem, the problems only, and the counts in the status line.
    void StartAtTop();
    void GoToProblem(int step);
    void ShowProblemsOnly(bool only);
    void ShowCounts();

    // Opening and reading documents, and their reports (MainWindowDocuments.cpp).
    void OpenFile();
    void OpenDisk();
    void ShowReading(bool reading);
    void ShowReadFailure(const QString& reason, bool accessDenied);
    void FillRecentMenu();
    void OpenRecent(const QString& path);
    void CopyReport();
    void SaveJson();

    // What waits for the first picture (MainWindowStart.cpp). The file read is kept among the
    // recent ones; while the window waits for its first picture, only once that has been
    // painted: the settings' write and its lock cost more than the table.
    void RememberOpened();
    bool WaitsForFirstPicture() const;
    void AfterFirstPicture();

    Document document;
    RepairFlow repairFlow;
    QString pendingPath; // being read, not yet shown
    QString toRemember;  // read, to be kept among the recent files after the first picture
    bool firstPainted = false;
    bool detailWaits = false; // the detail pane is to be filled after the first picture
    std::string shownPath;    // the file the table shows; another one starts at its top
    bool problemsOnly = false;
    InspectionModel* model;
    HeaderPane* header;
    QTableView* table;
    QTextBrowser* details;
    QSplitter* split;
    QLabel* countsLabel;
    QLabel* readingLabel;
    QProgressBar* readingBar;
    QPushButton* cancelButton;
    QTimer* readingTimer;
    QMenu* recentMenu = nullptr;
    QAction* openAction = nullptr;
    QAction* repairAction = nullptr;
    QAction* undoAction = nullptr;
    QAction* restoreAction = nullptr;
    QAction* copyAction = nullptr;
    QAction* saveAction = nullptr;
    QAction* reloadAction = nullptr;
    QAction* cancelAction = nullptr;
    QAction* trustAction = nullptr;
};

} // namespace vexmar::inspector
