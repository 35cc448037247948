#include "Reporting.h"

#include "MessageBox.h"
#include "ModalScope.h"
#include "NumberText.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLocale>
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

// As many characters as a quarter of the screen's width and half its height could show in the
// box's font; a standard box is wider than that, so its lines hold more and the rest of the box
// still fits on the screen. Laying out more, a pasted megabyte in a message, would keep the box
// from appearing for seconds.
qsizetype ShowableText(const QWidget& box) {
    const QSize screen = box.screen()->availableGeometry().size();
    const QFontMetrics metrics(box.font());
    return qsizetype{screen.width() / 4 / qMax(1, metrics.averageCharWidth())} *
           (screen.height() / 2 / qMax(1, metrics.lineSpacing()));
}

// A word wider than the box would stay on one clipped line, hiding the rest of the message. Past
// the length of any ordinary word, a zero-width space every few characters lets the box wrap it
// like other text.
QString WrappableText(const QString& text) {
    constexpr qsizetype ordinaryWord = 40;
    constexpr qsizetype breakEvery = 8;
    QString wrappable;
    wrappable.reserve(text.size() + text.size() / breakEvery);
    qsizetype wordLength = 0;
    for (const QChar c : text) {
        wordLength = c.isSpace() ? 0 : wordLength + 1;
        if (wordLength > ordinaryWord && wordLength % breakEvery == 1) {
            wrappable += QChar(0x200B);
        }
        wrappable += c;
    }
    return wrappable;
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
    TErrorBox box(title);
    box.setText(WrappableText(ErrorBoxText(message).left(ShowableText(box))));
    ShowModal(box);
}
