// SPDX-License-Identifier: MIT
#pragma once

// The built game in a real X window, driven as a player drives it: found by its caption,
// clicked through xdotool, and read back from screenshots of its board.
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTest>

#include <array>
#include <optional>

#include <unistd.h>

#include "board.h"
#include "ring_pixmaps.h"
#include "ring_renderer.h"

using ShownBoard = std::array<RingValue, kCellCount>;

inline QString Xdotool(const QStringList &arguments, int timeout_ms = 5000) {
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), arguments);
    xdotool.waitForFinished(timeout_ms);
    return QString::fromLocal8Bit(xdotool.readAllStandardOutput()).trimmed();
}

// How long a state may take to come. Far longer than it takes on any machine, so that a loaded
// machine only makes a test slower; it stops a test that would otherwise wait forever.
constexpr int kStateTimeoutMs = 30000;

inline QPoint CellCentre(CellIndex i) { return {8 + 56 * (i % 6) + 26, 48 + 56 * (i / 6) + 26}; }
constexpr QPoint kNewGame{396, 60};
constexpr QPoint kNextLevel{396, 92};

// The board as the rule sees it, from what the window shows.
inline Board BoardOf(const ShownBoard &shown) {
    Board board;
    for (CellIndex i = 0; i < kCellCount; ++i) board.Set(i, shown[static_cast<std::size_t>(i)]);
    return board;
}

// Level 1 is one scramble move: its red rings are the coloured neighbours of the cell it used.
// Returns that cell, or -1 if no move on the freshly laid board gives what is shown.
inline CellIndex CellWhoseMoveReddens(const ShownBoard &shown) {
    for (CellIndex c = 0; c < kCellCount; ++c) {
        if (shown[static_cast<std::size_t>(c)] == RingValue::Grey) continue;
        Board board;
        for (CellIndex i = 0; i < kCellCount; ++i) {
            const RingValue v = shown[static_cast<std::size_t>(i)];
            board.Set(i, v == RingValue::Grey ? RingValue::Grey : RingValue::Blue);
        }
        board.ApplyMove(c);
        if (board == BoardOf(shown)) return c;
    }
    return -1;
}

class GameWindow {
public:
    GameWindow() {
        for (std::size_t v = 0; v < pictures_.size(); ++v) {
            pictures_[v] = ToQImage(RenderRingPictures()[v]);
        }
    }

    ~GameWindow() {
        if (game_.state() != QProcess::NotRunning) {
            game_.kill();
            game_.waitForFinished();
        }
    }

    // Starts the game and waits for its window, found by its caption and its process; false
    // if none shows up. A game started again is a new launch with a window of its own.
    bool Start() {
        id_.clear();
        waiting_ = {};
        game_.start(QStringLiteral(HOOPWEND_PATH), {});
        if (!game_.waitForStarted()) return false;
        const QString pid = QString::number(game_.processId());
        QElapsedTimer waited;
        waited.start();
        while (id_.isEmpty() && waited.elapsed() < kStateTimeoutMs) {
            QTest::qWait(50);
            id_ = Xdotool(
                {"search", "--all", "--pid", pid, "--name", "^Hoopwend beta 1 \\(990909\\)$"});
        }
        return !id_.isEmpty();
    }

    // Waits until the game waits for level 1 as it does after its first wipe, and records how
    // the window looks then. The steps after the wipe (the caption, the button enabled, the
    // focus mark) are drawn after its last cell: the window has settled once two looks 200 ms
    // apart agree.
    bool AwaitWaitingForLevelOne() {
        if (!QTest::qWaitFor([this] { return AllCellsAre(RingValue::Grey); }, kStateTimeoutMs)) {
            return false;
        }
        QImage earlier;
        return QTest::qWaitFor(
            [&] {
                earlier = Screenshot();
                QTest::qWait(200);
                return (waiting_ = Screenshot()) == earlier;
            },
            kStateTimeoutMs);
    }
    const QImage &WaitingLook() const { return waiting_; }

    // The start-level button is enabled only once a wipe has ended, which the screen does not
    // show, and a click before that meets a disabled button and does nothing. So this clicks
    // until the board shows a ring in colour: once the level has started, the button is
    // disabled again.
    bool StartLevel() const {
        return ClickUntil(kNextLevel, [this] { return ShowsAColouredRing(); });
    }

