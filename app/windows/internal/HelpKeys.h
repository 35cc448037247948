#pragma once
// The help window's keys: F1 in any of the program's windows shows it, in front and active, as
// HELP does; Escape in the help window hides it, as its Close button does.

#include <QObject>

class QWidget;

class HelpKeys final : public QObject {
public:
    explicit HelpKeys(QWidget& help);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& help_;
};
