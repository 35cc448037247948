#include "VexmarHelp.h"

#include "ui_VexmarHelp.h"

TFormHelp* FormHelp = nullptr;

TFormHelp::TFormHelp(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::TFormHelp>()) {
    ui->setupUi(this);
}

TFormHelp::~TFormHelp() = default;
