#pragma once
// Keyboard and focus of a window without a default button:
// - Enter or Space on a focused push button presses it; Enter in a field presses nothing.
// - An arrow key on a push button or a group box moves the focus to the previous or next
//   control at the same level, in tab order and wrapping; a group box so reached holds the
//   focus itself, and Tab from it enters its first field.
// - A field gets its whole text selected when it is reached by Tab, and when it has the focus
//   as the window first becomes active; a mouse click only places the caret.

#include <QObject>

class QWidget;

namespace vexmar {

class KeyboardFocus final : public QObject {
public:
    // Watches the push buttons, group boxes and fields inside the window.
    explicit KeyboardFocus(QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool MoveAmongSiblings(QWidget& from, bool forward);
    bool TabFromGroupBox(QWidget& box, bool forward);

    QWidget& window_;
    bool activatedBefore_ = false;
};

} // namespace vexmar
