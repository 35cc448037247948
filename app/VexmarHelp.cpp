#include "VexmarHelp.h"

#include "ui_VexmarHelp.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

TFormHelp* FormHelp = nullptr;

namespace {

// A heading or the note: as large as its text plus a small margin, the text at the top left.
void SizeToText(QLabel* label) {
    label->resize(QFontMetrics(label->font()).size(Qt::TextSingleLine, label->text()) +
                  QSize(4, 4));
}

void MakeHeading(QLabel* label) {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(13);
    font.setBold(true);
    font.setUnderline(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::blue);
    label->setPalette(palette);
    SizeToText(label);
}

} // namespace

TFormHelp::TFormHelp(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::TFormHelp>()) {
    ui->setupUi(this);
    // A title bar with the caption only: no system menu and no boxes.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(size());
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    setFont(font);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    ui->Bevel1->setBackgroundRole(QPalette::Dark);

    for (QLabel* label : findChildren<QLabel*>()) {
        label->setTextInteractionFlags(Qt::NoTextInteraction);
    }
    for (QLabel* heading : {ui->StaticText2, ui->StaticText4, ui->StaticText3, ui->StaticText8}) {
        MakeHeading(heading);
    }
    SizeToText(ui->StaticText10);

    connect(ui->SpeedButton1, &QPushButton::clicked, this, &TFormHelp::SpeedButton1Click);
}

TFormHelp::~TFormHelp() = default;

void TFormHelp::SpeedButton1Click() {
    close();
}
