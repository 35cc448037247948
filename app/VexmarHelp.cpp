#include "VexmarHelp.h"

#include "C2LU.h"
#include "FormScaling.h"
#include "HelpKeys.h"
#include "ui_VexmarHelp.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <array>

TFormHelp* FormHelp = nullptr;

namespace {

constexpr QPoint kFirstPosition{64, 80};
constexpr int kHeadingPixelSize = 13;

// A heading or the note: as large as its text plus a small margin, the text at the top left.
void SizeToText(QLabel* label) {
    label->resize(QFontMetrics(label->font()).size(Qt::TextSingleLine, label->text()) +
                  QSize(4, 4));
}

void MakeHeading(QLabel* label) {
    QFont font = DesignedFont(*label, kHeadingPixelSize);
    font.setBold(true);
    font.setUnderline(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::blue);
    label->setPalette(palette);
}

// With a font wider than the designed one a paragraph's last lines would be cut off. Such a
// paragraph grows to show its whole text, and everything below it moves down with it.
void GrowParagraphsToFit(QWidget& page) {
    QList<QLabel*> paragraphs;
    for (QLabel* label : page.findChildren<QLabel*>()) {
        if (label->wordWrap()) {
            paragraphs.append(label);
        }
    }
    std::ranges::sort(paragraphs, {}, [](const QLabel* label) { return label->y(); });
    for (QLabel* paragraph : paragraphs) {
        const int missing = paragraph->heightForWidth(paragraph->width()) - paragraph->height();
        if (missing <= 0) {
            continue;
        }
        for (QWidget* below : page.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (below->y() > paragraph->geometry().bottom()) {
                below->move(below->x(), below->y() + missing);
            }
        }
        paragraph->resize(paragraph->width(), paragraph->height() + missing);
        page.resize(page.width(), page.height() + missing);
    }
}

} // namespace

TFormHelp::TFormHelp(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::TFormHelp>()) {
    ui->setupUi(this);
    // A title bar with the caption only: no system menu and no boxes.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    const std::array<QLabel*, 4> headings{ui->StaticText2, ui->StaticText4, ui->StaticText3,
                                          ui->StaticText8};
    for (QLabel* heading : headings) {
        MakeHeading(heading);
    }
    ApplyFormFont(*this, true);
    for (QLabel* heading : headings) {
        SizeToText(heading);
    }
    SizeToText(ui->StaticText10);
    GrowParagraphsToFit(*this);
    setFixedSize(size());
    move(kFirstPosition);

    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    ui->Bevel1->setBackgroundRole(QPalette::Dark);
    for (QLabel* label : findChildren<QLabel*>()) {
        label->setTextInteractionFlags(Qt::NoTextInteraction);
    }

    connect(ui->SpeedButton1, &QPushButton::clicked, this, &TFormHelp::SpeedButton1Click);
    new HelpKeys(*this);
}

TFormHelp::~TFormHelp() = default;

void TFormHelp::SpeedButton1Click() {
    close();
}

void TFormHelp::closeEvent(QCloseEvent* event) {
    // Not every window manager passes the activation on when a window goes; the user goes back
    // to the main window.
    const bool wasActive = isActiveWindow();
    QWidget::closeEvent(event);
    if (wasActive && Form1 != nullptr) {
        Form1->activateWindow();
    }
}
