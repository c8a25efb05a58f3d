// SPDX-License-Identifier: MIT
#include "accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QString>
#include <QWidget>

#include <array>

#include "ring_cell.h"

namespace {

// The colours as assistive technology reads them, indexed by ring value.
const std::array<QString, kRingValueCount> kRingColourNames{
    QStringLiteral("grey"), QStringLiteral("blue"), QStringLiteral("red"), QStringLiteral("green")};

// Qt asks for each class of the object in turn, the most derived first, so a window class of
// its own is asked for as QWidget once its own name has found nothing.
QAccessibleInterface *WithRole(const QString &class_name, QObject *object) {
    if (!object || !object->isWidgetType()) return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    if (class_name == QLatin1String(RingCell::staticMetaObject.className())) {
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    }
    if (class_name == QLatin1String("QWidget") && widget->isWindow()) {
        return new QAccessibleWidget(widget, QAccessible::Window);
    }
    return nullptr;
}

}  // namespace

// Qt ignores a factory installed again, so each new window may install it.
void InstallAccessibleRoles() { QAccessible::installFactory(WithRole); }

void DescribeRingCell(QWidget &cell, CellIndex index, std::optional<RingValue> value) {
    QString name = QStringLiteral("Ring ") + QString::number(index);
    QString colour;
    if (value) {
        colour = kRingColourNames[ToIndex(*value)];
        name += QStringLiteral(": ") + colour;
    }
    cell.setAccessibleName(name);
    cell.setAccessibleDescription(colour);
}

// What QWidget tells on its own, without the repaint it adds for a disabled look.
void ReportEnabledChange(QWidget &cell) {
    QAccessible::State changed;
    changed.disabled = true;
    QAccessibleStateChangeEvent event(&cell, changed);
    QAccessible::updateAccessibility(&event);
}
