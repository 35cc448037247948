#include "KeyboardFocus.h"

#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <optional>

namespace vexmar {
namespace {

// The controls Tab stops at, in tab order, starting anywhere in the cycle.
QList<QWidget*> TabCycle(QWidget& window) {
    QList<QWidget*> stops;
    for (QWidget* widget = window.nextInFocusChain(); widget != &window;
         widget = widget->nextInFocusChain()) {
        if ((widget->focusPolicy() & Qt::TabFocus) != 0 && widget->isEnabled() &&
            widget->isVisibleTo(&window)) {
            stops.append(widget);
        }
    }
    return stops;
}

// Where a control stands in the cycle: a group box stands just before the first of its fields.
qsizetype PlaceInCycle(const QList<QWidget*>& cycle, const QWidget& control) {
    for (qsizetype i = 0; i < cycle.size(); ++i) {
        const QWidget* before = cycle[(i + cycle.size() - 1) % cycle.size()];
        const bool entersControl = &control == cycle[i] || control.isAncestorOf(cycle[i]);
        if (entersControl && !control.isAncestorOf(before)) {
            return i;
        }
    }
    return -1;
}

bool IsEnter(const QKeyEvent& key) {
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

// Left and up go back, right and down forward; nullopt for any other key.
std::optional<bool> ArrowDirection(const QKeyEvent& key) {
    if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        return std::nullopt;
    }
    switch (key.key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        return false;
    case Qt::Key_Right:
    case Qt::Key_Down:
        return true;
    default:
        return std::nullopt;
    }
}

std::optional<bool> TabDirection(const QKeyEvent& key) {
    if (key.key() == Qt::Key_Backtab ||
        (key.key() == Qt::Key_Tab && (key.modifiers() & Qt::ShiftModifier) != 0)) {
        return false;
    }
    if (key.key() == Qt::Key_Tab) {
        return true;
    }
    return std::nullopt;
}

} // namespace

KeyboardFocus::KeyboardFocus(QWidget& window)
    : QObject(&window)
    , window_(window) {
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (qobject_cast<QPushButton*>(widget) || qobject_cast<QGroupBox*>(widget) ||
            qobject_cast<QLineEdit*>(widget)) {
            widget->installEventFilter(this);
        }
    }
}

bool KeyboardFocus::eventFilter(QObject* watched, QEvent* event) {
    auto& widget = *static_cast<QWidget*>(watched);
    if (event->type() == QEvent::FocusIn) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (auto* field = qobject_cast<QLineEdit*>(&widget)) {
            if (reason == Qt::ActiveWindowFocusReason && !activatedBefore_) {
                field->selectAll();
            }
            activatedBefore_ = true;
            return false;
        }
        // A group box would hand its focus on to its first field at once.
        return qobject_cast<QGroupBox*>(&widget) != nullptr;
    }
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    // A key a field leaves alone travels on to its group box; only a key pressed on the
    // button or the group box itself is for them.
    if (!widget.hasFocus() || qobject_cast<QLineEdit*>(&widget)) {
        return false;
    }
    const auto& key = *static_cast<QKeyEvent*>(event);
    auto* button = qobject_cast<QPushButton*>(&widget);
    if (button != nullptr && IsEnter(key)) {
        button->click();
        return true;
    }
    if (const auto forward = ArrowDirection(key)) {
        return MoveAmongSiblings(widget, *forward);
    }
    if (const auto forward = TabDirection(key); forward && button == nullptr) {
        return TabFromGroupBox(widget, *forward);
    }
    return false;
}

bool KeyboardFocus::MoveAmongSiblings(QWidget& from, bool forward) {
    const QList<QWidget*> cycle = TabCycle(window_);
    QList<QWidget*> siblings;
    for (QWidget* sibling :
         from.parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (PlaceInCycle(cycle, *sibling) >= 0) {
            siblings.append(sibling);
        }
    }
    std::ranges::sort(siblings, {}, [&](QWidget* s) { return PlaceInCycle(cycle, *s); });
    const qsizetype here = siblings.indexOf(&from);
    if (here < 0) {
        return false;
    }
    const qsizetype step = forward ? 1 : siblings.size() - 1;
    siblings[(here + step) % siblings.size()]->setFocus(Qt::OtherFocusReason);
    return true;
}

bool KeyboardFocus::TabFromGroupBox(QWidget& box, bool forward) {
    const QList<QWidget*> cycle = TabCycle(window_);
    const qsizetype first = PlaceInCycle(cycle, box);
    if (first < 0) {
        return false;
    }
    const qsizetype target = forward ? first : (first + cycle.size() - 1) % cycle.size();
    cycle[target]->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

} // namespace vexmar
