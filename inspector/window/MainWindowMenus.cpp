// The window's menus: every action with its shortcut, each run through RunReported; and the
// toolbar of the four a desktop user looks for first.
#include "HeaderPane.h"
#include "HelpDialogs.h"
#include "InspectionModel.h"
#include "MainWindow.h"
#include "Reported.h"
#include "ToolIcons.h"

#include <QMenuBar>
#include <QSpinBox>
#include <QTableView>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>

namespace vexmar::inspector {

// Each trigger passes through RunReported, so that an exception such as SaveJson's WriteFailure is
// shown instead of escaping into Qt's event loop. The connection keeps its own copy of run, and an
// empty list of keys leaves the action without a shortcut.
QAction* MainWindow::AddAction(QMenu* menu, const QString& text, const QList<QKeySequence>& keys,
                               const std::function<void()>& run) {
    QAction* action = menu->addAction(text);
    action->setShortcuts(keys);
    connect(action, &QAction::triggered, this, [this, run] { RunReported(this, run); });
    return action;
}

// Needs the header, the table and the detail pane to exist already, since their pointers are
// handed to the focus actions. Actions that other methods reach are kept in members; the rest are
// owned by their menus and stay enabled.
void MainWindow::BuildMenus() {
    QMenu* file = menuBar()->addMenu(tr("&File"));
    // The key bindings are the platform's own list for opening, which may hold several keys or
    // none.
    openAction = AddAction(file, tr("&Open Image..."),
                           QKeySequence::keyBindings(QKeySequence::Open), [this] { OpenFile(); });
    AddAction(file, tr("Open &Disk..."), {QKeySequence(Qt::CTRL | Qt::Key_D)},
              [this] { OpenDisk(); });
    // Filled when the File menu opens, not when this submenu does: FillRecentMenu also decides
    // whether the submenu is greyed, and that has to be settled before it is seen.
    recentMenu = file->addMenu(tr("Open &Recent"));
    // Read from the settings when the user may see it, not while the window starts.
    connect(file, &QMenu::aboutToShow, this, &MainWindow::FillRecentMenu);
    reloadAction = file->addAction(tr("Read A&gain"));
    // The desktop's own reload keys: F5, and Ctrl+R as well on some desktops.
    reloadAction->setShortcuts(QKeySequence::Refresh);
    // The path is asked for at the trigger, so the file read again is the one open at that moment.
    connect(reloadAction, &QAction::triggered, this, [this] { OpenPath(document.Path()); });
    cancelAction = file->addAction(tr("Cance&l Reading"));
    // UpdateActions enables this action only during a reading. A disabled action's shortcut does
    // not fire, so Escape does nothing here at other times.
    cancelAction->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(cancelAction, &QAction::triggered, &document, &Document::CancelReading);
    file->addSeparator();
    copyAction =
        AddAction(file, tr("&Copy Report as Text"),
                  {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)}, [this] { CopyReport(); });
    saveAction = AddAction(file, tr("&Save Report as JSON..."),
                           QKeySequence::keyBindings(QKeySequence::Save), [this] { SaveJson(); });
    file->addSeparator();
    QAction* quit = file->addAction(tr("&Quit"));
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(quit, &QAction::triggered, this, &QWidget::close);

