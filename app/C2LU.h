#pragma once
// The main window: six fields, the two conversions, the LBA spinner, CLEAR and HELP.

#include "FieldBinding.h"

#include <QWidget>
#include <memory>

namespace Ui {
class TForm1;
}

class TForm1 : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // The field texts the actions work on; the Modify LBA dialog writes lbaSector through it.
    vexmar::FieldTexts& Fields();

private:
    void CHS2LBAClick();
    void LBA2CHSClick();

    std::unique_ptr<Ui::TForm1> ui;
    std::unique_ptr<LineEditFields> fields;
};

extern TForm1* Form1;
