#include "vexmarModify.h"

#include "AccessibleRole.h"
#include "DecimalSeparator.h"
#include "FieldBinding.h"
#include "KeyboardFocus.h"
#include "LabelFitting.h"
#include "ModalScope.h"
#include "Reporting.h"
#include "ScreenPlacement.h"
#include "WindowFrame.h"
#include "ui_vexmarModify.h"

#include <QKeyEvent>
#include <QPushButton>
#include <string_view>

namespace vexmar {
namespace {

constexpr QPoint kFirstPosition{344, 80};
// Frame included: the window manager's frame is added to the client, not taken from it.
constexpr QSize kOuterSize{202, 130};

// A letter typed on its own, as the mnemonics answer to while a button has the focus.
bool IsPlainLetter(const QKeyEvent& key, Qt::Key letter) {
    return key.key() == letter && (key.modifiers() & ~Qt::ShiftModifier) == Qt::NoModifier;
}

} // namespace

TFormModify::TFormModify(vexmar::FieldTexts& fields, QWidget* parent)
    : FormWindow(parent)
    , ui(std::make_unique<Ui::TFormModify>())
    , fields_(fields) {
    SetAccessibleRole(*this, QAccessible::Dialog);
    SetUpForm(*ui, FirstLayout::AtFirstShowing);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    new KeyboardFocus(*this);
    PlaceAtFirstOpening(*this, kFirstPosition);

    for (QPushButton* button : {ui->btnAdd, ui->btnSubtract, ui->Cancel}) {
        button->installEventFilter(this);
    }
    connect(ui->btnAdd, &QPushButton::clicked, this, &TFormModify::btnAddClick);
    connect(ui->btnSubtract, &QPushButton::clicked, this, &TFormModify::btnSubtractClick);
    connect(ui->Cancel, &QPushButton::clicked, this, &TFormModify::CancelClick);
}

TFormModify::~TFormModify() = default;

void TFormModify::FitTexts() {
    // A substitute font wider than the designed one must not cut the caption off.
    WidenToText(*ui->Label1);
    const QRect controls = ui->clientArea->childrenRect();
    ui->clientArea->setMinimumSize(controls.x() + controls.width(),
                                   controls.y() + controls.height());
}

void TFormModify::SetFinalSize() {
    resize(kOuterSize);
}

void TFormModify::ShowModally() {
    ShowModal(*this);
}

void TFormModify::btnAddClick() {
    Adjust(vexmar::Adjustment::Add);
}

void TFormModify::btnSubtractClick() {
    Adjust(vexmar::Adjustment::Subtract);
}

void TFormModify::CancelClick() {
    close();
}

void TFormModify::Adjust(vexmar::Adjustment adjustment) {
    const QByteArray amount = ToFieldText(ui->NewValue->text());
    bool made = false;
    RunReported([&] {
        made = vexmar::AdjustLba(
            fields_, std::string_view(amount.data(), static_cast<std::size_t>(amount.size())),
            adjustment, CurrentDecimalSeparator());
    });
    if (made) {
        close();
    }
}

bool TFormModify::eventFilter(QObject* watched, QEvent* event) {
    // A mnemonic presses its button at once and leaves the focus where it was, rather than
    // moving the focus there and clicking later as a Qt button would.
    if (event->type() == QEvent::Shortcut) {
        static_cast<QPushButton*>(watched)->click();
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        return PressButtonFor(*static_cast<QKeyEvent*>(event));
    }
    return FormWindow::eventFilter(watched, event);
}

bool TFormModify::PressButtonFor(const QKeyEvent& key) {
    if (IsPlainLetter(key, Qt::Key_A)) {
        ui->btnAdd->click();
        return true;
    }
    if (IsPlainLetter(key, Qt::Key_S)) {
        ui->btnSubtract->click();
        return true;
    }
    return false;
}

void TFormModify::keyPressEvent(QKeyEvent* event) {
    // Escape would reject a QDialog; here it does nothing, as there is no cancel button.
    if (event->matches(QKeySequence::Cancel)) {
        return;
    }
    FormWindow::keyPressEvent(event);
}

void TFormModify::moveEvent(QMoveEvent* event) {
    FormWindow::moveEvent(event);
    // The frame's size is known only once the window manager has framed the window; only then
    // can the client be made so small that frame and client together have the outer size.
    const QMargins frame = WindowFrame(*this);
    if (outerSizePending && !frame.isNull()) {
        outerSizePending = false;
        resize(kOuterSize.shrunkBy(frame));
    }
}

} // namespace vexmar
