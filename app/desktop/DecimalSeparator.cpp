/*
 * Caches the separator in one variable, so that reading it costs no locale lookup; an
 * application-wide event filter refills it on each LocaleChange.
 */
#include "DecimalSeparator.h"

#include "NumberText.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLocale>

namespace vexmar {
namespace {

char decimalSeparator = '.';

class LocaleWatcher final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::LocaleChange) {
            RefreshDecimalSeparator();
        }
        // The change is only observed; the event still goes on to its receiver.
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

char CurrentDecimalSeparator() {
    return decimalSeparator;
}

void RefreshDecimalSeparator() {
    decimalSeparator =
        vexmar::DecimalSeparatorFor(QLocale::system().decimalPoint().toLocal8Bit().toStdString());
}

void FollowLocaleChanges() {
    // The application object must already exist; as the watcher's parent it also deletes it.
    QCoreApplication* application = QCoreApplication::instance();
    application->installEventFilter(new LocaleWatcher(application));
}

} // namespace vexmar
