// SPDX-License-Identifier: MIT
// An event storm on the real window: tens of thousands of random clicks, key presses and
// timer ticks, many of them delivered while a wipe or a scramble is pumping events, so that
// handlers nest several deep. Now and then a flood queues hundreds of clicks at once, as an
// auto-clicker does. Whenever control is back at the top level, the window must show one of
// the game's states. Run with HOOPWEND_STORM_SEED=N to repeat one storm.
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>

#include <algorithm>
#include <chrono>
#include <deque>
#include <optional>
#include <random>
#include <vector>

#include "failing_program_end.h"
#include "fake_clock.h"
#include "form1.h"
#include "qt_test_classes.h"
#include "resting_states.h"
#include "ring_cell.h"
#include "scripted_random_source.h"

namespace {

using namespace std::chrono_literals;

// The clicks that solve `board`, found by elimination modulo 3: counting blue as 0, red as 1
// and green as 2, a click adds 1 to each coloured neighbour, so the clicks x must satisfy
// colour(i) + sum of x(j) over the cells j that i neighbours = 0 (mod 3) for every ring i.
std::vector<CellIndex> SolvingClicks(const Board &board) {
    constexpr int n = kCellCount;
    std::array<std::array<int, n + 1>, n> rows{};  // one equation per cell, right side last
    for (CellIndex i = 0; i < n; ++i) {
        if (board.At(i) == RingValue::Grey) continue;
        rows[i][n] = (3 - (static_cast<int>(board.At(i)) - 1)) % 3;
    }
    for (CellIndex j = 0; j < n; ++j) {
        if (board.At(j) == RingValue::Grey) continue;  // a click on a hole changes nothing
        for (CellIndex i : NeighbourList(j)) {
            if (board.At(i) != RingValue::Grey) rows[i][j] = 1;
        }
    }
    std::array<int, n> pivot_row_of{};
    pivot_row_of.fill(-1);
    int rank = 0;
    for (int column = 0; column < n && rank < n; ++column) {
        int pivot = rank;
        while (pivot < n && rows[pivot][column] == 0) ++pivot;
        if (pivot == n) continue;
        std::swap(rows[rank], rows[pivot]);
        const int inverse = rows[rank][column];  // 1 and 2 are their own inverses mod 3
        for (int &a : rows[rank]) a = a * inverse % 3;
        // Through plain pointers: this is most of a storm's own work, and the sanitizer build
        // compiles tests unoptimised, where each array index would be a call.
        const int *pivot_equation = rows[rank].data();
        for (int r = 0; r < n; ++r) {
            int *equation = rows[r].data();
            if (r == rank || equation[column] == 0) continue;
            const int factor = equation[column];
            for (int c = 0; c <= n; ++c)
                equation[c] = ((equation[c] - factor * pivot_equation[c]) % 3 + 3) % 3;
        }
        pivot_row_of[column] = rank++;
    }
    std::vector<CellIndex> clicks;
    for (CellIndex j = 0; j < n; ++j) {
        if (pivot_row_of[j] < 0) continue;
        for (int k = 0; k < rows[pivot_row_of[j]][n]; ++k) clicks.push_back(j);
    }
    return clicks;
}

// The window's controls, looked up by name once: a storm checks them tens of thousands of
// times.
struct Form1Controls {
    explicit Form1Controls(const Form1 &form)
        : seconds(form.findChild<QLabel *>("lblSeconds")),
          level(form.findChild<QLabel *>("lblLevel")),
          game_record(form.findChild<QLabel *>("lblGameRecord")),
          next_level(form.findChild<QPushButton *>("cmdNextLevel")),
          new_game(form.findChild<QPushButton *>("cmdNewGame")),
          timer(form.findChild<QTimer *>("Timer1")) {
        for (int i = 0; i < kCellCount; ++i) {
            cells[static_cast<std::size_t>(i)] =
                form.findChild<RingCell *>(QStringLiteral("imgRing%1").arg(i));
        }
    }

    QLabel *seconds;
    QLabel *level;
    QLabel *game_record;
    QPushButton *next_level;
    QPushButton *new_game;
    QTimer *timer;
    std::array<RingCell *, kCellCount> cells{};
};

// User actions, queued by the storm and each handled by a pump: at the top level or inside a
// wipe or a scramble. Which pump takes which action is the storm's own rule, the same on every
// Qt version, since Qt's is not: a nested pump of Qt 6.11 delivers every event posted before
// it, one of Qt 6.4 or 6.8 only those posted since the pump outside it began. So the actions
// wait in the storm's own queue, and Qt's carries wake-ups, each posted by an action just
// before it acts, so that its own first pump delivers it on every version:
//  - an action that queues follow-ups, and each of a solver's clicks but the last, wakes the
//    queue once: its first pump takes the oldest action, one level deeper;
//  - a wake-up takes an action only in the action that posted it, not in those around it
//    after that action has returned without pumping; at the top level the storm's loop wakes
//    the queue itself, once each time round. A flood's clicks, queued there at once with no
//    follow-ups, are so taken one at a time, and nest less than window input does, which the
//    window bounds itself.
class StormDriver final : public QObject {
public:
    static inline const QEvent::Type kWake = static_cast<QEvent::Type>(QEvent::registerEventType());

