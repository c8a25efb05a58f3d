// SPDX-License-Identifier: MIT
#pragma once

#include <QEvent>
#include <QObject>
#include <QPointer>

#include <deque>
#include <functional>
#include <memory>

class QWidget;
class QWindow;

// The window's PumpEvents: handles the window events pending at the call, running their
// handlers, and returns. A handler can pump again, so queued input nests one handler inside
// the other; past a fixed depth the pump holds the window's user input back in its own queue,
// in order, and plays it once control is back above that depth.
class EventPump final : public QObject {
public:
    using MakeEvent = std::function<std::unique_ptr<QEvent>()>;

    // Pumps for `window`; past `max_depth` nested pumps its input is held back.
    EventPump(QWidget &window, int max_depth);

    void Pump();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ProcessAllButInput();
    void PlayHeld();

    QWidget &window_;
    const int max_depth_;
    int depth_ = 0;                    // pumps under way below the limit
    int holding_ = 0;                  // pumps under way at the limit
    QPointer<QWindow> watched_;        // the platform window whose input this filters, once it does
    std::deque<MakeEvent> held_;       // the input held back, oldest first
    const QEvent *playing_ = nullptr;  // the held event being played, let through once
};
