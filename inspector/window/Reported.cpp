/*
 * Shows failures and messages in modal boxes, each function returning once its box is closed.
 */
#include "Reported.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <exception>

namespace vexmar::inspector {

// Returns without a box if the action succeeds.
void RunReported(QWidget* parent, const std::function<void()>& action) {
    QString failure;
    try {
        action();
        return;
    } catch (const std::exception& error) {
        failure = QString::fromStdString(error.what());
    } catch (...) {
        failure = QCoreApplication::translate("Reported", "an unexpected failure");
    }
    // Opened after the handlers have ended: the exception is gone before exec starts an event
    // loop, and failure keeps its text.
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Vexmar Inspector"), failure,
                    QMessageBox::Ok, parent);
    box.setAccessibleName(QCoreApplication::translate("Reported", "Error"));
    box.exec();
}

void Tell(QWidget* parent, const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok, parent);
    box.setAccessibleName(title);
    box.exec();
}

} // namespace vexmar::inspector
