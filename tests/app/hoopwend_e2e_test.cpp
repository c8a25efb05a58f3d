// SPDX-License-Identifier: MIT
// The built program in a real X window under a window manager: found by its caption, placed
// and activated, played with the mouse through xdotool, looked at through screenshots, closed
// in the middle of a wipe, and launched a second time.
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPixmap>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>

#include <signal.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "board.h"
#include "ring_pixmaps.h"
#include "ring_renderer.h"

namespace {

QString Run(const QString &program, const QStringList &arguments) {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(5000);
    return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
}

QString Xdotool(const QStringList &arguments) { return Run(QStringLiteral("xdotool"), arguments); }

// The whole numbers in a tool's answer, in order.
QList<int> NumbersIn(const QString &text) {
    QList<int> numbers;
    for (const auto &match : QRegularExpression(QStringLiteral("\\d+")).globalMatch(text)) {
        numbers.append(match.captured().toInt());
    }
    return numbers;
}

// The state of a process as /proc tells it: 'T' while stopped, 'Z' once it has ended and
// until it is reaped, 0 once it is gone.
char ProcessState(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return 0;
    const QByteArray line = stat.readAll();
    const qsizetype state = line.lastIndexOf(')') + 2;  // after the command's name
    return state < line.size() ? line[state] : 0;
}

bool Runs(qint64 pid) {
    const char state = ProcessState(pid);
    return state != 0 && state != 'Z' && state != 'X';
}

// Asks the window to close as a window manager does when its close box is clicked, and
// returns once the X server has put the request in the program's queue.
void AskToClose(WId window) {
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

QPoint CellCentre(CellIndex i) { return {8 + 56 * (i % 6) + 26, 48 + 56 * (i / 6) + 26}; }
constexpr QPoint kNewGame{396, 60};
constexpr QPoint kNextLevel{396, 92};
constexpr QSize kClientSize{447, 413};

using Shown = std::array<RingValue, kCellCount>;

int GreyCells(const Shown &shown) {
    return static_cast<int>(std::ranges::count(shown, RingValue::Grey));
}

}  // namespace

class HoopwendE2ETest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        for (std::size_t v = 0; v < pictures_.size(); ++v) {
            pictures_[v] = ToQImage(RenderRingPictures()[v]);
        }
        QVERIFY(Launch());
    }

    void theWindowHasItsClientSize() {
        const QString geometry = Xdotool({"getwindowgeometry", window_});
        QVERIFY2(geometry.contains(QStringLiteral("Geometry: 447x413")), qPrintable(geometry));
    }

    // This window manager gives a new window no focus of its own accord, so the window is
    // active only because the program asked for it.
    void theWholeWindowStandsCentredAndActive() {
        QMargins gaps;
        QTRY_VERIFY2_WITH_TIMEOUT(
            (gaps = FrameGapsToWorkArea(), std::abs(gaps.left() - gaps.right()) <= 1 &&
                                               std::abs(gaps.top() - gaps.bottom()) <= 1),
            qPrintable(QStringLiteral("frame to work area: left %1, right %2, top %3, bottom %4")
                           .arg(gaps.left())
                           .arg(gaps.right())
                           .arg(gaps.top())
                           .arg(gaps.bottom())),
            5000);
        QTRY_COMPARE_WITH_TIMEOUT(Xdotool({"getactivewindow"}), window_, 5000);
    }

    void startsWaitingWithAGreyBoard() {
        QTRY_VERIFY_WITH_TIMEOUT(
            BoardShows([](std::optional<RingValue> v) { return v == RingValue::Grey; }), 5000);
    }

    // Level 1 is one scramble move: its red rings are the coloured neighbours of the cell it
    // used, so two clicks on such a cell finish the cycle and win the level.
    void aLevelIsShownInTheFourPicturesAndCanBeWon() {
        QVERIFY(StartLevel());
        QTRY_VERIFY_WITH_TIMEOUT(
            BoardShows([](std::optional<RingValue> v) { return v == RingValue::Red; }), 5000);
        std::array<RingValue, kCellCount> &shown = first_launch_level_one_;
        QVERIFY(ReadBoard(shown));
        const CellIndex move = CellWhoseMoveReddens(shown);
        QVERIFY(move >= 0);
        Click(CellCentre(move));
        QTRY_VERIFY_WITH_TIMEOUT(
            BoardShows([](std::optional<RingValue> v) { return v == RingValue::Green; }), 5000);
        Click(CellCentre(move));
        QTRY_VERIFY_WITH_TIMEOUT(
            BoardShows([](std::optional<RingValue> v) { return v == RingValue::Grey; }) &&
                AllCellsAre(RingValue::Grey),
            5000);
    }

    // The program is stopped while New Game is clicked and the close is asked for, so both
    // wait in its queue and the close arrives in the first pause of New Game's wipe, however
    // fast or slow the machine is. From then on, for as long as the program runs, its window
    // must stay and show the board wiped no further than a cell or two: never the wipe
    // running on, nor the window gone while the program goes on.
    void closingDuringAWipeEndsTheProgramAtOnce() {
        QVERIFY(StartLevel());
        const qint64 pid = game_.processId();
        QCOMPARE(::kill(static_cast<pid_t>(pid), SIGSTOP), 0);
        QTRY_COMPARE_WITH_TIMEOUT(ProcessState(pid), 'T', 5000);
        const QPoint origin = ClientOrigin();
        Shown before{};
        QVERIFY(ReadBoard(ScreenAt(origin), before));
        Click(kNewGame);
        AskToClose(window_.toULongLong());
        QCOMPARE(::kill(static_cast<pid_t>(pid), SIGCONT), 0);

        int most_grey = GreyCells(before);
        QElapsedTimer waited;
        waited.start();
        for (;;) {
            const QImage screen = ScreenAt(origin);
            if (!Runs(pid)) break;  // else the screen was taken while the program ran
            Shown shown{};
            QVERIFY2(ReadBoard(screen, shown), "the window went while the program ran on");
            most_grey = std::max(most_grey, GreyCells(shown));
            QVERIFY2(waited.elapsed() < 10000, "the program did not end");
        }
        QVERIFY(game_.waitForFinished(5000));
        QCOMPARE(game_.exitStatus(), QProcess::NormalExit);
        QCOMPARE(game_.exitCode(), 0);
        QVERIFY2(most_grey <= GreyCells(before) + kCellsWipedBeforeTheClose,
                 qPrintable(QStringLiteral("%1 grey cells before the close, %2 after")
                                .arg(GreyCells(before))
                                .arg(most_grey)));
    }

    // The program seeds its levels from the time of day, so another launch lays another
    // level 1. Two launches lay the same one by chance about once in 60 million: there are
    // 1,947,792 ways to lay the six holes and about 30 cells for the one scramble move. The
    // board is read whatever it shows once laid, even the rare level the scramble solves,
    // which is then being wiped. The window manager's close shortcut ends this launch.
    void aSecondLaunchLaysAnotherLevelOne() {
        QVERIFY2(GreyCells(first_launch_level_one_) < kCellCount, "no first level 1 to compare");
        QVERIFY(Launch());
        QVERIFY(StartLevel());
        Shown second{};
        QTRY_VERIFY_WITH_TIMEOUT(ReadBoard(second) && GreyCells(second) < kCellCount, 5000);
        QVERIFY(second != first_launch_level_one_);

        Xdotool({"key", "alt+F4"});
        QVERIFY(game_.waitForFinished(5000));
        QCOMPARE(game_.exitStatus(), QProcess::NormalExit);
        QCOMPARE(game_.exitCode(), 0);
    }

    void cleanupTestCase() {
        if (game_.state() != QProcess::NotRunning) {
            ::kill(static_cast<pid_t>(game_.processId()), SIGCONT);
            game_.kill();
            game_.waitForFinished();
        }
    }

