// SPDX-License-Identifier: MIT
// What counts as a click on a board cell: the mouse gestures a person makes, played through
// the window as the platform delivers them, and the clicks each one reports; and what
// assistive technology is told when a cell is enabled or disabled.
#include <QAccessible>
#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QHash>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>

#include <cstring>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "qt_test_classes.h"
#include "ring_cell.h"
#include "state_timeout.h"

namespace {

// One step of a gesture, at a point of the test window. The cell under test fills 0 to 51 in
// both directions; its neighbour stands right of it, beyond a gap of 4 pixels, as on the board.
// EnableCell and DisableCell stand for the game enabling or disabling the cells between two
// steps, as a level start and a wipe do.
struct MouseStep {
    enum Action { Press, Release, Click, DoubleClick, Wheel, EnableCell, DisableCell } action;
    Qt::MouseButton button;
    QPoint at;
};
using Gesture = QList<MouseStep>;

constexpr QPoint kInside{26, 26};
constexpr QPoint kLastPixel{51, 51};
constexpr QPoint kJustRight{52, 26};  // the gap
constexpr QPoint kJustBelow{26, 52};
constexpr QPoint kOnNeighbour{82, 26};

// Who is enabled or disabled, one step after the other.
enum class EnabledStep { DisableCell, EnableCell, DisableWindow, EnableWindow };
using EnabledSteps = QList<EnabledStep>;

// The state changes assistive technology is told of while this is installed, in place of Qt's
// platform bridge: for each object, one entry per event, true if the event says that
// the disabled state has changed and nothing else has.
class StateChangeRecorder {
public:
    StateChangeRecorder() : previous_(QAccessible::installUpdateHandler(&Record)) {
        recorder_ = this;
    }
    ~StateChangeRecorder() {
        QAccessible::installUpdateHandler(previous_);
        recorder_ = nullptr;
    }
    StateChangeRecorder(const StateChangeRecorder &) = delete;
    StateChangeRecorder &operator=(const StateChangeRecorder &) = delete;

    QList<bool> Of(const QObject *object) const {
        QList<bool> events;
        for (const auto &[changed, only_disabled] : changes_) {
            if (changed == object) events.append(only_disabled);
        }
        return events;
    }

private:
    static void Record(QAccessibleEvent *event) {
        if (!recorder_ || event->type() != QAccessible::StateChanged) return;
        const QAccessible::State changed =
            static_cast<QAccessibleStateChangeEvent *>(event)->changedStates();
        QAccessible::State disabled;
        disabled.disabled = true;
        recorder_->changes_.emplace_back(event->object(),
                                         std::memcmp(&changed, &disabled, sizeof changed) == 0);
    }

    static inline StateChangeRecorder *recorder_ = nullptr;
    QAccessible::UpdateHandler previous_;
    std::vector<std::pair<const QObject *, bool>> changes_;
};

// Shows a window of two cells, the cell and its right-hand neighbour, 4 pixels apart as on the
// board.
std::unique_ptr<QWidget> ShowTwoCells(RingCell *&cell, RingCell *&neighbour) {
    auto window = std::make_unique<QWidget>();
    window->resize(108, 60);
    cell = new RingCell(0, window.get());
    cell->setGeometry(0, 0, 52, 52);
    neighbour = new RingCell(1, window.get());
    neighbour->setGeometry(56, 0, 52, 52);
    window->show();
    return window;
}

}  // namespace

Q_DECLARE_METATYPE(MouseStep)
Q_DECLARE_METATYPE(EnabledStep)

class RingCellTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        window_ = ShowTwoCells(cell_, neighbour_);
        QVERIFY(QTest::qWaitForWindowExposed(window_.get(), kStateTimeoutMs));
    }

    void cleanup() { window_.reset(); }

    void playsALeftClickOnTheCellAsAPushButtonWould_data() {
        QTest::addColumn<Gesture>("gesture");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("clicks");
        using S = MouseStep;
        QTest::addRow("left click") << Gesture{{S::Click, Qt::LeftButton, kInside}} << true << 1;
        QTest::addRow("left press, release on the last pixel")
            << Gesture{{S::Press, Qt::LeftButton, kInside},
                       {S::Release, Qt::LeftButton, kLastPixel}}
            << true << 1;
        QTest::addRow("double click")
            << Gesture{{S::DoubleClick, Qt::LeftButton, kInside}} << true << 2;
        QTest::addRow("right click") << Gesture{{S::Click, Qt::RightButton, kInside}} << true << 0;
        QTest::addRow("middle click")
            << Gesture{{S::Click, Qt::MiddleButton, kInside}} << true << 0;
        QTest::addRow("wheel") << Gesture{{S::Wheel, Qt::NoButton, kInside}} << true << 0;
        QTest::addRow("press inside, release just right of the cell")
            << Gesture{{S::Press, Qt::LeftButton, kInside},
                       {S::Release, Qt::LeftButton, kJustRight}}
            << true << 0;
        QTest::addRow("press inside, release just below the cell")
            << Gesture{{S::Press, Qt::LeftButton, kInside},
                       {S::Release, Qt::LeftButton, kJustBelow}}
            << true << 0;
        QTest::addRow("press inside, release on the neighbour")
            << Gesture{{S::Press, Qt::LeftButton, kInside},
                       {S::Release, Qt::LeftButton, kOnNeighbour}}
            << true << 0;
        QTest::addRow("press on the neighbour, release on the cell")
            << Gesture{{S::Press, Qt::LeftButton, kOnNeighbour},
                       {S::Release, Qt::LeftButton, kInside}}
            << true << 0;
        QTest::addRow("left click, disabled")
            << Gesture{{S::Click, Qt::LeftButton, kInside}} << false << 0;
        QTest::addRow("double click, disabled")
            << Gesture{{S::DoubleClick, Qt::LeftButton, kInside}} << false << 0;
        QTest::addRow("left press, release on the last pixel, disabled")
            << Gesture{{S::Press, Qt::LeftButton, kInside},
                       {S::Release, Qt::LeftButton, kLastPixel}}
            << false << 0;
        QTest::addRow("left press while disabled, release once enabled")
            << Gesture{{S::Press, Qt::LeftButton, kInside},
                       {S::EnableCell, Qt::NoButton, {}},
                       {S::Release, Qt::LeftButton, kInside}}
            << false << 0;
        // A release disarms the cell, whichever button it lets go.
        QTest::addRow("left press held through a right click")
            << Gesture{{S::Press, Qt::LeftButton, kInside},
                       {S::Press, Qt::RightButton, kInside},
                       {S::Release, Qt::RightButton, kInside},
                       {S::Release, Qt::LeftButton, kInside}}
            << true << 0;
        QTest::addRow("left click, then a press while disabled, released once enabled")
            << Gesture{{S::Click, Qt::LeftButton, kInside},
                       {S::DisableCell, Qt::NoButton, {}},
                       {S::Press, Qt::LeftButton, kInside},
                       {S::EnableCell, Qt::NoButton, {}},
                       {S::Release, Qt::LeftButton, kInside}}
            << true << 1;
    }

    void playsALeftClickOnTheCellAsAPushButtonWould() {
        QFETCH(Gesture, gesture);
        QFETCH(bool, enabled);
        QFETCH(int, clicks);
        cell_->setEnabled(enabled);
        QSignalSpy cell_clicks(cell_, &RingCell::clicked);
        QSignalSpy neighbour_clicks(neighbour_, &RingCell::clicked);

        for (const MouseStep &step : gesture) Play(step);

        QCOMPARE(cell_clicks.count(), clicks);
        QCOMPARE(neighbour_clicks.count(), 0);
    }

    // What the cell shows is repainted only when the value or the picture changes: not for the
    // same value again, nor for a change of its enabled state, which it does not show.
    void repaintsOnlyWhenWhatItShowsChanges_data() {
        QTest::addColumn<RingValue>("value");
        QTest::addColumn<bool>("newPicture");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("repainted");
        QTest::addRow("the same value again") << RingValue::Red << false << true << false;
        QTest::addRow("disabled") << RingValue::Red << false << false << false;
        QTest::addRow("another value") << RingValue::Blue << true << true << true;
        QTest::addRow("the same value in a new picture") << RingValue::Red << true << true << true;
    }

    void repaintsOnlyWhenWhatItShowsChanges() {
        QFETCH(RingValue, value);
        QFETCH(bool, newPicture);
        QFETCH(bool, enabled);
        QFETCH(bool, repainted);
        const QPixmap red = Filled(Qt::red);
        cell_->Show(RingValue::Red, red);
        neighbour_->Show(RingValue::Grey, Filled(Qt::gray));
        PaintCounter paints({cell_, neighbour_});
        QTRY_VERIFY_WITH_TIMEOUT(paints.Of(neighbour_) > 0,
                                 kStateTimeoutMs);  // the first pictures are on the screen
        paints.Reset();

        cell_->Show(value, newPicture ? Filled(Qt::red) : red);
        cell_->setEnabled(enabled);
        // The neighbour's new picture is painted in the same pass as anything the cell asked.
        neighbour_->Show(RingValue::Green, Filled(Qt::green));
        QTRY_VERIFY_WITH_TIMEOUT(paints.Of(neighbour_) > 0, kStateTimeoutMs);

        QCOMPARE(cell_->Value(), std::optional(value));
        QCOMPARE(paints.Of(cell_) > 0, repainted);
    }

