// SPDX-License-Identifier: MIT
#include "keyboard_button.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>

namespace {

// Hands each press and release of Enter or Return to the button as one of Space, and marks
// the button's window as one whose focus the keyboard moves each time the button takes it.
class KeyboardButton final : public QObject {
public:
    explicit KeyboardButton(QPushButton &button) : QObject(&button) {
        button.installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::FocusIn) {
            // Qt clears the mark's condition before it sends the focus in, and the button
            // repaints itself after it; so the button is painted with the mark.
            static_cast<QWidget *>(watched)->window()->setAttribute(Qt::WA_KeyboardFocusChange);
            return false;
        }
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) {
            return false;
        }
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
        QKeyEvent space(key->type(), Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "),
                        key->isAutoRepeat());
        QCoreApplication::sendEvent(watched, &space);
        event->setAccepted(space.isAccepted());
        return true;
    }
};

}  // namespace

void MakeKeyboardButton(QPushButton &button) { new KeyboardButton(button); }
