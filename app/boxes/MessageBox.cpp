#include "MessageBox.h"

#include "MessageBoxText.h"
#include "WindowFrame.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace vexmar {
namespace {

// The active window, or else any visible window the window manager has framed.
const QWidget* FramedWindow() {
    if (const QWidget* active = QApplication::activeWindow()) {
        return active;
    }
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && !WindowFrame(*window).isNull()) {
            return window;
        }
    }
    return nullptr;
}

// The window manager frames a box only once it is shown, and until then a move places its client
// area. The frame of another of the program's windows stands for its own, so that the outer
// rectangle is the one centred.
void CentreWithFrame(QWidget& box) {
    QMargins frame;
    if (const QWidget* over = FramedWindow()) {
        frame = WindowFrame(*over);
    }
    QRect outer = box.rect().marginsAdded(frame);
    outer.moveCenter(box.screen()->geometry().center());
    box.move(outer.topLeft() + QPoint(frame.left(), frame.top()));
}

// The room for the error box's text: a quarter of the screen's width and half its height. A
// standard box's lines are wider than that, and so the rest of the box (its icon, its button
// and its frame) still fits on the screen.
QSize ErrorTextRoom(const QWidget& box) {
    const QSize screen = box.screen()->availableGeometry().size();
    return {screen.width() / 4, screen.height() / 2};
}

} // namespace

TMessageBox::TMessageBox(const QString& title, const QString& message)
    : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setWindowTitle(title);
    setFont(QApplication::font("QMessageBoxLabel"));

    auto* text = new QLabel(message, this);
    text->setObjectName(QStringLiteral("Message"));
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setMaximumWidth(screen()->geometry().width() / 2);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(text);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
}

void TMessageBox::showEvent(QShowEvent* event) {
    CentreWithFrame(*this);
    QDialog::showEvent(event);
}

TErrorBox::TErrorBox(const QString& title, const QString& message)
    : QMessageBox(QMessageBox::Critical, title, QString(), QMessageBox::Ok) {
    // Qt names its standard button in the user's language; the box's one button is "OK" in all.
    button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
    setTextFormat(Qt::PlainText);
    setText(FitToRoom(ErrorBoxText(message), QFontMetrics(font()), ErrorTextRoom(*this)));
}

void TErrorBox::showEvent(QShowEvent* event) {
    // The box settles its size only here; Qt's own placement came before, with a size that a
    // long text can make taller than the screen.
    QMessageBox::showEvent(event);
    CentreWithFrame(*this);
}

} // namespace vexmar