private:
    // Counts the paint events of each widget it watches.
    class PaintCounter final : public QObject {
    public:
        explicit PaintCounter(const QList<QWidget *> &widgets) {
            for (QWidget *widget : widgets) widget->installEventFilter(this);
        }
        bool eventFilter(QObject *watched, QEvent *event) override {
            if (event->type() == QEvent::Paint) ++paints_[watched];
            return false;
        }
        int Of(QObject *widget) const { return paints_.value(widget); }
        void Reset() { paints_.clear(); }

    private:
        QHash<QObject *, int> paints_;
    };

    static QPixmap Filled(Qt::GlobalColor colour) {
        QPixmap picture(52, 52);
        picture.fill(colour);
        return picture;
    }

    void Play(const MouseStep &step) {
        QWindow *window = window_->windowHandle();
        switch (step.action) {
            case MouseStep::Press:
                QTest::mousePress(window, step.button, {}, step.at);
                break;
            case MouseStep::Release:
                QTest::mouseRelease(window, step.button, {}, step.at);
                break;
            case MouseStep::Click:
                QTest::mouseClick(window, step.button, {}, step.at);
                break;
            case MouseStep::DoubleClick:
                QTest::mouseDClick(window, step.button, {}, step.at);
                break;
            case MouseStep::Wheel: {
                // To the widget under the pointer, as the window hands on a wheel turn.
                QWidget *under = window_->childAt(step.at);
                QWheelEvent wheel(under->mapFrom(window_.get(), QPointF(step.at)),
                                  window_->mapToGlobal(QPointF(step.at)), {}, {0, 120},
                                  Qt::NoButton, {}, Qt::NoScrollPhase, false);
                QApplication::sendEvent(under, &wheel);
                break;
            }
            case MouseStep::EnableCell:
                cell_->setEnabled(true);
                break;
            case MouseStep::DisableCell:
                cell_->setEnabled(false);
                break;
        }
    }

    std::unique_ptr<QWidget> window_;
    RingCell *cell_ = nullptr;
    RingCell *neighbour_ = nullptr;
};

HOOPWEND_QT_TEST(RingCellTest);

