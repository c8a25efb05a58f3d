// SPDX-License-Identifier: MIT
// The window's pump on its own: queued clicks nest one inside the other up to the limit and
// are held there, then played in the order they came, none lost; a close request, timer ticks
// and painting are not held.
#include <QCloseEvent>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <memory>
#include <numeric>
#include <vector>

#include "event_pump.h"
#include "qt_test_classes.h"
#include "state_timeout.h"

namespace {

constexpr int kLimit = 4;  // nested pumps before input is held back

// A window whose every click pumps, as a move does: its handler repaints and pumps, so the
// next queued click runs inside it. A click is a press at x = its number. Qt's posted events
// stand in for the window system's queue; a pump takes them up only once something new has
// been posted, which is why each handler posts an empty event of its own.
class PumpingWindow final : public QWidget {
public:
    PumpingWindow() : pump_(*this, kLimit) { setFixedSize(400, 40); }

    // Queues clicks numbered from `first`, as the window system queues them.
    void QueueClicks(int first, int count) {
        for (int i = first; i < first + count; ++i) {
            QCoreApplication::postEvent(windowHandle(), Press(i).release());
            QCoreApplication::postEvent(windowHandle(), Release(i).release());
        }
    }

    // Delivers clicks numbered from `first` at once, as the window system's loop around the
    // running handler does with clicks that come while it runs.
    void DeliverClicks(int first, int count) {
        for (int i = first; i < first + count; ++i) {
            QCoreApplication::sendEvent(windowHandle(), Press(i).get());
            QCoreApplication::sendEvent(windowHandle(), Release(i).get());
        }
    }

    std::vector<int> played;
    int deepest = 0;                      // handlers running one inside the other, at most
    int played_at_close = -1;             // clicks played when the close request came
    int arrive_after = -1;                // clicks played when more come
    int arrivals = 0;                     // how many more come then
    bool arrive_on_return = false;        // they come as that click's handler returns from its pump
    bool wait_for_tick_at_limit = false;  // the handler at the limit waits as a wipe's pause does
    bool ticked_and_painted_at_limit = false;

protected:
    void mousePressEvent(QMouseEvent *event) override {
        played.push_back(event->position().toPoint().x());
        deepest = std::max(deepest, ++depth_);
        const bool more_come = static_cast<int>(played.size()) == arrive_after;
        if (more_come && !arrive_on_return) QueueClicks(arrive_after + 1000, arrivals);
        update();
        QCoreApplication::postEvent(this, new QEvent(QEvent::None));
        if (wait_for_tick_at_limit && depth_ == kLimit + 1) WaitForTickAndPaint();
        pump_.Pump();
        if (more_come && arrive_on_return) DeliverClicks(arrive_after + 1000, arrivals);
        --depth_;
    }

    void paintEvent(QPaintEvent *) override { ++paints_; }

    void closeEvent(QCloseEvent *event) override {
        event->ignore();
        played_at_close = static_cast<int>(played.size());
    }

private:
    std::unique_ptr<QMouseEvent> Press(int i) const {
        const QPointF at(i, 20);
        return std::make_unique<QMouseEvent>(QEvent::MouseButtonPress, at, at, mapToGlobal(at),
                                             Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    }

    std::unique_ptr<QMouseEvent> Release(int i) const {
        const QPointF at(i, 20);
        return std::make_unique<QMouseEvent>(QEvent::MouseButtonRelease, at, at, mapToGlobal(at),
                                             Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    }

    void WaitForTickAndPaint() {
        bool ticked = false;
        QTimer::singleShot(0, this, [&ticked] { ticked = true; });
        const int paints = paints_;
        for (int i = 0; i < 100000 && !(ticked && paints_ > paints); ++i) pump_.Pump();
        ticked_and_painted_at_limit = ticked && paints_ > paints;
    }

    EventPump pump_;
    int depth_ = 0;
    int paints_ = 0;
};

std::vector<int> Numbers(int first, int count) {
    std::vector<int> numbers(static_cast<std::size_t>(count));
    std::iota(numbers.begin(), numbers.end(), first);
    return numbers;
}

}  // namespace

class EventPumpTest : public QObject {
    Q_OBJECT

private slots:
    // Below the limit each queued click nests inside the one before, exactly as deep as there
    // are clicks; past it the clicks are held and played above it. More clicks coming while
    // the first are played, held or not, come after them all.
    void queuedClicksArePlayedInOrderAndNestUpToTheLimit_data() {
        QTest::addColumn<int>("clicks");
        QTest::addColumn<int>("arrive_after");
        QTest::addColumn<int>("arrivals");
        QTest::addColumn<bool>("arrive_on_return");
        QTest::addRow("one") << 1 << -1 << 0 << false;
        QTest::addRow("as deep as the limit allows") << kLimit + 1 << -1 << 0 << false;
        QTest::addRow("one past it") << kLimit + 2 << -1 << 0 << false;
        QTest::addRow("a flood") << 300 << -1 << 0 << false;
        QTest::addRow("more coming below the limit") << 100 << 2 << 50 << false;
        QTest::addRow("more coming while clicks are held") << 100 << 20 << 50 << false;
        QTest::addRow("more coming as the last is played") << 100 << 100 << 50 << false;
        // The loop below the limit takes them before its pump plays what was held at the limit.
        QTest::addRow("more coming as the limit's pump returns") << 100 << kLimit + 1 << 50 << true;
    }

