#include "WindowRoles.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace {

// Qt calls a plain top-level widget a client area; a dialog is already a dialog.
QAccessibleInterface* FrameRole(const QString& className, QObject* object) {
    if (className == QLatin1String("TForm1") || className == QLatin1String("TFormHelp")) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    }
    return nullptr;
}

} // namespace

void InstallWindowRoles() {
    QAccessible::installFactory(FrameRole);
}
