#include "C2LU.h"

#include "Actions.h"
#include "BeforeFirstPaint.h"
#include "DecimalSeparator.h"
#include "FormScaling.h"
#include "GroupBoxFrame.h"
#include "KeyboardFocus.h"
#include "LabelFitting.h"
#include "LbaMenu.h"
#include "ModalScope.h"
#include "Reporting.h"
#include "ScreenPlacement.h"
#include "ui_C2LU.h"

#include <QCloseEvent>
#include <QCoreApplication>

namespace {
constexpr QPoint kDesignedPosition{344, 212};
}

TForm1::TForm1(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::TForm1>()) {
    // Each field lays its text out as it is made, in the font it has then: with the form font
    // already in place, that is the only font the fields need looked up.
    setFont(FormFont(*this));
    ui->setupUi(this);
    DrawGroupBoxFramesBuiltIn(*this);
    ApplyFormFont(*this, true);
    // Labels as wide as their text; those of the CHS tuple keep their right edges lined up. The
    // window's size does not depend on them.
    RunBeforeFirstPaint(*this, [this] { FitLabelsToText(*this); });
    PlaceAtFirstOpening(*this, kDesignedPosition);
    // No resizing by dragging. (A window manager that honours this fixed size also withholds
    // maximizing; the group boxes follow the window's width whatever it becomes.)
    setFixedSize(size());
    KeepOnTop(*this);
    new KeyboardFocus(*this);
    ui->chsCylinder->setFocus();

    fields = std::make_unique<LineEditFields>(std::array<QLineEdit*, 6>{
        ui->dgHeads, ui->dgSectors, ui->chsCylinder, ui->chsHead, ui->chsSector, ui->lbaSector});
    connect(ui->CHS2LBA, &QPushButton::clicked, this, &TForm1::CHS2LBAClick);
    connect(ui->LBA2CHS, &QPushButton::clicked, this, &TForm1::LBA2CHSClick);
    connect(ui->UpDown1, &UpDown::Stepped, this, &TForm1::UpDown1Click);
    connect(ui->SpeedButton2, &QPushButton::clicked, this, &TForm1::SpeedButton2Click);
    connect(ui->SpeedButton1, &QPushButton::clicked, this, &TForm1::SpeedButton1Click);
    ui->lbaSector->installEventFilter(this);
    new LbaMenu(*ui->lbaSector, *ui->UpDown1, [this] { lbaSectorDblClick(); });
}

TForm1::~TForm1() = default;

vexmar::FieldTexts& TForm1::Fields() {
    return *fields;
}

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

void TForm1::UpDown1Click(UpDown::Direction direction) {
    const vexmar::StepDirection step = direction == UpDown::Direction::Up
                                           ? vexmar::StepDirection::Up
                                           : vexmar::StepDirection::Down;
    RunReported([&] { vexmar::StepLba(*fields, step, CurrentDecimalSeparator()); });
}

void TForm1::lbaSectorDblClick() {
    emit ModifyLbaRequested();
}

void TForm1::SpeedButton2Click() {
    for (QLineEdit* field :
         {ui->dgHeads, ui->dgSectors, ui->chsCylinder, ui->chsHead, ui->chsSector, ui->lbaSector}) {
        field->setText(QStringLiteral("0"));
    }
}

void TForm1::SpeedButton1Click() {
    emit HelpRequested();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui->lbaSector && event->type() == QEvent::MouseButtonDblClick) {
        lbaSectorDblClick();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TForm1::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The group boxes are aligned to the top: as wide as the window, whatever its size.
    for (QWidget* box : {ui->GroupBox1, ui->GroupBox2, ui->GroupBox3}) {
        box->resize(width(), box->height());
    }
}

void TForm1::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    // Closing the main window ends the program, even while the help window is visible.
    QCoreApplication::quit();
}
