#pragma once
// The two boxes, both centred on the screen with their frames and captioned with the program's
// title. The message box of the three user messages is a small fixed dialog without an icon, its
// word-wrapped text above one "OK" that is both the default and the cancel button. The error box
// is a standard box with the stop icon and one "OK"; its text is fitted to the screen
// (MessageBoxText.h).

#include <QDialog>
#include <QMessageBox>

namespace vexmar {

class TMessageBox final : public QDialog {
    Q_OBJECT

public:
    TMessageBox(const QString& title, const QString& message);

protected:
    void showEvent(QShowEvent* event) override;
};

class TErrorBox final : public QMessageBox {
    Q_OBJECT

public:
    TErrorBox(const QString& title, const QString& message);

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace vexmar
