#pragma once
// The Modify LBA dialog: adds an amount to the main window's LBA or subtracts it.

#include <QDialog>
#include <memory>

namespace Ui {
class TFormModify;
}

class TFormModify : public QDialog {
    Q_OBJECT

public:
    explicit TFormModify(QWidget* parent = nullptr);
    ~TFormModify() override;

private:
    std::unique_ptr<Ui::TFormModify> ui;
};

extern TFormModify* FormModify;