private:
    // The close is handled in the wipe's first pause; the wipe's first cell may turn grey
    // before it, and one more if Qt's event reader hands the close on a pause later.
    static constexpr int kCellsWipedBeforeTheClose = 2;

    // Starts the program and finds its window by its caption and its process.
    bool Launch() {
        window_.clear();
        game_.start(QStringLiteral(HOOPWEND_PATH), {});
        if (!game_.waitForStarted()) return false;
        const QString pid = QString::number(game_.processId());
        QElapsedTimer waited;
        waited.start();
        while (window_.isEmpty() && waited.elapsed() < 10000) {
            QTest::qWait(50);
            window_ = Xdotool(
                {"search", "--all", "--pid", pid, "--name", "^Hoopwend beta 1 \\(990909\\)$"});
        }
        return !window_.isEmpty();
    }

    // The start-level button is enabled only once a wipe has ended, which the screen does not
    // show, and a click before that meets a disabled button and does nothing. So this clicks
    // until the board shows a ring in colour: once the level has started, the button is
    // disabled again.
    bool StartLevel() {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 10000) {
            Click(kNextLevel);
            if (QTest::qWaitFor([this] { return BoardShows(IsColoured); }, 250)) return true;
        }
        return false;
    }

    static bool IsColoured(RingValue value) { return value != RingValue::Grey; }

    void Click(QPoint at) {
        Xdotool({"mousemove", "--window", window_, QString::number(at.x()), QString::number(at.y()),
                 "click", "1"});
    }

    // Where the window's client area stands on the screen.
    QPoint ClientOrigin() const {
        const QString info = Run(QStringLiteral("xwininfo"), {"-id", window_});
        const auto at = [&info](const char *label) {
            const QRegularExpressionMatch match =
                QRegularExpression(QStringLiteral("%1:\\s*(-?\\d+)").arg(QLatin1String(label)))
                    .match(info);
            return match.hasMatch() ? match.captured(1).toInt() : -1;
        };
        return {at("Absolute upper-left X"), at("Absolute upper-left Y")};
    }

    // The space between the window's frame and the screen's work area on each side.
    QMargins FrameGapsToWorkArea() const {
        const QList<int> frame =
            NumbersIn(Run(QStringLiteral("xprop"), {"-id", window_, "_NET_FRAME_EXTENTS"}));
        const QList<int> work_area =
            NumbersIn(Run(QStringLiteral("xprop"), {"-root", "_NET_WORKAREA"}));
        if (frame.size() != 4 || work_area.size() < 4) return {-1, -1, -1000, -1000};
        const QPoint client = ClientOrigin();
        // _NET_FRAME_EXTENTS: left, right, top, bottom; _NET_WORKAREA: x, y, width, height.
        const QRect outer(client.x() - frame[0], client.y() - frame[2],
                          kClientSize.width() + frame[0] + frame[1],
                          kClientSize.height() + frame[2] + frame[3]);
        const QRect work(work_area[0], work_area[1], work_area[2], work_area[3]);
        return {outer.left() - work.left(), outer.top() - work.top(), work.right() - outer.right(),
                work.bottom() - outer.bottom()};
    }

    QImage Screenshot() const {
        return QGuiApplication::primaryScreen()
            ->grabWindow(window_.toULongLong())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }

    // The screen where the client area stands, whether the window is still there or not.
    static QImage ScreenAt(QPoint origin) {
        return QGuiApplication::primaryScreen()
            ->grabWindow(0, origin.x(), origin.y(), kClientSize.width(), kClientSize.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }

    // Reads every cell as one of the four pictures; false if a cell shows anything else.
    bool ReadBoard(const QImage &screen, std::array<RingValue, kCellCount> &shown) const {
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

    bool ReadBoard(Shown &shown) const { return ReadBoard(Screenshot(), shown); }

    template <typename Predicate>
    bool BoardShows(Predicate some_cell) const {
        std::array<RingValue, kCellCount> shown{};
        if (!ReadBoard(shown)) return false;
        for (RingValue v : shown) {
            if (some_cell(v)) return true;
        }
        return false;
    }

    bool AllCellsAre(RingValue value) const {
        std::array<RingValue, kCellCount> shown{};
        if (!ReadBoard(shown)) return false;
        for (RingValue v : shown) {
            if (v != value) return false;
        }
        return true;
    }

    static CellIndex CellWhoseMoveReddens(const std::array<RingValue, kCellCount> &shown) {
        for (CellIndex c = 0; c < kCellCount; ++c) {
            if (shown[static_cast<std::size_t>(c)] == RingValue::Grey) continue;
            Board board;
            for (CellIndex i = 0; i < kCellCount; ++i) {
                const RingValue v = shown[static_cast<std::size_t>(i)];
                board.Set(i, v == RingValue::Grey ? RingValue::Grey : RingValue::Blue);
            }
            board.ApplyMove(c);
            bool same = true;
            for (CellIndex i = 0; i < kCellCount; ++i)
                same &= board.At(i) == shown[static_cast<std::size_t>(i)];
            if (same) return c;
        }
        return -1;
    }

    std::array<QImage, 4> pictures_;
    QProcess game_;
    QString window_;
    Shown first_launch_level_one_{};
};

QTEST_MAIN(HoopwendE2ETest)
#include "hoopwend_e2e_test.moc"