    QMenu* edit = menuBar()->addMenu(tr("&Edit"));
    QMenu* repair = menuBar()->addMenu(tr("&Repair"));
    // Ctrl+R is some desktops' reload key, and a write is never one press away from a reload.
    repairAction = AddAction(repair, tr("&Repair..."),
                             {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R)}, [this] {
                                 repairFlow.Repair();
                                 // Puts the keyboard back on the entries, also after a repair that
                                 // was called off. If the repair throws, this line is skipped.
                                 table->setFocus();
                             });
    undoAction = AddAction(repair, tr("&Undo Repair"),
                           QKeySequence::keyBindings(QKeySequence::Undo), [this] {
                               repairFlow.UndoRepair();
                               table->setFocus();
                           });
    restoreAction = AddAction(repair, tr("Restore from &Backup..."), {},
                              [this] { repairFlow.RestoreFromBackup(); });
    // Where desktop programs keep their undo, and beside the repair it undoes.
    edit->addAction(undoAction);
    // The current entry is looked up at the trigger and may be null, in which case null is passed
    // on. UpdateActions keeps the action off unless a suspect entry is current.
    trustAction =
        AddAction(repair, tr("&Trust the Entry's LBA Fields"), {QKeySequence(Qt::CTRL | Qt::Key_L)},
                  [this] { repairFlow.TrustLba(CurrentEntry()); });

    QMenu* view = menuBar()->addMenu(tr("&View"));
    // This lambda is gone when BuildMenus returns, but each connection holds its own copy of the
    // target pointer. The target is also the connection's context, so the connection ends with the
    // widget.
    const auto focusAction = [view](const QString& text, const QKeySequence& keys,
                                    QWidget* target) {
        QAction* action = view->addAction(text);
        action->setShortcut(keys);
        QObject::connect(action, &QAction::triggered, target, [target] { target->setFocus(); });
    };
    focusAction(tr("&Geometry"), QKeySequence(Qt::CTRL | Qt::Key_G), header->HeadsBox());
    focusAction(tr("&Table"), QKeySequence(Qt::CTRL | Qt::Key_T), table);
    focusAction(tr("&Details"), QKeySequence(Qt::CTRL | Qt::Key_E), details);
    view->addSeparator();
    // The sign is the direction: +1 looks for the next problem and -1 for the previous one.
    AddAction(view, tr("&Next Problem"), {QKeySequence(Qt::Key_F8)}, [this] { GoToProblem(+1); });
    AddAction(view, tr("&Previous Problem"), {QKeySequence(Qt::SHIFT | Qt::Key_F8)},
              [this] { GoToProblem(-1); });
    QAction* only = view->addAction(tr("Problems &Only"));
    only->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    only->setCheckable(true);
    // The toggled signal hands the new checked state straight to ShowProblemsOnly as its argument.
    connect(only, &QAction::toggled, this, &MainWindow::ShowProblemsOnly);
    view->addSeparator();
    QAction* inferred = view->addAction(tr("Table's Own Geometr&y"));
    inferred->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    // An empty optional takes back the heads and sectors chosen by hand; ShowView then tells the
    // header that no geometry is chosen.
    connect(inferred, &QAction::triggered, this, [this] { document.ChooseGeometry(std::nullopt); });

    QMenu* help = menuBar()->addMenu(tr("&Help"));
    AddAction(help, tr("&Manual"), QKeySequence::keyBindings(QKeySequence::HelpContents),
              [this] { ShowManual(*this); });
    AddAction(help, tr("&About Vexmar Inspector"), {}, [this] { ShowAbout(*this); });
}

void MainWindow::BuildToolBar() {
    QToolBar* tools = addToolBar(tr("Main Toolbar"));
    tools->setObjectName(QStringLiteral("mainToolBar"));
    tools->setAccessibleName(tools->windowTitle());
    // The menus' own actions: a button and its menu item are enabled and run as one.
    const std::pair<QAction*, const char*> buttons[] = {{openAction, "document-open"},
                                                        {reloadAction, "view-refresh"},
                                                        {repairAction, "document-save"},
                                                        {undoAction, "edit-undo"}};
    for (const auto& [action, iconName] : buttons) {
        // The icon belongs to the shared action, so the menu item can show it too.
        action->setIcon(ToolIcon(QString::fromLatin1(iconName)));
        tools->addAction(action);
        // The button exists only once the action has been added, so it is named after that. Its
        // name comes from iconText, which drops the mnemonic and the dots: "&Open Image..." is
        // read as "Open Image".
        tools->widgetForAction(action)->setAccessibleName(action->iconText());
    }
}

} // namespace vexmar::inspector
