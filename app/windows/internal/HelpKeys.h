#pragma once
// The help window's keys: F1 in any of the program's windows shows it as HELP does
// (TFormHelp::ShowInFront); Escape in the help window hides it, as its Close button does.

#include <QObject>

class TFormHelp;

class HelpKeys final : public QObject {
public:
    explicit HelpKeys(TFormHelp& help);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TFormHelp& help_;
};
