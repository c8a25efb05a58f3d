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

#include <xcb/xcb.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>

#include <signal.h>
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

// The coloured neighbours of `cell`, as a set of cells.
inline std::array<bool, kCellCount> ColouredAround(const ShownBoard &shown, CellIndex cell) {
    std::array<bool, kCellCount> around{};
    for (CellIndex n : NeighbourList(cell)) {
        around[static_cast<std::size_t>(n)] = shown[static_cast<std::size_t>(n)] != RingValue::Grey;
    }
    return around;
}

inline bool NoneAround(const std::array<bool, kCellCount> &around) {
    for (bool coloured : around) {
        if (coloured) return false;
    }
    return true;
}

// A coloured cell other than `other` whose coloured neighbours are some, and not those of
// `other`; -1 if there is none.
inline CellIndex CellSteppingOtherRingsThan(const ShownBoard &shown, CellIndex other) {
    const auto others = ColouredAround(shown, other);
    for (CellIndex c = 0; c < kCellCount; ++c) {
        if (c == other || shown[static_cast<std::size_t>(c)] == RingValue::Grey) continue;
        const auto around = ColouredAround(shown, c);
        if (!NoneAround(around) && around != others) return c;
    }
    return -1;
}

// Asks the window to close as a window manager does when its close box is clicked, and
// returns once the X server has put the request in the program's queue.
inline void AskToClose(WId window) {
    xcb_connection_t *x = xcb_connect(nullptr, nullptr);
    const auto atom = [x](const char *name) {
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
            x, xcb_intern_atom(x, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
        const xcb_atom_t value = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
        std::free(reply);
        return value;
    };
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = static_cast<xcb_window_t>(window);
    message.type = atom("WM_PROTOCOLS");
    message.data.data32[0] = atom("WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(x, 0, message.window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char *>(&message));
    std::free(xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr));  // a round trip
    xcb_disconnect(x);
}

class GameWindow {
public:
    // `program` is the built game.
    explicit GameWindow(QString program) : program_(std::move(program)) {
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
        game_.start(program_, {});
        if (!game_.waitForStarted()) return false;
        const QString pid = QString::number(game_.processId());
        QElapsedTimer waited;
        waited.start();
        while (id_.isEmpty() && waited.elapsed() < 10000) {
            QTest::qWait(50);
            id_ = Xdotool(
                {"search", "--all", "--pid", pid, "--name", "^Hoopwend beta 1 \\(990909\\)$"});
        }
        return !id_.isEmpty();
    }

    // The start-level button is enabled only once a wipe has ended, which the screen does not
    // show, and a click before that meets a disabled button and does nothing. So this clicks
    // until the board shows a ring in colour: once the level has started, the button is
    // disabled again.
    bool StartLevel() const {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 10000) {
            Click(kNextLevel);
            if (QTest::qWaitFor([this] { return ShowsAColouredRing(); }, 250)) return true;
        }
        return false;
    }

    QProcess &Process() { return game_; }
    const QString &Id() const { return id_; }
    bool Alive() const { return game_.state() == QProcess::Running; }

    // Stops the game's process and lets it run on: what is sent to its window in between
    // waits in its queue.
    bool Freeze() const { return ::kill(static_cast<pid_t>(game_.processId()), SIGSTOP) == 0; }
    bool Thaw() const { return ::kill(static_cast<pid_t>(game_.processId()), SIGCONT) == 0; }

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
    // returns, or -1 if the board never shows such a level.
    CellIndex StartLevelOne(ShownBoard &laid) const {
        if (!StartLevel()) return -1;
        if (!QTest::qWaitFor([this] { return BoardShowsSome(RingValue::Red); }, 5000)) return -1;
        if (!ReadBoard(laid)) return -1;
        return CellWhoseMoveReddens(laid);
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
    bool ShowsAColouredRing() const {
        ShownBoard shown{};
        if (!ReadBoard(shown)) return false;
        for (RingValue v : shown) {
            if (v != RingValue::Grey) return true;
        }
        return false;
    }

    QString program_;
    std::array<QImage, 4> pictures_;
    QProcess game_;
    QString id_;
};
