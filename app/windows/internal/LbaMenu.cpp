#include "LbaMenu.h"

#include "UpDown.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <memory>

namespace vexmar {
namespace {

QAction* FieldAction(QLineEdit& field, const QString& text, const QKeySequence& shortcut) {
    auto* action = new QAction(text, &field);
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::WidgetShortcut);
    field.addAction(action);
    return action;
}

} // namespace

LbaMenu::LbaMenu(QLineEdit& field, UpDown& spinner, std::function<void()> modify)
    : QObject(&field)
    , field_(field)
    , spinner_(spinner)
    , stepUp_(FieldAction(field, QStringLiteral("Step Up"), Qt::CTRL | Qt::Key_Up))
    , stepDown_(FieldAction(field, QStringLiteral("Step Down"), Qt::CTRL | Qt::Key_Down)) {
    QAction* modifyLba =
        FieldAction(field, QStringLiteral("Modify LBA\u2026"), Qt::CTRL | Qt::Key_M);
    actions_ = {stepUp_, stepDown_, modifyLba};
    connect(stepUp_, &QAction::triggered, &spinner,
            [&spinner] { spinner.Step(UpDown::Direction::Up); });
    connect(stepDown_, &QAction::triggered, &spinner,
            [&spinner] { spinner.Step(UpDown::Direction::Down); });
    connect(modifyLba, &QAction::triggered, this, std::move(modify));

    // The menu key reaches the field as a context menu request; Shift+F10 is the other key
    // desktops open a context menu with.
    field.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&field, &QWidget::customContextMenuRequested, this, &LbaMenu::Open);
    QAction* openMenu = FieldAction(field, QString(), Qt::SHIFT | Qt::Key_F10);
    connect(openMenu, &QAction::triggered, this,
            [this] { Open(field_.inputMethodQuery(Qt::ImCursorRectangle).toRect().center()); });
}

void LbaMenu::Open(QPoint position) {
    const std::unique_ptr<QMenu> menu(field_.createStandardContextMenu());
    menu->addSeparator();
    menu->addActions(actions_);
    // Disabled only while the menu shows them: a disabled shortcut would hand its key to the
    // field instead of taking it silently.
    stepUp_->setEnabled(spinner_.CanStep(UpDown::Direction::Up));
    stepDown_->setEnabled(spinner_.CanStep(UpDown::Direction::Down));
    menu->exec(field_.mapToGlobal(position));
    stepUp_->setEnabled(true);
    stepDown_->setEnabled(true);
}

} // namespace vexmar
