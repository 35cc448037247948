#pragma once
// The help window: a fixed page explaining the main window's fields. It never blocks the main
// window, is only ever hidden, and nothing in it takes the focus. When it is closed, the user is
// back in the window it was opened from.

#include "FormLayout.h"

#include <QWidget>
#include <array>
#include <memory>

class QLabel;

namespace Ui {
class TFormHelp;
}

namespace vexmar {

class TFormHelp : public FormWindow<QWidget> {
    Q_OBJECT

public:
    explicit TFormHelp(QWidget& returnTo, QWidget* parent = nullptr);
    ~TFormHelp() override;

    // Visible and in front, whether it was hidden or already open; active too, unless a modal
    // window is open, which keeps the keyboard.
    void ShowInFront();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void SetOwnFonts() override;
    void FitTexts() override;

    void SpeedButton1Click();
    // The page's and the headings' colours, from the platform palette as it is now: at the
    // start, and again whenever it changes while the program runs.
    void FollowPalette();
    std::array<QLabel*, 4> Headings() const;

    std::unique_ptr<Ui::TFormHelp> ui;
    QWidget& returnTo_;
};

} // namespace vexmar
