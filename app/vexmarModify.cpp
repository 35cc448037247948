/*
 * Sets up the dialog from its generated form class.
 */
#include "vexmarModify.h"

#include "ui_vexmarModify.h"

TFormModify* FormModify = nullptr;

TFormModify::TFormModify(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TFormModify>()) {
    ui->setupUi(this);
}

// Deleting ui needs the complete Ui::TFormModify, which is known here.
TFormModify::~TFormModify() = default;
