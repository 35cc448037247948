#include "UpDown.h"

#include <QEvent>
#include <QStyle>
#include <QToolButton>

namespace vexmar {

UpDown::UpDown(QWidget* parent)
    : QWidget(parent)
    , up_(MakeArrow(Qt::UpArrow, Direction::Up))
    , down_(MakeArrow(Qt::DownArrow, Direction::Down)) {
    setFocusPolicy(Qt::NoFocus);
}

QToolButton* UpDown::MakeArrow(Qt::ArrowType arrow, Direction direction) {
    auto* button = new QToolButton(this);
    button->setArrowType(arrow);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAccessibleName(direction == Direction::Up ? QStringLiteral("Step LBA up")
                                                         : QStringLiteral("Step LBA down"));
    button->setAutoRepeat(true);
    button->setAutoRepeatDelay(style()->styleHint(QStyle::SH_SpinBox_ClickAutoRepeatThreshold));
    button->setAutoRepeatInterval(style()->styleHint(QStyle::SH_SpinBox_ClickAutoRepeatRate));
    // pressed, unlike clicked, comes at the mouse press, again at each repeat, and again for
    // the second press of a double click.
    connect(button, &QToolButton::pressed, this, [this, direction] { Step(direction); });
    return button;
}

void UpDown::Step(Direction direction) {
    if (!CanStep(direction)) {
        return;
    }
    position_ += direction == Direction::Up ? 1 : -1;
    emit Stepped(direction);
}

bool UpDown::CanStep(Direction direction) const {
    return direction == Direction::Up ? position_ < kMaximum : position_ > kMinimum;
}

bool UpDown::event(QEvent* event) {
    // Modality swallows the mouse button's release, which would leave the arrow down and its
    // repeat stepping on, a box after each step, until the bound.
    if (event->type() == QEvent::WindowBlocked) {
        up_->setDown(false);
        down_->setDown(false);
    }
    return QWidget::event(event);
}

void UpDown::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int upperHeight = height() / 2;
    up_->setGeometry(0, 0, width(), upperHeight);
    down_->setGeometry(0, upperHeight, width(), height() - upperHeight);
}

} // namespace vexmar
