#pragma once
// A vertical pair of arrows with a position of its own, 0 to 100, starting at 0 and never
// wrapping. A press on an arrow steps the position by one at once, holding it repeats the
// step at the style's spin box rate, and a double click counts as two presses. Only a step
// that really moves the position is announced, with its direction. A step that opens a modal
// window, such as the error box of a failing step, ends the press.

#include <QWidget>

class QToolButton;

namespace vexmar {

class UpDown : public QWidget {
    Q_OBJECT

public:
    static constexpr int kMinimum = 0;
    static constexpr int kMaximum = 100;

    enum class Direction { Up, Down };

    explicit UpDown(QWidget* parent = nullptr);

    // A step as a press of that arrow makes it.
    void Step(Direction direction);
    // Whether the position is off the bound a step in that direction goes towards.
    bool CanStep(Direction direction) const;

signals:
    void Stepped(UpDown::Direction direction);

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QToolButton* MakeArrow(Qt::ArrowType arrow, Direction direction);

    QToolButton* up_;
    QToolButton* down_;
    int position_ = kMinimum;
};

} // namespace vexmar
