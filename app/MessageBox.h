#pragma once
// The message box of the three user messages: a small fixed dialog centred on the screen,
// captioned with the program's title, without an icon, its word-wrapped text above one "OK"
// that is both the default and the cancel button.

#include <QDialog>

class TMessageBox final : public QDialog {
    Q_OBJECT

public:
    TMessageBox(const QString& title, const QString& message);

protected:
    void showEvent(QShowEvent* event) override;
};
