#pragma once
// The help window: a fixed page explaining the main window's fields. It never blocks the main
// window, is only ever hidden, and nothing in it takes the focus. When it is closed, the user is
// back in the window it was opened from.

#include <QWidget>
#include <array>
#include <memory>

class QLabel;

namespace Ui {
class TFormHelp;
}

class TFormHelp : public QWidget {
    Q_OBJECT

public:
    explicit TFormHelp(QWidget& returnTo, QWidget* parent = nullptr);
    ~TFormHelp() override;

    // Visible, in front and active, whether it was hidden or already open.
    void ShowInFront();

    void setVisible(bool visible) override;

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void SpeedButton1Click();
    // Fonts, sizes and the fitting of texts: made at the first showing, as nobody sees the
    // window before, and most starts of the program never show it.
    void LayOut();
    // The page's and the headings' colours, from the platform palette as it is now: at the
    // start, and again whenever it changes while the program runs.
    void FollowPalette();
    std::array<QLabel*, 4> Headings() const;

    std::unique_ptr<Ui::TFormHelp> ui;
    QWidget& returnTo_;
    bool laidOut_ = false;
};
