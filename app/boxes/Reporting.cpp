/*
 * Keeps one caption for the whole program and lends it to each box, which lives on the stack until
 * ShowModal returns.
 */
#include "Reporting.h"

#include "MessageBox.h"
#include "ModalScope.h"

#include <QFileInfo>

namespace vexmar {
namespace {

QString title;

} // namespace

QString ApplicationTitle(const QString& executablePath) {
    const QString name = QFileInfo(executablePath).fileName().section(QLatin1Char('.'), 0, 0);
    // The first character keeps its case: "/opt/VEXMAR.bin" gives "Vexmar", while "vexmar" stays
    // "vexmar".
    return name.left(1) + name.mid(1).toLower();
}

void SetTitle(const QString& newTitle) {
    title = newTitle;
}

void ShowMessageBox(std::string_view message) {
    TMessageBox box(title,
                    QString::fromLocal8Bit(message.data(), static_cast<qsizetype>(message.size())));
    ShowModal(box);
}

void ShowErrorBox(const QString& message) {
    TErrorBox box(title, message);
    ShowModal(box);
}

} // namespace vexmar
