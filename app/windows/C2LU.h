#pragma once
// The main window: six fields, the two conversions, the LBA spinner, CLEAR and HELP. Each
// handler runs one action on the fields and shows what it returns; nothing else is handled but
// Ctrl+Q, which closes it and so the program. The LBA field's menu (LbaMenu.h) only reaches the
// spinner and the Modify LBA dialog. It knows no other window: it asks for the help window and
// the Modify LBA dialog by its signals, which start-up connects.

#include "FieldBinding.h"
#include "FormLayout.h"
#include "UpDown.h"

#include <QWidget>
#include <memory>

namespace Ui {
class TForm1;
}

namespace vexmar {

class KeyboardFocus;

class TForm1 : public FormWindow<QWidget> {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // The field texts the actions work on; the Modify LBA dialog writes lbaSector through it.
    vexmar::FieldTexts& Fields();

signals:
    // HELP was pressed: the help window is to come to the front.
    void HelpRequested();
    // The LBA was double-clicked: the Modify LBA dialog is to run, modally.
    void ModifyLbaRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FitShownTexts() override;

    void CHS2LBAClick();
    void LBA2CHSClick();
    void UpDown1Click(UpDown::Direction direction);
    void lbaSectorDblClick();
    void SpeedButton2Click();
    void SpeedButton1Click();

    std::unique_ptr<Ui::TForm1> ui;
    std::unique_ptr<LineEditFields> fields;
};

} // namespace vexmar
