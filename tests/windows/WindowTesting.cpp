#include "WindowTesting.h"

#include "C2LU.h"
#include "WindowManager.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace vexmar;

bool WaitUntil(const std::function<bool()>& condition, int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired()) {
            return false;
        }
        QTest::qWait(10);
    }
    return true;
}

void HandleModal(const std::function<void()>& trigger, const ModalHandler& handle) {
    const QWidget* alreadyOpen = QApplication::activeModalWidget();
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || modal == alreadyOpen || !modal->isVisible()) {
            return;
        }
        poll.stop();
        handle(*modal);
    });
    poll.start();
    trigger();
}

void PressOk(QWidget& modal) {
    for (QPushButton* button : modal.findChildren<QPushButton*>()) {
        if (button->text().remove(QLatin1Char('&')) == QLatin1String("OK")) {
            button->click();
            return;
        }
    }
    modal.close();
}

namespace {

const TForm1* MainWindow() {
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        if (const auto* main = qobject_cast<const TForm1*>(window)) {
            return main;
        }
    }
    return nullptr;
}

void Read(QWidget& modal, SeenModal& seen) {
    seen.shown = true;
    seen.className = QString::fromLatin1(modal.metaObject()->className());
    seen.title = modal.windowTitle();
    if (auto* box = qobject_cast<QMessageBox*>(&modal)) {
        seen.text = box->text();
        seen.icon = box->icon();
    } else if (auto* label = modal.findChild<QLabel*>(QStringLiteral("Message"))) {
        seen.text = label->text();
    }
    if (const TForm1* main = MainWindow()) {
        WaitUntil([&] { return !KeptAbove(*main); });
        seen.mainWindowAbove = KeptAbove(*main);
    }
}

} // namespace

SeenModal CatchModal(const std::function<void()>& trigger, const ModalHandler& close) {
    SeenModal seen;
    HandleModal(trigger, [&](QWidget& modal) {
        (void)QTest::qWaitForWindowExposed(&modal);
        Read(modal, seen);
        close(modal);
    });
    return seen;
}
