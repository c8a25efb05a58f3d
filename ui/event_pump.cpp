// SPDX-License-Identifier: MIT
#include "event_pump.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

namespace {

// What Qt counts as user input when it leaves input queued: the pointer, keys, wheel, touch
// and tablet, and the pointer entering and leaving. A close request is not held.
bool IsUserInput(const QEvent &event) {
    return event.isInputEvent() || event.type() == QEvent::Leave;
}

// How to make an event again when it is played. Qt makes a pointer event's point as the one
// the pointer device keeps, and the next event made for that device writes its own place over
// it, so a held copy of a click would be played where a later event was. A pointer event is
// therefore made anew from its values only when it is played, as Qt makes it when it delivers.
EventPump::MakeEvent Recipe(const QEvent &event) {
    switch (event.type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove: {
            const auto &mouse = static_cast<const QMouseEvent &>(event);
            return [type = mouse.type(), position = mouse.position(), scene = mouse.scenePosition(),
                    global = mouse.globalPosition(), button = mouse.button(),
                    buttons = mouse.buttons(), modifiers = mouse.modifiers(),
                    device = mouse.pointingDevice(),
                    time = mouse.timestamp()]() -> std::unique_ptr<QEvent> {
                auto made = std::make_unique<QMouseEvent>(type, position, scene, global, button,
                                                          buttons, modifiers, device);
                made->setTimestamp(time);
                return made;
            };
        }
        case QEvent::Enter: {
            const auto &enter = static_cast<const QEnterEvent &>(event);
            return [position = enter.position(), scene = enter.scenePosition(),
                    global = enter.globalPosition(),
                    device = enter.pointingDevice()]() -> std::unique_ptr<QEvent> {
                return std::make_unique<QEnterEvent>(position, scene, global, device);
            };
        }
        case QEvent::Wheel: {
            const auto &wheel = static_cast<const QWheelEvent &>(event);
            return [position = wheel.position(), global = wheel.globalPosition(),
                    pixels = wheel.pixelDelta(), angle = wheel.angleDelta(),
                    buttons = wheel.buttons(), modifiers = wheel.modifiers(), phase = wheel.phase(),
                    inverted = wheel.inverted(), device = wheel.pointingDevice(),
                    time = wheel.timestamp()]() -> std::unique_ptr<QEvent> {
                auto made = std::make_unique<QWheelEvent>(position, global, pixels, angle, buttons,
                                                          modifiers, phase, inverted,
                                                          Qt::MouseEventNotSynthesized, device);
                made->setTimestamp(time);
                return made;
            };
        }
        default: {
            std::shared_ptr<const QEvent> copy(event.clone());
            return [copy]() { return std::unique_ptr<QEvent>(copy->clone()); };
        }
    }
}

}  // namespace

EventPump::EventPump(QWidget &window, int max_depth) : window_(window), max_depth_(max_depth) {}

// Below the limit a pump processes every pending event, input included, so the handler of a
// queued click runs inside the pump of the one before, one level deeper; nothing else is done
// there while nothing is held. Qt's own way to stop at the limit, leaving user input queued,
// scans the whole queue of input left there on every pump, and on X11 it leaves a close
// request queued with the input: a flood of clicks would take time growing with the square
// of its length, and the close would wait behind it.
//
// So at the limit the pump still processes every pending event, but the window's user input
// never reaches a handler there: a filter on the platform window takes each input event off
// Qt's queue as it comes and keeps how to make it again, in order. Timer ticks, painting and
// a close request go through as they come. Once the pump at the limit has returned, the pump
// below it plays the held events, oldest first, each sent to the platform window as Qt would
// send it; their handlers pump at the limit again, where newer input joins the back of the
// queue. While anything is held, input that comes below the limit joins the back too, so no
// click overtakes an older one, and that pump plays until nothing is held, so nothing stays
// held once it has returned. Each click is held and played once: the cost is linear.
void EventPump::Pump() {
    if (depth_ >= max_depth_) {
        ProcessAllButInput();
        return;
    }
    ++depth_;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    PlayHeld();
    --depth_;
}

void EventPump::ProcessAllButInput() {
    if (QWindow *window = window_.windowHandle(); window != watched_) {
        if (watched_) watched_->removeEventFilter(this);
        watched_ = window;
        if (watched_) watched_->installEventFilter(this);
    }
    ++holding_;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    --holding_;
}

void EventPump::PlayHeld() {
    while (!held_.empty() && watched_) {
        const std::unique_ptr<QEvent> event = held_.front()();
        held_.pop_front();
        playing_ = event.get();
        QCoreApplication::sendEvent(watched_, event.get());
    }
}

bool EventPump::eventFilter(QObject *watched, QEvent *event) {
    if (event == playing_) {
        playing_ = nullptr;
        return false;
    }
    if (watched != watched_ || (holding_ == 0 && held_.empty()) || !IsUserInput(*event)) {
        return false;
    }
    held_.push_back(Recipe(*event));
    return true;
}
