#include "Reporting.h"

#include "NumberText.h"

#include <QApplication>
#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>

namespace {
char decimalSeparator = '.';
}

QString ApplicationTitle(const QString& executablePath) {
    const QString name = QFileInfo(executablePath).fileName().section(QLatin1Char('.'), 0, 0);
    return name.left(1) + name.mid(1).toLower();
}

QString ErrorBoxText(const QString& message) {
    if (!message.isEmpty() && message.back().unicode() > u'.') {
        return message + QLatin1Char('.');
    }
    return message;
}

char CurrentDecimalSeparator() { return decimalSeparator; }

void RefreshDecimalSeparator() {
    decimalSeparator =
        vexmar::DecimalSeparatorFor(QLocale::system().decimalPoint().toLocal8Bit().toStdString());
}

void ShowMessageBox(std::string_view message) {
    QMessageBox::information(nullptr, QApplication::applicationDisplayName(),
                             QString::fromLocal8Bit(message.data(),
                                                    static_cast<qsizetype>(message.size())));
}

void ShowErrorBox(const QString& message) {
    QMessageBox::critical(nullptr, QApplication::applicationDisplayName(), ErrorBoxText(message));
}
