// SPDX-License-Identifier: MIT
#include "enter_presses_button.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>

namespace {

// Hands each press and release of Enter or Return to the button as one of Space.
class EnterAsSpace final : public QObject {
public:
    explicit EnterAsSpace(QPushButton &button) : QObject(&button) {
        button.installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) {
            return false;
        }
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
        // Enter on the numeric keypad carries KeypadModifier, so that one is masked out before the
        // test.
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
        // The auto-repeat flag is carried over because a button ignores repeated Space events;
        // without it a held key would click again and again.
        QKeyEvent space(key->type(), Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "),
                        key->isAutoRepeat());
        // This passes through the filter again, where Space fails the key test and goes on to the
        // button.
        QCoreApplication::sendEvent(watched, &space);
        event->setAccepted(space.isAccepted());
        return true;
    }
};

}  // namespace

// The button is the filter's parent and deletes it.
void PressOnEnter(QPushButton &button) { new EnterAsSpace(button); }
