// SPDX-License-Identifier: MIT
#include "accessible_roles.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "form1.h"
#include "ring_cell.h"

namespace {

// Qt asks for each class of the object in turn, the most derived first.
QAccessibleInterface *WithRole(const QString &class_name, QObject *object) {
    if (!object || !object->isWidgetType()) return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    if (class_name == QLatin1String(Form1::staticMetaObject.className())) {
        return new QAccessibleWidget(widget, QAccessible::Window);
    }
    if (class_name == QLatin1String(RingCell::staticMetaObject.className())) {
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    }
    return nullptr;
}

}  // namespace

// Qt ignores a factory installed again, so each new window may install it.
void InstallAccessibleRoles() { QAccessible::installFactory(WithRole); }