    // New Game, clicked until the window looks as it did waiting for level 1: a click in a wipe
    // meets a disabled button. Needs AwaitWaitingForLevelOne first.
    bool NewGame() const {
        return !waiting_.isNull() &&
               ClickUntil(kNewGame, [this] { return Screenshot() == waiting_; });
    }

    QProcess &Process() { return game_; }
    const QString &Id() const { return id_; }
    bool Alive() const { return game_.state() == QProcess::Running; }

    // The processor time the game has used so far, in milliseconds.
    qint64 CpuTimeMs() const {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(game_.processId()));
        if (!stat.open(QIODevice::ReadOnly)) return -1;
        // The fields after the command, which is in parentheses; user and system time are the
        // 12th and 13th of them.
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        const qint64 ticks = fields.value(11).toLongLong() + fields.value(12).toLongLong();
        return ticks * 1000 / sysconf(_SC_CLK_TCK);
    }

    // `times` clicks at `at`, `delay_ms` apart; returns once xdotool has sent them all.
    void Click(QPoint at, int times = 1, int delay_ms = 0) const {
        Xdotool({"mousemove", "--window", id_, QString::number(at.x()), QString::number(at.y()),
                 "click", "--repeat", QString::number(times), "--delay", QString::number(delay_ms),
                 "1"},
                60000);
    }

    QImage Screenshot() const {
        return QGuiApplication::primaryScreen()
            ->grabWindow(id_.toULongLong())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }

    // Starts level 1 and reads it into `laid`: the level is one scramble move, whose cell this
    // returns, or -1 if the board never shows such a level. About one level 1 in 3,000 has a
    // move whose neighbours are all holes: it changes nothing, the level is won as it is laid
    // and wiped at once, and only level 2 can be started; New Game, available in a level,
    // then leads to another level 1. Needs AwaitWaitingForLevelOne first.
    CellIndex StartLevelOne(ShownBoard &laid) const {
        for (int tries = 0; tries < 10; ++tries) {
            if (!StartLevel()) return -1;
            const bool shown = QTest::qWaitFor(
                [this] { return BoardShowsSome(RingValue::Red) || AllCellsAre(RingValue::Grey); },
                kStateTimeoutMs);
            if (!shown) return -1;
            if (BoardShowsSome(RingValue::Red))
                return ReadBoard(laid) ? CellWhoseMoveReddens(laid) : -1;
            if (!StartLevel() || !NewGame()) return -1;
        }
        return -1;
    }

    // Reads every cell of a screenshot of the window as one of the four pictures; false if a
    // cell shows anything else.
    bool ReadBoard(const QImage &screen, ShownBoard &shown) const {
        for (CellIndex i = 0; i < kCellCount; ++i) {
            const QPoint corner = CellCentre(i) - QPoint(26, 26);
            const QImage cell = screen.copy(QRect(corner, QSize(52, 52)));
            std::optional<RingValue> match;
            for (std::size_t v = 0; v < pictures_.size(); ++v) {
                if (cell == pictures_[v]) match = static_cast<RingValue>(v);
            }
            if (!match) return false;
            shown[static_cast<std::size_t>(i)] = *match;
        }
        return true;
    }

    bool ReadBoard(ShownBoard &shown) const { return ReadBoard(Screenshot(), shown); }

    bool BoardShowsSome(RingValue value) const {
        ShownBoard shown{};
        if (!ReadBoard(shown)) return false;
        for (RingValue v : shown) {
            if (v == value) return true;
        }
        return false;
    }

    bool AllCellsAre(RingValue value) const {
        ShownBoard shown{};
        if (!ReadBoard(shown)) return false;
        for (RingValue v : shown) {
            if (v != value) return false;
        }
        return true;
    }

private:
    template <typename Done>
    bool ClickUntil(QPoint at, Done done) const {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < kStateTimeoutMs) {
            Click(at);
            if (QTest::qWaitFor(done, 1000)) return true;
        }
        return false;
    }

    bool ShowsAColouredRing() const {
        ShownBoard shown{};
        if (!ReadBoard(shown)) return false;
        for (RingValue v : shown) {
            if (v != RingValue::Grey) return true;
        }
        return false;
    }

    std::array<QImage, 4> pictures_;
    QProcess game_;
    QString id_;
    QImage waiting_;  // the window waiting for level 1, once settled
};
