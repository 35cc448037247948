/*
 * Lets a test act on its own window from outside: Drive runs the driver in a second thread while a
 * local event loop keeps the calling thread serving the window. The driver sends input through
 * xdotool and looks at widgets only through OnWindowThread, which blocks it until the window's
 * thread has answered. Since input arrives asynchronously, its effect is polled for with
 * WaitOnWindow rather than assumed.
 */
#include "XDriving.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QTableWidget>
#include <QTextBrowser>
#include <QThread>
#include <QWidget>

namespace vexmar::inspector::testing {

bool Xdo(const QStringList& arguments) {
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

// The timeout counts only the sleeps, so 2000 means at most 40 checks, and 0 returns false without
// checking once.
bool WaitOnWindow(const std::function<bool()>& condition, int timeoutMs) {
    for (int waited = 0; waited < timeoutMs; waited += 50) {
        if (OnWindowThread([&] { return condition(); })) {
            return true;
        }
        QThread::msleep(50);
    }
    return false;
}

QString ModalTitle() {
    return OnWindowThread([] {
        const QWidget* modal = QApplication::activeModalWidget();
        return modal != nullptr && modal->isVisible() ? modal->windowTitle() : QString();
    });
}

QString ModalText() {
    return OnWindowThread([] {
        const QWidget* modal = QApplication::activeModalWidget();
        // With no modal window the cast of null gives null, and the text ends up empty.
        if (const auto* box = qobject_cast<const QMessageBox*>(modal)) {
            return box->text() + "\n" + box->informativeText();
        }
        QStringList texts;
        if (modal != nullptr) {
            for (const QLabel* label : modal->findChildren<QLabel*>()) {
                texts.append(label->text());
            }
            for (const QTableWidget* table : modal->findChildren<QTableWidget*>()) {
                for (int row = 0; row < table->rowCount(); ++row) {
                    QStringList cells;
                    for (int column = 0; column < table->columnCount(); ++column) {
                        cells.append(table->item(row, column)->text());
                    }
                    texts.append(cells.join(" | "));
                }
            }
            for (const QTextBrowser* page : modal->findChildren<QTextBrowser*>()) {
                texts.append(page->toPlainText());
            }
        }
        return texts.join("\n");
    });
}

bool EnterInDialog(const QString& text) {
    const auto holds = [&] {
        const auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        return edit != nullptr && edit->text() == text;
    };
    for (int tries = 0; tries < 3; ++tries) {
        // The dialog may take its first keys before its field has the focus.
        if (!WaitOnWindow([] { return qobject_cast<QLineEdit*>(QApplication::focusWidget()); },
                          3000)) {
            return false;
        }
        // Selecting everything first makes a retry replace a half-typed text instead of adding to
        // it.
        Xdo({"key", "ctrl+a"});
        Xdo({"type", "--delay", "20", text});
        if (WaitOnWindow(holds, 2000)) {
            // A completion list open over the field would take the Return for itself.
            if (OnWindowThread([] { return QApplication::activePopupWidget() != nullptr; })) {
                // Sent only while a popup is open, as Escape would otherwise reach the dialog and
                // could reject it.
                Xdo({"key", "Escape"});
                WaitOnWindow([] { return QApplication::activePopupWidget() == nullptr; }, 1000);
            }
            return WaitOnWindow(holds, 1000) && Xdo({"key", "Return"});
        }
    }
    return false;
}

void Drive(const std::function<void()>& driver) {
    QEventLoop loop;
    QThread* thread = QThread::create([driver] {
        driver();
        // A driver that stopped half-way leaves no modal loop running under the test's own.
        for (int tries = 0; tries < 10 && !ModalTitle().isEmpty(); ++tries) {
            // One dialog is rejected per round, so nested ones close from the innermost outwards.
            OnWindowThread([] {
                if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                    dialog->reject();
                }
                // OnWindowThread stores the result in a variable, so the lambda cannot return
                // void.
                return true;
            });
            QThread::msleep(100);
        }
    });
    // The loop lives in the calling thread, so quit is queued and still arrives if the driver ends
    // before exec starts.
    QObject::connect(thread, &QThread::finished, &loop, &QEventLoop::quit);
    thread->start();
    loop.exec();
    // The finished signal comes shortly before the thread has really ended, and a running QThread
    // must not be deleted.
    thread->wait();
    delete thread;
}

} // namespace vexmar::inspector::testing