    StormDriver(Form1 &form, const Form1Controls &controls, std::uint64_t seed, int budget)
        : form_(form), controls_(controls), rng_(seed), budget_(budget) {}

    // Queues a random action, or a click on the given cell; a solver's clicks are chained.
    void Post(CellIndex cell = -1, bool chained = false) {
        if (budget_ == 0) return;
        --budget_;
        queue_.push_back({cell, true, chained});
    }

    // A flood: `count` clicks on one coloured cell queued at once, with no follow-ups, as an
    // auto-clicker sends them.
    void Flood(int count) {
        const Board &board = form_.Controller().Cells();
        CellIndex cell = Pick(kCellCount);
        while (board.At(cell) == RingValue::Grey) cell = (cell + 1) % kCellCount;
        for (int i = 0; i < count && budget_ > 0; ++i) {
            --budget_;
            queue_.push_back({cell, false, false});
        }
    }

    // At the top level, once each time round: the next pump takes the oldest action.
    void WakeAtTopLevel() {
        if (!queue_.empty()) Wake(kTopLevel);
    }

    bool Done() const { return budget_ == 0 && queue_.empty(); }
    int pending() const { return static_cast<int>(queue_.size()); }
    int max_depth = 0;

protected:
    struct Action {
        CellIndex cell;  // -1 for a random action
        bool follow_ups;
        bool chained;
    };

    // Lets one pump take the oldest action: a pump of the action numbered `owner`, or one at
    // the top level.
    struct WakeUp final : QEvent {
        explicit WakeUp(std::uint64_t owner) : QEvent(kWake), owner(owner) {}
        std::uint64_t owner;
    };

    bool event(QEvent *event) override {
        if (event->type() != kWake) return QObject::event(event);
        const std::uint64_t owner = static_cast<WakeUp *>(event)->owner;
        const std::uint64_t innermost = running_.empty() ? kTopLevel : running_.back();
        if (owner != innermost || queue_.empty()) return true;
        const Action action = queue_.front();
        queue_.pop_front();
        running_.push_back(++actions_);
        max_depth = std::max(max_depth, static_cast<int>(running_.size()));
        bool wake = false;
        if (action.follow_ups) {
            const int follow_ups = Pick(10) < 7 ? 0 : Pick(10) < 7 ? 1 : 2;
            for (int i = 0; i < follow_ups; ++i) Post();
            wake = follow_ups > 0 && !queue_.empty();
        }
        wake |= action.chained && !queue_.empty() && queue_.front().chained;
        if (wake) Wake(running_.back());
        if (action.cell >= 0) {
            Click(controls_.cells[static_cast<std::size_t>(action.cell)]);
        } else {
            Act();
        }
        running_.pop_back();
        return true;
    }

private:
    static constexpr std::uint64_t kTopLevel = 0;

    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    void Wake(std::uint64_t owner) { QCoreApplication::postEvent(this, new WakeUp(owner)); }

    // A click by the mouse: a disabled widget swallows it, as in the window.
    static void Click(QWidget *widget) {
        const QPointF at = QRectF(widget->rect()).center();
        const QPointF global = widget->mapToGlobal(at);
        QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &press);
        QCoreApplication::sendEvent(widget, &release);
    }

    void Act() {
        const int roll = Pick(100);
        if (roll < 55) {
            Click(controls_.cells[static_cast<std::size_t>(Pick(kCellCount))]);
        } else if (roll < 60) {
            // A player who sees the solution: its clicks queue up in a row and are handled
            // one inside the other's pump, so the last one wins and every click around it
            // finds the board solved too.
            for (CellIndex c : SolvingClicks(form_.Controller().Cells())) Post(c, true);
        } else if (roll < 61) {
            Click(controls_.new_game);
        } else if (roll < 80) {
            Click(controls_.next_level);
        } else if (roll < 90) {
            // Space presses whichever button holds the window's focus, if it is enabled.
            if (QWidget *focus = form_.focusWidget()) {
                QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
                QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, " ");
                QCoreApplication::sendEvent(focus, &press);
                QCoreApplication::sendEvent(focus, &release);
            }
        } else if (controls_.timer->isActive()) {
            QTimerEvent tick(controls_.timer->timerId());  // a stopped timer delivers no tick
            QCoreApplication::sendEvent(controls_.timer, &tick);
        }
    }

    Form1 &form_;
    const Form1Controls &controls_;
    std::mt19937_64 rng_;
    int budget_;
    std::deque<Action> queue_;            // the actions not yet taken, oldest first
    std::vector<std::uint64_t> running_;  // the numbers of the actions under way, innermost last
    std::uint64_t actions_ = kTopLevel;   // the number of the last action taken
};

