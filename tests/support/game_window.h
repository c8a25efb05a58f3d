// SPDX-License-Identifier: MIT
#pragma once

// The built game in a real X window, driven as a player drives it: found by its caption,
// clicked through xdotool, and read back from screenshots of its board.
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPixmap>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <utility>

#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include "board.h"
#include "process_tools.h"
#include "ring_pixmaps.h"
#include "ring_renderer.h"
#include "state_timeout.h"
#include "x_atom.h"

using ShownBoard = std::array<RingValue, kCellCount>;

inline QString Xdotool(const QStringList &arguments, int timeout_ms = 5000) {
    return RunTool(QStringLiteral("xdotool"), arguments, timeout_ms);
}

inline QPoint CellCentre(CellIndex i) { return {8 + 56 * (i % 6) + 26, 48 + 56 * (i / 6) + 26}; }
constexpr QPoint kNewGame{396, 60};
constexpr QPoint kNextLevel{396, 92};
// The window's client area in device-independent pixels, which the game keeps fixed.
constexpr QSize kClientSize{447, 413};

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

// The four ring pictures rendered for a screen of device pixel ratio `ratio`, indexed by ring
// value, as a screenshot shows them.
inline std::array<QImage, 4> RingPicturesAt(int ratio) {
    std::array<QImage, 4> pictures;
    const auto rendered = RenderRingPictures(kRingPictureSize * ratio);
    for (std::size_t v = 0; v < pictures.size(); ++v) pictures[v] = ToQImage(rendered[v]);
    return pictures;
}

// Reads every cell of a picture in which the window's client area starts at `origin` (in
// device-independent pixels) as one of `pictures`, rendered for `ratio`; false if a cell
// shows anything else.
inline bool ReadBoardFrom(const QImage &picture, QPoint origin, int ratio,
                          const std::array<QImage, 4> &pictures, ShownBoard &shown) {
    for (CellIndex i = 0; i < kCellCount; ++i) {
        const QPoint corner = (origin + CellCentre(i) - QPoint(26, 26)) * ratio;
        const QImage cell = picture.copy(QRect(corner, pictures[0].size()));
        std::optional<RingValue> match;
        for (std::size_t v = 0; v < pictures.size(); ++v) {
            if (cell == pictures[v]) match = static_cast<RingValue>(v);
        }
        if (!match) return false;
        shown[static_cast<std::size_t>(i)] = *match;
    }
    return true;
}

// Does `act` again and again until `done` holds, each try given `try_ms` to show, for a
// button enabled only once a wipe has ended, which the screen does not show; false if
// `done` never holds.
template <typename Act, typename Done>
bool RepeatUntil(Act act, Done done, int try_ms) {
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < kStateTimeoutMs) {
        act();
        if (QTest::qWaitFor(done, try_ms)) return true;
    }
    return false;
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
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = static_cast<xcb_window_t>(window);
    message.type = InternAtom(x, "WM_PROTOCOLS");
    message.data.data32[0] = InternAtom(x, "WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(x, 0, message.window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char *>(&message));
    std::free(xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr));  // a round trip
    xcb_disconnect(x);
}

class GameWindow {
public:
    // `program` is the built game.
    // What the game writes to its standard error (a Qt warning made fatal, a sanitizer's report)
    // shows in the test's, beside the failure it explains.
    explicit GameWindow(QString program)
        : program_(std::move(program)), pictures_(RingPicturesAt(1)) {
        game_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        game_.setChildProcessModifier(InGroupOfItsOwn);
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
        game_.start(program_, {});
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
        const auto grey = [this] { return CellsShowing(RingValue::Grey) == kCellCount; };
        if (!QTest::qWaitFor(grey, kStateTimeoutMs)) return false;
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
        return ClickUntil(kNextLevel, [this] {
            const int grey = CellsShowing(RingValue::Grey);
            return grey >= 0 && grey < kCellCount;
        });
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

    // Stops the game's process and lets it run on: what is sent to its window in between
    // waits in its queue.
    bool Freeze() const { return ::kill(static_cast<pid_t>(game_.processId()), SIGSTOP) == 0; }
    bool Thaw() const { return ::kill(static_cast<pid_t>(game_.processId()), SIGCONT) == 0; }

    // The processor time the game has used so far, in milliseconds.
    qint64 CpuTimeMs() const {
        // User and system time are the 12th and 13th fields after the command.
        const QList<QByteArray> fields = ProcessStatFields(game_.processId());
        if (fields.size() < 13) return -1;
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
            if (LevelOneShowsItsMove()) return ReadBoard(laid) ? CellWhoseMoveReddens(laid) : -1;
            if (!StartLevel() || !NewGame()) return -1;
        }
        return -1;
    }

