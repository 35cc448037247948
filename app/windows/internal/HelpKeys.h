#pragma once
// The help window's keys: F1 in any of the program's windows shows it as HELP does
// (TFormHelp::ShowInFront); Escape in the help window hides it, as its Close button does.

#include <QObject>

class QEvent;

namespace vexmar {

class TFormHelp;

// Whether the event is a press of the key that shows the help, in one of the program's windows.
bool IsHelpKeyPress(QObject* watched, QEvent* event);

class HelpKeys final : public QObject {
public:
    explicit HelpKeys(TFormHelp& help);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TFormHelp& help_;
};

} // namespace vexmar