// What the window must show whenever no handler is running: one of the game's states, in
// step with the controller. Empty when it all holds.
QString BrokenPromise(const Form1 &form, const Form1Controls &controls, bool level_laid) {
    const GameController &game = form.Controller();
    if (controls.seconds->text() != QStringLiteral("Seconds: %1").arg(game.Seconds())) {
        return "seconds label " + controls.seconds->text();
    }
    if (controls.level->text() != QStringLiteral("Level: %1").arg(game.Level())) {
        return "level label " + controls.level->text();
    }
    if (!controls.game_record->text().startsWith("Game Record:")) return "record label";
    const ColourTally tally = game.Cells().CountColours();
    if (level_laid && tally[0] != 6) return QStringLiteral("%1 holes").arg(tally[0]);

    int enabled = 0;
    bool all_grey = true;
    for (CellIndex i = 0; i < kCellCount; ++i) {
        const RingCell *cell = controls.cells[static_cast<std::size_t>(i)];
        enabled += cell->isEnabled();
        const std::optional<RingValue> shown = cell->Value();
        const bool grey = shown == RingValue::Grey;
        all_grey &= grey;
        if (!grey && shown != game.Cells().At(i)) {
            return QStringLiteral("cell %1 shows another ring than it holds").arg(i);
        }
    }
    const bool next = controls.next_level->isEnabled();
    const bool new_game = controls.new_game->isEnabled();
    const bool timer = controls.timer->isActive();
    const RestingControls shown{
        .start_level_enabled = next, .new_game_enabled = new_game, .timer_running = timer};
    const bool playing = shown == kPlaying && enabled == kCellCount;
    // The cells are still enabled after a level won, or a New Game clicked, inside the level's
    // own scramble.
    const bool between_levels =
        shown == kBetweenLevels && ((enabled == 0 && all_grey) || enabled == kCellCount);
    if (!playing && !between_levels) {
        return QStringLiteral("controls next %1, new game %2, timer %3, %4 cells enabled")
            .arg(next)
            .arg(new_game)
            .arg(timer)
            .arg(enabled);
    }
    const QString caption = controls.next_level->text();
    if (between_levels && caption != QStringLiteral("Start Level %1").arg(game.Level() + 1)) {
        return "caption " + caption;
    }
    return {};
}

}  // namespace

class Form1StormTest : public QObject {
    Q_OBJECT

private slots:
    void topLevelStateHoldsThroughAStorm_data() {
        QTest::addColumn<quint64>("seed");
        bool ok = false;
        const quint64 chosen = qEnvironmentVariable("HOOPWEND_STORM_SEED").toULongLong(&ok);
        if (ok) {
            QTest::addRow("seed %llu", chosen) << chosen;
            return;
        }
        for (quint64 seed : {1u, 2u, 3u}) QTest::addRow("seed %llu", seed) << seed;
    }

    void topLevelStateHoldsThroughAStorm() {
        QFETCH(quint64, seed);
        constexpr int kChecksBetweenFloods = 2000;
        constexpr int kFloodSize = 400;
        // Every read of the clock moves it on 5 ms: a wipe's pause pumps once, in no real time.
        FakeClock clock;
        clock.step_per_read = 5ms;
        ScriptedRandomSource random;
        random.ThenSeeded(seed);
        Form1 form(random, clock, FailTheTestOnProgramEnd);
        form.Form_Load();

        const Form1Controls controls(form);
        StormDriver storm(form, controls, seed, 60000);
        bool level_laid = false;
        std::int64_t highest_level = 0;
        int checks = 0;
        int floods = 0;
        int since_flood = 0;
        while (!storm.Done()) {
            if (storm.pending() == 0) {
                // A flood needs a level in play, or its clicks all meet disabled cells.
                if (++since_flood >= kChecksBetweenFloods && form.Controller().Level() > 0 &&
                    controls.cells[0]->isEnabled()) {
                    storm.Flood(kFloodSize);
                    ++floods;
                    since_flood = 0;
                } else {
                    storm.Post();
                }
            }
            storm.WakeAtTopLevel();
            QCoreApplication::processEvents();
            level_laid |= form.Controller().Level() > 0;
            highest_level = std::max(highest_level, form.Controller().Level());
            const QString broken = BrokenPromise(form, controls, level_laid);
            QVERIFY2(broken.isEmpty(),
                     qPrintable(QStringLiteral("HOOPWEND_STORM_SEED=%1, check %2: %3")
                                    .arg(seed)
                                    .arg(checks)
                                    .arg(broken)));
            ++checks;
        }
        qInfo(
            "seed %llu: %d top-level checks, %d floods, handlers nested %d deep, up to level "
            "%lld",
            seed, checks, floods, storm.max_depth, static_cast<long long>(highest_level));
        QVERIFY(floods >= 3);
        QVERIFY(storm.max_depth >= 3);
        QVERIFY(highest_level >= kFirstBalancedLevel);
    }
};

HOOPWEND_QT_TEST(Form1StormTest);
#include "form1_storm_test.moc"
