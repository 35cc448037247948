#include "Reporting.h"

#include "MessageBox.h"
#include "ModalScope.h"
#include "NumberText.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLocale>
#include <QMessageBox>
#include <QScreen>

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

// As many characters as the screen could show in the box's font. A box can never show more than
// that; laying out the rest, a pasted megabyte in a message, would keep it from appearing for
// seconds.
qsizetype ScreenfulOfText(const QWidget& box) {
    const QSize screen = box.screen()->availableGeometry().size();
    const QFontMetrics metrics(box.font());
    return qsizetype{screen.width() / qMax(1, metrics.averageCharWidth())} *
           (screen.height() / qMax(1, metrics.lineSpacing()));
}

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
    QMessageBox box(QMessageBox::Critical, title, QString(), QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.setText(ErrorBoxText(message).left(ScreenfulOfText(box)));
    ShowModal(box);
}
