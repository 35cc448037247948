/*
 * Stores a window's role as a dynamic property, which an accessibility factory reads back when Qt
 * asks for that window's interface.
 */
#include "AccessibleRole.h"

#include <QAccessibleWidget>
#include <QVariant>
#include <QWidget>

namespace vexmar {
namespace {

constexpr char kRoleProperty[] = "vexmarAccessibleRole";

QAccessibleInterface* OwnRole(const QString&, QObject* object) {
    if (!object->isWidgetType()) {
        return nullptr;
    }
    const QVariant role = object->property(kRoleProperty);
    // Null leaves the object to Qt's other factories, so a widget without the property keeps its
    // usual interface.
    if (!role.isValid()) {
        return nullptr;
    }
    return new QAccessibleWidget(static_cast<QWidget*>(object),
                                 static_cast<QAccessible::Role>(role.toInt()));
}

} // namespace

void SetAccessibleRole(QWidget& window, QAccessible::Role role) {
    // A static initialiser runs once, so the factory is not installed again for each window.
    static const bool installed = [] {
        QAccessible::installFactory(OwnRole);
        return true;
    }();
    static_cast<void>(installed);
    window.setProperty(kRoleProperty, static_cast<int>(role));
}

} // namespace vexmar
