#pragma once
// The Modify LBA dialog: adds an amount to the LBA of the fields it is given, or subtracts it.
//
// Created once and only ever hidden, so the amount, the place and size the user gave the
// dialog, and the control that had the focus all survive from one opening to the next. No
// button is a default or a cancel button; every way of closing ends in the same outcome.

#include "Actions.h"

#include <QDialog>
#include <memory>

namespace Ui {
class TFormModify;
}

class TFormModify : public QDialog {
    Q_OBJECT

public:
    explicit TFormModify(vexmar::FieldTexts& fields, QWidget* parent = nullptr);
    ~TFormModify() override;

    // Opens the dialog modally; returns once it is closed, whichever way.
    void ShowModally();

    void setVisible(bool visible) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void btnAddClick();
    void btnSubtractClick();
    void CancelClick();
    void Adjust(vexmar::Adjustment adjustment);
    bool PressButtonFor(const QKeyEvent& key);
    // The form font and the fitting of texts: made at the first opening, as nobody sees the
    // dialog before, and most starts of the program never open it.
    void LayOut();

    std::unique_ptr<Ui::TFormModify> ui;
    vexmar::FieldTexts& fields_;
    bool laidOut_ = false;
    bool outerSizePending = true;
};
