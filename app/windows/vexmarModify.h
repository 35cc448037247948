#pragma once
// The Modify LBA dialog: adds an amount to the LBA of the fields it is given, or subtracts it.
//
// Created once and only ever hidden, so the amount, the place and size the user gave the
// dialog, and the control that had the focus all survive from one opening to the next. No
// button is a default or a cancel button; every way of closing ends in the same outcome.

#include "Actions.h"
#include "FormLayout.h"

#include <QDialog>
#include <memory>

namespace Ui {
class TFormModify;
}

namespace vexmar {

class TFormModify : public FormWindow<QDialog> {
    Q_OBJECT

public:
    explicit TFormModify(vexmar::FieldTexts& fields, QWidget* parent = nullptr);
    ~TFormModify() override;

    // Opens the dialog modally; returns once it is closed, whichever way.
    void ShowModally();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    // The client is sized to the controls, the window to its designed outer size.
    bool ScalesClientSize() const override { return false; }
    void FitTexts() override;
    void SetFinalSize() override;

    void btnAddClick();
    void btnSubtractClick();
    void CancelClick();
    void Adjust(vexmar::Adjustment adjustment);
    bool PressButtonFor(const QKeyEvent& key);

    std::unique_ptr<Ui::TFormModify> ui;
    vexmar::FieldTexts& fields_;
    bool outerSizePending = true;
};

} // namespace vexmar
