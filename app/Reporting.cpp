#include "Reporting.h"

#include "MessageBox.h"
#include "ModalScope.h"
#include "NumberText.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>

namespace {

QString title;
char decimalSeparator = '.';

class LocaleWatcher final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::LocaleChange) {
            RefreshDecimalSeparator();
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

QString ApplicationTitle(const QString& executablePath) {
    const QString name = QFileInfo(executablePath).fileName().section(QLatin1Char('.'), 0, 0);
    return name.left(1) + name.mid(1).toLower();
}

QString Title() {
    return title;
}

void SetTitle(const QString& newTitle) {
    title = newTitle;
}

QString ErrorBoxText(const QString& message) {
    if (!message.isEmpty() && message.back().unicode() > u'.') {
        return message + QLatin1Char('.');
    }
    return message;
}

char CurrentDecimalSeparator() {
    return decimalSeparator;
}

void RefreshDecimalSeparator() {
    decimalSeparator =
        vexmar::DecimalSeparatorFor(QLocale::system().decimalPoint().toLocal8Bit().toStdString());
}

void FollowLocaleChanges() {
    QCoreApplication* application = QCoreApplication::instance();
    application->installEventFilter(new LocaleWatcher(application));
}

void ShowMessageBox(std::string_view message) {
    TMessageBox box(title,
                    QString::fromLocal8Bit(message.data(), static_cast<qsizetype>(message.size())));
    ShowModal(box);
}

void ShowErrorBox(const QString& message) {
    QMessageBox box(QMessageBox::Critical, title, ErrorBoxText(message), QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    ShowModal(box);
}
