#include "C2LU.h"

#include "AccessibleRole.h"
#include "Actions.h"
#include "DecimalSeparator.h"
#include "KeyboardFocus.h"
#include "LabelFitting.h"
#include "LbaMenu.h"
#include "ModalScope.h"
#include "Reporting.h"
#include "ScreenPlacement.h"
#include "ui_C2LU.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>

namespace vexmar {
namespace {
constexpr QPoint kDesignedPosition{344, 212};
}

TForm1::TForm1(QWidget* parent)
    : FormWindow(parent)
    , ui(std::make_unique<Ui::TForm1>()) {
    SetAccessibleRole(*this, QAccessible::Window);
    // Laid out at once, fixed in size: no resizing by dragging. (A window manager that honours
    // this fixed size also withholds maximizing; the group boxes follow the window's width
    // whatever it becomes.)
    SetUpForm(*ui, FirstLayout::AsMade);
    PlaceAtFirstOpening(*this, kDesignedPosition);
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

    // Ctrl+Q closes the program from the main window or the help window, as the desktop's other
    // programs do; an open modal window keeps it, as it keeps every other key.
    auto* quit = new QAction(this);
    quit->setShortcut(QKeySequence::Quit);
    quit->setShortcutContext(Qt::ApplicationShortcut);
    connect(quit, &QAction::triggered, this, &QWidget::close);
    addAction(quit);
}

TForm1::~TForm1() = default;

void TForm1::FitShownTexts() {
    // Labels as wide as their text; those of the CHS tuple keep their right edges lined up.
    FitLabelsToText(*this);
}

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
    return FormWindow::eventFilter(watched, event);
}

void TForm1::resizeEvent(QResizeEvent* event) {
    FormWindow::resizeEvent(event);
    // The group boxes are aligned to the top: as wide as the window, whatever its size.
    for (QWidget* box : {ui->GroupBox1, ui->GroupBox2, ui->GroupBox3}) {
        box->resize(width(), box->height());
    }
}

void TForm1::closeEvent(QCloseEvent* event) {
    FormWindow::closeEvent(event);
    // Closing the main window ends the program, even while the help window is visible.
    QCoreApplication::quit();
}

} // namespace vexmar
