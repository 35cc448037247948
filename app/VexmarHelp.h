#pragma once
// The help window: a fixed page explaining the main window's fields.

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

private:
    std::unique_ptr<Ui::TFormHelp> ui;
};

extern TFormHelp* FormHelp;
