#pragma once
// The help window: a fixed page explaining the main window's fields. It never blocks the main
// window, is only ever hidden, and nothing in it takes the focus.

#include <QWidget>
#include <memory>

namespace Ui {
class TFormHelp;
}

class TFormHelp : public QWidget {
    Q_OBJECT

public:
    explicit TFormHelp(QWidget* parent = nullptr);
    ~TFormHelp() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void SpeedButton1Click();

    std::unique_ptr<Ui::TFormHelp> ui;
};

extern TFormHelp* FormHelp;
