// SPDX-License-Identifier: MIT
#include "own_frame.h"

#include <QtWaylandClient/private/qwaylandabstractdecoration_p.h>
#include <QtWaylandClient/private/qwaylanddecorationplugin_p.h>
#include <QtWaylandClient/private/qwaylandwindow_p.h>
#include <qpa/qwindowsysteminterface.h>
#include <QGuiApplication>
#include <QIcon>
#include <QPainter>
#include <QWindow>

#include <algorithm>
#include <optional>

namespace {

using QtWaylandClient::QWaylandAbstractDecoration;
using QtWaylandClient::QWaylandInputDevice;

// The name the program's decoration goes by among Qt's decoration plugins.
constexpr char kOwnFrameKey[] = "hoopwend";

// A border of 3 pixels, and a title bar of 30 whose boxes are 18 pixels square, 5 apart, the
// last 8 from the frame's right edge: the sizes of Qt's own frame, so that the window takes
// the same room on every compositor that leaves the frame to it.
constexpr int kBorder = 3;
constexpr int kTitleBar = 30;
constexpr int kBox = 18;
constexpr int kBoxGap = 5;
constexpr int kBoxesRight = 8;
constexpr int kIcon = 22;

const QColor kActiveBar(0xe4, 0xe4, 0xe4);
const QColor kInactiveBar(0xf2, 0xf2, 0xf2);
const QColor kActiveText(0x20, 0x20, 0x20);
const QColor kInactiveText(0x8c, 0x8c, 0x8c);

enum class Box { Minimise, Close };

class OwnFrame : public QWaylandAbstractDecoration {
public:
    QMargins margins(MarginsType type) const override {
        // The frame casts no shadow.
        if (type == ShadowsOnly) return {};
        return {kBorder, kTitleBar, kBorder, kBorder};
    }

    bool handleMouse(QWaylandInputDevice *input, const QPointF &local, const QPointF &,
                     Qt::MouseButtons buttons, Qt::KeyboardModifiers) override {
        const QPoint at = local.toPoint();
        if (Content().contains(at)) return false;
        // The frame keeps the window's cursor, the arrow: it sets no cursor of its own, as it
        // has no edge to resize by.
        const std::optional<Box> box = BoxAt(at);
        if (isLeftClicked(buttons)) {
            pressed_box_ = box;
            if (IconPlace().contains(at)) {
                showWindowMenu(input);
            } else if (OnTheBar(at)) {
                startMove(input, buttons);
            }
        } else if (isRightClicked(buttons) && OnTheBar(at)) {
            showWindowMenu(input);
        } else if (isLeftReleased(buttons)) {
            // A box acts as a button does: on its release over the box it was pressed on.
            if (box && box == pressed_box_) Press(*box);
            pressed_box_.reset();
        }
        setMouseButtons(buttons);
        return true;
    }

    bool handleTouch(QWaylandInputDevice *input, const QPointF &local, const QPointF &,
                     QEventPoint::State state, Qt::KeyboardModifiers) override {
        const QPoint at = local.toPoint();
        if (Content().contains(at)) return false;
        const std::optional<Box> box = BoxAt(at);
        if (state == QEventPoint::Pressed && OnTheBar(at)) {
            startMove(input, Qt::LeftButton);
        } else if (state == QEventPoint::Released && box) {
            Press(*box);
        }
        return true;
    }

protected:
    void paint(QPaintDevice *device) override {
        const QRect surface = Surface();
        const bool active = waylandWindow()->isActive();
        QPainter painter(device);
        painter.setClipRegion(QRegion(surface) - Content());
        painter.fillRect(surface, active ? kActiveBar : kInactiveBar);

        QIcon icon = window()->icon();
        if (icon.isNull()) icon = QGuiApplication::windowIcon();
        icon.paint(&painter, IconPlace());

        // The caption, centred on the window and clear of the icon and the boxes.
        const int left = IconPlace().right() + kBoxGap;
        const int right = BoxPlace(Box::Minimise).left() - kBoxGap;
        const int half = std::min(surface.width() / 2 - left, right - surface.width() / 2);
        const QRect caption(surface.width() / 2 - half, 0, 2 * half, kTitleBar);
        const QColor &ink = active ? kActiveText : kInactiveText;
        painter.setPen(ink);
        painter.drawText(
            caption, Qt::AlignCenter,
            painter.fontMetrics().elidedText(window()->title(), Qt::ElideRight, caption.width()));

        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(ink, 1.5));
        const QRectF close = QRectF(BoxPlace(Box::Close)).adjusted(4.5, 4.5, -4.5, -4.5);
        painter.drawLine(close.topLeft(), close.bottomRight());
        painter.drawLine(close.topRight(), close.bottomLeft());
        const QRectF minimise = QRectF(BoxPlace(Box::Minimise)).adjusted(4.5, 4.5, -4.5, -4.5);
        painter.drawLine(minimise.bottomLeft(), minimise.bottomRight());
    }

private:
    QRect Surface() const { return {QPoint(), window()->frameGeometry().size()}; }
    QRect Content() const { return Surface().marginsRemoved(margins(Full)); }

    QRect BoxPlace(Box box) const {
        const int steps = box == Box::Close ? 0 : 1;
        return {Surface().width() - kBoxesRight - kBox - steps * (kBox + kBoxGap),
                (kTitleBar - kBox) / 2, kBox, kBox};
    }

    QRect IconPlace() const { return {kBorder + 5, (kTitleBar - kIcon) / 2, kIcon, kIcon}; }

    // On the title bar, clear of its boxes (the icon is clear of them too).
    bool OnTheBar(QPoint at) const { return at.y() < kTitleBar && !BoxAt(at); }

    std::optional<Box> BoxAt(QPoint at) const {
        for (const Box box : {Box::Minimise, Box::Close}) {
            if (BoxPlace(box).contains(at)) return box;
        }
        return std::nullopt;
    }

    void Press(Box box) {
        if (box == Box::Close) {
            QWindowSystemInterface::handleCloseEvent(window());
        } else {
            window()->showMinimized();
        }
    }

    std::optional<Box> pressed_box_;
};

}  // namespace

class OwnFramePlugin : public QtWaylandClient::QWaylandDecorationPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QWaylandDecorationFactoryInterface_iid FILE "own_frame.json")

public:
    QWaylandAbstractDecoration *create(const QString &, const QStringList &) override {
        return new OwnFrame;
    }
};

// Built into the program: Qt finds it among its static plugins.
Q_IMPORT_PLUGIN(OwnFramePlugin)

void UseOwnFrameOnWayland() {
    if (!qEnvironmentVariableIsSet("QT_WAYLAND_DECORATION")) {
        qputenv("QT_WAYLAND_DECORATION", kOwnFrameKey);
    }
}

#include "own_frame.moc"
