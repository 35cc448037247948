#include "C2LU.h"

#include "Actions.h"
#include "Reporting.h"
#include "ui_C2LU.h"

TForm1* Form1 = nullptr;

TForm1::TForm1(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::TForm1>()) {
    ui->setupUi(this);
    fields = std::make_unique<LineEditFields>(std::array<QLineEdit*, 6>{
        ui->dgHeads, ui->dgSectors, ui->chsCylinder, ui->chsHead, ui->chsSector, ui->lbaSector});
    connect(ui->CHS2LBA, &QPushButton::clicked, this, &TForm1::CHS2LBAClick);
    connect(ui->LBA2CHS, &QPushButton::clicked, this, &TForm1::LBA2CHSClick);
}

TForm1::~TForm1() = default;

vexmar::FieldTexts& TForm1::Fields() { return *fields; }

void TForm1::CHS2LBAClick() {
    RunReported([this] {
        if (const auto message = vexmar::ChsToLba(*fields, CurrentDecimalSeparator())) {
            ShowMessageBox(*message);
        }
    });
}

void TForm1::LBA2CHSClick() {
    RunReported([this] {
        if (const auto message = vexmar::LbaToChs(*fields, CurrentDecimalSeparator())) {
            ShowMessageBox(*message);
        }
    });
}
