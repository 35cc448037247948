#include "VexmarHelp.h"

#include "AccessibleRole.h"
#include "FormScaling.h"
#include "HelpKeys.h"
#include "LabelFitting.h"
#include "PageColours.h"
#include "ScreenPlacement.h"
#include "ui_VexmarHelp.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <array>

namespace vexmar {
namespace {

constexpr QPoint kFirstPosition{64, 80};
constexpr int kHeadingPixelSize = 13;

void MakeHeading(QLabel* label) {
    QFont font = DesignedFont(kHeadingPixelSize);
    font.setBold(true);
    font.setUnderline(true);
    label->setFont(font);
}

} // namespace

TFormHelp::TFormHelp(QWidget& returnTo, QWidget* parent)
    : FormWindow(parent)
    , ui(std::make_unique<Ui::TFormHelp>())
    , returnTo_(returnTo) {
    SetAccessibleRole(*this, QAccessible::Window);
    SetUpForm(*ui, FirstLayout::AtFirstShowing);
    // A title bar with the caption only: no system menu and no boxes.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    PlaceAtFirstOpening(*this, kFirstPosition);

    FollowPalette();
    ui->Bevel1->setBackgroundRole(QPalette::Dark);
    for (QLabel* label : findChildren<QLabel*>()) {
        label->setTextInteractionFlags(Qt::NoTextInteraction);
    }

    connect(ui->SpeedButton1, &QPushButton::clicked, this, &TFormHelp::SpeedButton1Click);
    new HelpKeys(*this);
}

TFormHelp::~TFormHelp() = default;

std::array<QLabel*, 4> TFormHelp::Headings() const {
    return {ui->StaticText2, ui->StaticText4, ui->StaticText3, ui->StaticText8};
}

void TFormHelp::FollowPalette() {
    const QPalette platform = QApplication::palette(this);
    setPalette(PagePalette(platform));
    const QPalette headingPalette = HeadingPalette(platform);
    for (QLabel* heading : Headings()) {
        heading->setPalette(headingPalette);
    }
}

void TFormHelp::SetOwnFonts() {
    for (QLabel* heading : Headings()) {
        MakeHeading(heading);
    }
}

void TFormHelp::FitTexts() {
    for (QLabel* heading : Headings()) {
        SizeToText(*heading);
    }
    SizeToText(*ui->StaticText10);
    // A font wider than the designed one would cut a paragraph's last lines off.
    GrowParagraphsToFit(*this);
}

void TFormHelp::ShowInFront() {
    show();
    raise();
    // An open modal window keeps the keyboard; the help is there to be read beside it.
    if (QApplication::activeModalWidget() == nullptr) {
        activateWindow();
    }
}

void TFormHelp::SpeedButton1Click() {
    close();
}

bool TFormHelp::event(QEvent* event) {
    const bool handled = FormWindow::event(event);
    // The platform palette changed while the program runs, as when the desktop's theme changes.
    if (event->type() == QEvent::ApplicationPaletteChange) {
        FollowPalette();
    }
    return handled;
}

void TFormHelp::closeEvent(QCloseEvent* event) {
    // Not every window manager passes the activation on when a window goes.
    const bool wasActive = isActiveWindow();
    FormWindow::closeEvent(event);
    if (wasActive) {
        returnTo_.activateWindow();
    }
}

} // namespace vexmar
