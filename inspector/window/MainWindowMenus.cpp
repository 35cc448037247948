// The window's menus: every action with its shortcut, each run through RunReported.
#include "HeaderPane.h"
#include "HelpDialogs.h"
#include "InspectionModel.h"
#include "MainWindow.h"
#include "Reported.h"

#include <QMenuBar>
#include <QSpinBox>
#include <QTableView>
#include <QTextBrowser>

namespace vexmar::inspector {

QAction* MainWindow::AddAction(QMenu* menu, const QString& text, const QKeySequence& keys,
                               const std::function<void()>& run) {
    QAction* action = menu->addAction(text);
    action->setShortcut(keys);
    connect(action, &QAction::triggered, this, [this, run] { RunReported(this, run); });
    return action;
}

void MainWindow::BuildMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    AddAction(file, QStringLiteral("&Open Image..."), QKeySequence::Open, [this] { OpenFile(); });
    AddAction(file, QStringLiteral("Open &Disk..."), QKeySequence(Qt::CTRL | Qt::Key_D),
              [this] { OpenDisk(); });
    recentMenu = file->addMenu(QStringLiteral("Open &Recent"));
    // Read from the settings when the user may see it, not while the window starts.
    connect(file, &QMenu::aboutToShow, this, &MainWindow::FillRecentMenu);
    reloadAction = file->addAction(QStringLiteral("Read A&gain"));
    reloadAction->setShortcut(QKeySequence::Refresh);
    connect(reloadAction, &QAction::triggered, this, [this] { OpenPath(document.Path()); });
    cancelAction = file->addAction(QStringLiteral("&Cancel Reading"));
    cancelAction->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(cancelAction, &QAction::triggered, &document, &Document::CancelReading);
    file->addSeparator();
    copyAction =
        AddAction(file, QStringLiteral("&Copy Report as Text"),
                  QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), [this] { CopyReport(); });
    saveAction = AddAction(file, QStringLiteral("&Save Report as JSON..."), QKeySequence::Save,
                           [this] { SaveJson(); });
    file->addSeparator();
    QAction* quit = file->addAction(QStringLiteral("&Quit"));
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(quit, &QAction::triggered, this, &QWidget::close);

    QMenu* repair = menuBar()->addMenu(QStringLiteral("&Repair"));
    repairAction = AddAction(repair, QStringLiteral("&Repair..."),
                             QKeySequence(Qt::CTRL | Qt::Key_R), [this] { repairFlow.Repair(); });
    undoAction = AddAction(repair, QStringLiteral("&Undo Repair"), QKeySequence::Undo,
                           [this] { repairFlow.UndoRepair(); });
    restoreAction = AddAction(repair, QStringLiteral("Restore from &Backup..."), QKeySequence(),
                              [this] { repairFlow.RestoreFromBackup(); });
    AddAction(repair, QStringLiteral("&Trust the Entry's LBA Fields"),
              QKeySequence(Qt::CTRL | Qt::Key_L),
              [this] { repairFlow.TrustLba(model->EntryAt(table->currentIndex().row())); });

    QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
    const auto focusAction = [view](const QString& text, const QKeySequence& keys,
                                    QWidget* target) {
        QAction* action = view->addAction(text);
        action->setShortcut(keys);
        QObject::connect(action, &QAction::triggered, target, [target] { target->setFocus(); });
    };
    focusAction(QStringLiteral("&Geometry"), QKeySequence(Qt::CTRL | Qt::Key_G),
                header->HeadsBox());
    focusAction(QStringLiteral("&Table"), QKeySequence(Qt::CTRL | Qt::Key_T), table);
    focusAction(QStringLiteral("&Details"), QKeySequence(Qt::CTRL | Qt::Key_E), details);
    QAction* inferred = view->addAction(QStringLiteral("Table's Own Geometr&y"));
    inferred->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    connect(inferred, &QAction::triggered, this, [this] { document.ChooseGeometry(std::nullopt); });

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    AddAction(help, QStringLiteral("&Manual"), QKeySequence::HelpContents,
              [this] { ShowManual(*this); });
    AddAction(help, QStringLiteral("&About Vexmar Inspector"), QKeySequence(),
              [this] { ShowAbout(*this); });
}

} // namespace vexmar::inspector
