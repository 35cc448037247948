#include "Reported.h"

#include <QMessageBox>
#include <exception>

namespace vexmar::inspector {

void RunReported(QWidget* parent, const std::function<void()>& action) {
    QString failure;
    try {
        action();
        return;
    } catch (const std::exception& error) {
        failure = QString::fromStdString(error.what());
    } catch (...) {
        failure = QStringLiteral("an unexpected failure");
    }
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Vexmar Inspector"), failure,
                    QMessageBox::Ok, parent);
    box.setAccessibleName(QStringLiteral("Error"));
    box.exec();
}

void Tell(QWidget* parent, const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok, parent);
    box.setAccessibleName(title);
    box.exec();
}

} // namespace vexmar::inspector
