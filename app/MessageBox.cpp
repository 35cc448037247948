/*
 * Builds a dialog sized by its layout and centres it twice: when shown, then at the first move
 * that finds the frame's size differing from the client area's.
 */
#include "MessageBox.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

TMessageBox::TMessageBox(const QString& title, const QString& message)
    : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setWindowTitle(title);
    setFont(QApplication::font("QMessageBoxLabel"));

    auto* text = new QLabel(message, this);
    text->setObjectName(QStringLiteral("Message"));
    // Markup in a message shows as typed.
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setMaximumWidth(screen()->geometry().width() / 2);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    // Holds the box at the layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(text);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
}

void TMessageBox::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CentreOnScreen();
}

void TMessageBox::moveEvent(QMoveEvent* event) {
    QDialog::moveEvent(event);
    // The frame is known only once the window manager has framed the box; centre it again
    // then, so that the whole outer rectangle is centred.
    if (!framed_ && frameGeometry().size() != size()) {
        // Set before moving, since the move can re-enter this handler; afterwards the user can
        // drag the box without it snapping back.
        framed_ = true;
        CentreOnScreen();
    }
}

void TMessageBox::CentreOnScreen() {
    // move() places the frame's corner: a 300-pixel frame on a 1920-pixel screen starting at 0
    // gets left edge 810.
    QRect outer = frameGeometry();
    outer.moveCenter(screen()->geometry().center());
    move(outer.topLeft());
}