    // Once level 1 has been started, waits until it shows its move in red, or until it has been
    // won as it was laid and wiped; true for the first.
    bool LevelOneShowsItsMove() const {
        bool reddened = false;
        return QTest::qWaitFor(
                   [&] {
                       reddened = CellsShowing(RingValue::Red) > 0;
                       return reddened || CellsShowing(RingValue::Grey) == kCellCount;
                   },
                   kStateTimeoutMs) &&
               reddened;
    }

    // From a level 1 just started back to waiting for level 1, as at start: New Game, once
    // level 2 is started if level 1 was won as it was laid.
    bool LeaveLevelOne() const { return (LevelOneShowsItsMove() || StartLevel()) && NewGame(); }

    // Reads every cell of a screenshot of the window as one of the four pictures; false if a
    // cell shows anything else.
    bool ReadBoard(const QImage &screen, ShownBoard &shown) const {
        return ReadBoardFrom(screen, QPoint(), 1, pictures_, shown);
    }

    bool ReadBoard(ShownBoard &shown) const { return ReadBoard(Screenshot(), shown); }

    // How many cells show `value`, or -1 if a cell shows none of the four pictures.
    int CellsShowing(RingValue value) const {
        ShownBoard shown{};
        if (!ReadBoard(shown)) return -1;
        return static_cast<int>(std::ranges::count(shown, value));
    }

    // Where the window's client area stands on the screen, and its size.
    QRect ClientRect() const {
        const QString info = RunTool(QStringLiteral("xwininfo"), {"-id", id_});
        const auto at = [&info](const char *label) {
            const QRegularExpressionMatch match =
                QRegularExpression(QStringLiteral("%1:\\s*(-?\\d+)").arg(QLatin1String(label)))
                    .match(info);
            return match.hasMatch() ? match.captured(1).toInt() : -1;
        };
        return {at("Absolute upper-left X"), at("Absolute upper-left Y"), at("Width"),
                at("Height")};
    }

    QPoint ClientOrigin() const { return ClientRect().topLeft(); }

    // Starts level 1, reads it into `laid`, and wins it with two clicks on the cell of its one
    // scramble move, which finish that move's cycle of three; false if a step does not show.
    bool WinLevelOne(ShownBoard &laid) const {
        const CellIndex move = StartLevelOne(laid);
        if (move < 0) return false;
        Click(CellCentre(move));
        const auto green = [this] { return CellsShowing(RingValue::Green) > 0; };
        if (!QTest::qWaitFor(green, kStateTimeoutMs)) return false;
        Click(CellCentre(move));
        return QTest::qWaitFor([this] { return CellsShowing(RingValue::Grey) == kCellCount; },
                               kStateTimeoutMs);
    }

private:
    // Freeze stops the game. A stopped process whose process group becomes orphaned (none of
    // its members left with a parent in another group of the session) gets SIGHUP and SIGCONT
    // from the kernel, and ends: in the group of the test, or of the benchmark, which anything
    // above them may orphan. In a group of its own, whose one tie is this process, that cannot
    // happen while this process runs; and since what is sent to this process's group no longer
    // reaches the game, the game ends with this process. Runs in the child, before the exec.
    static void InGroupOfItsOwn() {
        ::setpgid(0, 0);
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    }

    template <typename Done>
    bool ClickUntil(QPoint at, Done done) const {
        return RepeatUntil([&] { Click(at); }, done, 1000);
    }

    QString program_;
    std::array<QImage, 4> pictures_;
    QProcess game_;
    QString id_;
    QImage waiting_;  // the window waiting for level 1, once settled
};
