#pragma once
// The main window: six fields, the two conversions, the LBA spinner, CLEAR and HELP. Each
// handler runs one action on the fields and shows what it returns; nothing else is handled. The
// LBA field's menu (LbaMenu.h) only reaches the spinner and the Modify LBA dialog.

#include "FieldBinding.h"
#include "UpDown.h"

#include <QWidget>
#include <memory>

namespace Ui {
class TForm1;
}
class KeyboardFocus;

class TForm1 : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // The field texts the actions work on; the Modify LBA dialog writes lbaSector through it.
    vexmar::FieldTexts& Fields();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CHS2LBAClick();
    void LBA2CHSClick();
    void UpDown1Click(UpDown::Direction direction);
    void lbaSectorDblClick();
    void SpeedButton2Click();
    void SpeedButton1Click();

    void FitLabelsToText();

    std::unique_ptr<Ui::TForm1> ui;
    std::unique_ptr<LineEditFields> fields;
};

// Created first at start and kept to the end; the other windows reach the main window here.
extern TForm1* Form1;