// What assistive technology is told when cells are enabled or disabled. Qt tells it only while
// it is active: on the X11 platform, once Qt's AT-SPI bridge has found the accessibility bus,
// which a session starts on demand. QT_LINUX_ACCESSIBILITY_ALWAYS_ON has the bridge start
// without a screen reader asking.
class RingCellAccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        const QDBusReply<void> started =
            QDBusConnection::sessionBus().interface()->startService(QStringLiteral("org.a11y.Bus"));
        QVERIFY2(started.isValid(), qPrintable(started.error().message()));
        QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), kStateTimeoutMs);
    }

    void init() {
        window_ = ShowTwoCells(cell_, neighbour_);
        QVERIFY(QTest::qWaitForWindowExposed(window_.get(), kStateTimeoutMs));
    }

    void cleanup() { window_.reset(); }

    // Each cell whose enabled state changes, and only such a cell, tells assistive technology
    // that its disabled state has changed, and nothing else, as a plain widget does: a cell
    // disabled or enabled itself, or through its window, but not one that stays disabled while
    // its window is enabled or disabled. Qt 6.11 tells it once more of the widget whose
    // setEnabled was called; of the cells that change with their window, only the cell does.
    void eachCellWhoseEnabledStateChangesTellsAssistiveTechnology_data() {
        QTest::addColumn<EnabledSteps>("before");
        QTest::addColumn<EnabledStep>("step");
        QTest::addColumn<bool>("cellChanges");
        QTest::addColumn<bool>("neighbourChanges");
        using E = EnabledStep;
        QTest::addRow("the cell disabled") << EnabledSteps{} << E::DisableCell << true << false;
        QTest::addRow("the cell enabled again")
            << EnabledSteps{E::DisableCell} << E::EnableCell << true << false;
        QTest::addRow("the cell enabled as it is")
            << EnabledSteps{} << E::EnableCell << false << false;
        QTest::addRow("the window disabled") << EnabledSteps{} << E::DisableWindow << true << true;
        QTest::addRow("the window enabled again")
            << EnabledSteps{E::DisableWindow} << E::EnableWindow << true << true;
        QTest::addRow("the window disabled, the cell disabled already")
            << EnabledSteps{E::DisableCell} << E::DisableWindow << false << true;
        QTest::addRow("the window enabled again, the cell disabled still")
            << EnabledSteps{E::DisableCell, E::DisableWindow} << E::EnableWindow << false << true;
    }

    void eachCellWhoseEnabledStateChangesTellsAssistiveTechnology() {
        QFETCH(EnabledSteps, before);
        QFETCH(EnabledStep, step);
        QFETCH(bool, cellChanges);
        QFETCH(bool, neighbourChanges);
        for (EnabledStep earlier : before) Take(earlier);
        const StateChangeRecorder recorder;

        Take(step);

        const QList<bool> cell_told = recorder.Of(cell_), neighbour_told = recorder.Of(neighbour_);
        QCOMPARE(!cell_told.isEmpty(), cellChanges);
        QCOMPARE(!neighbour_told.isEmpty(), neighbourChanges);
        QVERIFY(!cell_told.contains(false) && !neighbour_told.contains(false));
    }

private:
    void Take(EnabledStep step) {
        switch (step) {
            case EnabledStep::DisableCell:
                cell_->setEnabled(false);
                break;
            case EnabledStep::EnableCell:
                cell_->setEnabled(true);
                break;
            case EnabledStep::DisableWindow:
                window_->setEnabled(false);
                break;
            case EnabledStep::EnableWindow:
                window_->setEnabled(true);
                break;
        }
    }

    std::unique_ptr<QWidget> window_;
    RingCell *cell_ = nullptr;
    RingCell *neighbour_ = nullptr;
};

HOOPWEND_QT_TEST(RingCellAccessibilityTest);
#include "ring_cell_test.moc"
