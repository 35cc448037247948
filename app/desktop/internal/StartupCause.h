#pragma once
// What went wrong when the program could not start, told in words the user can act on. Qt says
// it in several lines that blame the installation; the real cause (a missing platform plugin, no
// display or compositor to connect to, no screen) is read from what Qt said before it gave up.

#include <QList>
#include <QString>
#include <QtGlobal>

namespace vexmar {

struct QtMessage {
    QtMsgType type;
    QString text;
};

// The cause of a start that Qt ended with the fatal message, given the messages before it.
QString FailedStartCause(const QList<QtMessage>& earlier, const QString& fatal);

// The cause of a start whose display platform came up without a screen to show windows on.
QString NoScreenCause(const QString& platform, const QList<QtMessage>& earlier);

} // namespace vexmar