    void queuedClicksArePlayedInOrderAndNestUpToTheLimit() {
        QFETCH(int, clicks);
        QFETCH(int, arrive_after);
        QFETCH(int, arrivals);
        QFETCH(bool, arrive_on_return);
        PumpingWindow window;
        window.arrive_after = arrive_after;
        window.arrivals = arrivals;
        window.arrive_on_return = arrive_on_return;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, kStateTimeoutMs));

        window.QueueClicks(0, clicks);
        QTRY_COMPARE_WITH_TIMEOUT(static_cast<int>(window.played.size()), clicks + arrivals,
                                  kStateTimeoutMs);

        std::vector<int> expected = Numbers(0, clicks);
        if (arrivals > 0) {
            const std::vector<int> more = Numbers(arrive_after + 1000, arrivals);
            expected.insert(expected.end(), more.begin(), more.end());
        }
        QCOMPARE(window.played, expected);
        QCOMPARE(window.deepest, std::min(clicks + arrivals, kLimit + 1));
    }

    // Once a flood past the limit has been played and every pump has returned, nothing holds
    // input any more: a click that comes then reaches its handler from the plain event loop,
    // not nested in any pump, as the first click of all did.
    void inputAfterAFloodReachesItsHandlerFromThePlainLoop_data() {
        QTest::addColumn<int>("clicks");
        QTest::addRow("one past the limit") << kLimit + 2;
        QTest::addRow("a flood") << 300;
    }

    void inputAfterAFloodReachesItsHandlerFromThePlainLoop() {
        QFETCH(int, clicks);
        PumpingWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, kStateTimeoutMs));
        window.QueueClicks(0, clicks);
        QTRY_COMPARE_WITH_TIMEOUT(static_cast<int>(window.played.size()), clicks, kStateTimeoutMs);
        QCOMPARE(window.deepest, kLimit + 1);  // the limit was reached

        window.deepest = 0;
        window.QueueClicks(clicks, 1);
        QTRY_COMPARE_WITH_TIMEOUT(static_cast<int>(window.played.size()), clicks + 1,
                                  kStateTimeoutMs);
        QCOMPARE(window.played, Numbers(0, clicks + 1));
        QCOMPARE(window.deepest, 1);
    }

    // A close request queued behind held clicks reaches the window as soon as it comes, before
    // them; the clicks before and after it are still played, in order.
    void aCloseRequestIsNotHeldBehindClicks() {
        PumpingWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, kStateTimeoutMs));

        window.QueueClicks(0, 100);
        QCoreApplication::postEvent(window.windowHandle(), new QCloseEvent);
        window.QueueClicks(100, 100);
        QTRY_COMPARE_WITH_TIMEOUT(static_cast<int>(window.played.size()), 200, kStateTimeoutMs);

        QVERIFY2(
            window.played_at_close >= 0 && window.played_at_close <= kLimit + 1,
            qPrintable(
                QStringLiteral("%1 clicks played before the close").arg(window.played_at_close)));
        QCOMPARE(window.played, Numbers(0, 200));
    }

    // While the handler at the limit waits, as a wipe's pause does, a timer tick and a repaint
    // get through though clicks are queued.
    void timerTicksAndPaintingGetThroughAtTheLimit() {
        PumpingWindow window;
        window.wait_for_tick_at_limit = true;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, kStateTimeoutMs));

        window.QueueClicks(0, 20);
        QTRY_COMPARE_WITH_TIMEOUT(static_cast<int>(window.played.size()), 20, kStateTimeoutMs);

        QVERIFY(window.ticked_and_painted_at_limit);
        QCOMPARE(window.played, Numbers(0, 20));
    }
};

HOOPWEND_QT_TEST(EventPumpTest);
#include "event_pump_test.moc"
