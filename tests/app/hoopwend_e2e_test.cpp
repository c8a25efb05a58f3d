// SPDX-License-Identifier: MIT
// The built program in a real X window under a window manager: found by its caption, placed
// and activated, played with the mouse through xdotool, looked at through screenshots, closed
// in the middle of a wipe, and launched a second time.
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "game_window.h"
#include "process_tools.h"
#include "qt_test_classes.h"
#include "ring_pixmaps.h"
#include "ring_renderer.h"
#include "x_atom.h"

namespace {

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
    const QList<QByteArray> fields = ProcessStatFields(pid);
    return fields.isEmpty() || fields[0].isEmpty() ? 0 : fields[0][0];
}

// Whether a process has ended, asked through a descriptor of the process itself (a pidfd),
// opened while it surely runs: once the process is reaped its ID may name another one, which
// /proc would then describe.
class ProcessEnd {
public:
    // Through syscall(): this C library's <sys/pidfd.h> declares pidfd_open without C linkage.
    explicit ProcessEnd(qint64 pid)
        : pid_(pid), fd_(static_cast<int>(::syscall(SYS_pidfd_open, static_cast<pid_t>(pid), 0))) {}
    ~ProcessEnd() {
        if (fd_ >= 0) ::close(fd_);
    }
    ProcessEnd(const ProcessEnd &) = delete;
    ProcessEnd &operator=(const ProcessEnd &) = delete;

    bool Watching() const { return fd_ >= 0; }
    // A pidfd becomes readable when its process ends.
    bool Reached() const {
        pollfd ended{.fd = fd_, .events = POLLIN, .revents = 0};
        return ::poll(&ended, 1, 0) == 1;
    }
    // Whether the process has begun to end. The kernel lets go of an ending process's memory
    // first, then closes its files (its X connection among them, and the X server then removes
    // its windows), and only then makes the pidfd readable.
    bool Begun() const {
        QFile memory(QStringLiteral("/proc/%1/statm").arg(pid_));
        if (!memory.open(QIODevice::ReadOnly)) return true;  // gone already
        return memory.readAll().startsWith("0 ");
    }

private:
    qint64 pid_;
    int fd_;
};

// Sends the window a client message of a type that no toolkit knows, as any X client may: Qt
// warns of it.
void SendUnknownClientMessage(WId window, const char *type) {
    xcb_connection_t *x = xcb_connect(nullptr, nullptr);
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = static_cast<xcb_window_t>(window);
    message.type = InternAtom(x, type);
    xcb_send_event(x, 0, message.window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char *>(&message));
    std::free(xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr));  // a round trip
    xcb_disconnect(x);
}

int GreyCells(const ShownBoard &shown) {
    return static_cast<int>(std::ranges::count(shown, RingValue::Grey));
}

}  // namespace

class HoopwendE2ETest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY2(game_.Start(), "no window with the game's caption"); }

    void theWindowHasItsClientSize() {
        const QString geometry = Xdotool({"getwindowgeometry", game_.Id()});
        QVERIFY2(geometry.contains(QStringLiteral("Geometry: 447x413")), qPrintable(geometry));
    }

    // The window manager reads the window's icon from _NET_WM_ICON: for each size its width,
    // its height and its pixels, one 0xAARRGGBB number each, row by row.
    void theWindowCarriesTheRingIconAtEverySize() {
        const QString said =
            RunTool(QStringLiteral("xprop"),
                    {"-id", game_.Id(), "-f", "_NET_WM_ICON", "32c", " $0+\n", "_NET_WM_ICON"});
        QList<quint32> numbers;
        for (const auto &match : QRegularExpression(QStringLiteral("\\d+")).globalMatch(said)) {
            numbers.append(match.captured().toUInt());
        }
        QList<int> sizes;
        for (qsizetype at = 0; at + 2 <= numbers.size();) {
            const int size = static_cast<int>(numbers[at]);
            QCOMPARE(numbers[at + 1], quint32(size));
            const QImage expected = ToQImage(RenderRingIcon(size));
            at += 2;
            QVERIFY(at + size * size <= numbers.size());
            for (int y = 0; y < size; ++y) {
                for (int x = 0; x < size; ++x) QCOMPARE(numbers[at++], expected.pixel(x, y));
            }
            sizes.append(size);
        }
        QCOMPARE(sizes, (QList<int>{16, 24, 32, 48, 64}));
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
            kStateTimeoutMs);
        QTRY_COMPARE_WITH_TIMEOUT(Xdotool({"getactivewindow"}), game_.Id(), kStateTimeoutMs);
    }

    // Docks and task switchers tie a window to its desktop entry by WM_CLASS: both its parts
    // are the entry's name, which is also the entry's StartupWMClass.
    void theWindowNamesItsDesktopEntry() {
        QFile entry(QStringLiteral(HOOPWEND_DESKTOP_ENTRY));
        QVERIFY(entry.open(QIODevice::ReadOnly | QIODevice::Text));
        const QString text = QString::fromUtf8(entry.readAll());
        const QString id = QFileInfo(entry).completeBaseName();
        QVERIFY(text.split(QLatin1Char('\n')).contains(QStringLiteral("StartupWMClass=") + id));
        QCOMPARE(RunTool(QStringLiteral("xprop"), {"-id", game_.Id(), "WM_CLASS"}),
                 QStringLiteral("WM_CLASS(STRING) = \"%1\", \"%1\"").arg(id));
    }

    // A RESOURCE_NAME that the player or a launcher set is kept: it names the instance in
    // WM_CLASS, and the class is still the entry's name.
    void aResourceNameThePlayerSetNamesTheInstance() {
        GameWindow game(QStringLiteral(HOOPWEND_PATH));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("RESOURCE_NAME"), QStringLiteral("hoopwend-by-hand"));
        game.Process().setProcessEnvironment(environment);
        QVERIFY2(game.Start(), "no window with the game's caption");
        const QString id = QFileInfo(QStringLiteral(HOOPWEND_DESKTOP_ENTRY)).completeBaseName();
        QCOMPARE(RunTool(QStringLiteral("xprop"), {"-id", game.Id(), "WM_CLASS"}),
                 QStringLiteral("WM_CLASS(STRING) = \"hoopwend-by-hand\", \"%1\"").arg(id));
    }

    // Once started, the game's Qt messages go to Qt's own handler again: a warning Qt gives
    // while the game runs, here of a client message it does not know, reaches its standard
    // error then. The test's QT_FATAL_WARNINGS is not passed on, so the warning ends nothing.
    void aQtWarningWhileTheGameRunsReachesItsStandardError() {
        GameWindow game(QStringLiteral(HOOPWEND_PATH));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("QT_FATAL_WARNINGS"));
        game.Process().setProcessEnvironment(environment);
        game.Process().setProcessChannelMode(QProcess::SeparateChannels);
        QVERIFY2(game.Start(), "no window with the game's caption");  // so past its start

        constexpr char kType[] = "HOOPWEND_TEST_UNKNOWN_MESSAGE";
        SendUnknownClientMessage(game.Id().toULongLong(), kType);
        QByteArray said;
        QTRY_VERIFY2_WITH_TIMEOUT((said += game.Process().readAllStandardError()).contains(kType),
                                  said.constData(), kStateTimeoutMs);
        QVERIFY(game.Alive());
    }

    // The tests freeze the game (SIGSTOP) in a process group of its own, safe from the hangup
    // the kernel sends a stopped process whose group is orphaned (GameWindow::Freeze).
    void theGameStandsInAProcessGroupOfItsOwn() {
        const auto pid = static_cast<pid_t>(game_.Process().processId());
        QCOMPARE(::getpgid(pid), pid);
        QVERIFY(::getpgid(pid) != ::getpgrp());
    }

    void startsWaitingWithAGreyBoard() { QVERIFY(game_.AwaitWaitingForLevelOne()); }

    // The first wipe ends with the focus on the start-level button, showing the focus mark: a
    // Tab press, after which every Qt style draws the mark, changes nothing.
    void theStartLevelButtonShowsTheFocusMark() {
        const QRect button(352, 80, 89, 25);
        const QImage marked = game_.WaitingLook().copy(button);
        Xdotool({"key", "--window", game_.Id(), "Tab"});
        QTest::qWait(200);  // the Tab handled, on any machine but one too busy to show a fault
        QCOMPARE(game_.Screenshot().copy(button), marked);
    }

    // Return, as the key of a real keyboard, presses the focused start-level button; New Game
    // then leaves the game waiting for level 1 again.
    void returnPressesTheFocusedButton() {
        Xdotool({"key", "--window", game_.Id(), "Return"});
        // Seen once is enough: a level 1 won as it is laid shows its colours only for a moment.
        bool started = false;
        QTRY_VERIFY_WITH_TIMEOUT(
            started = started || game_.CellsShowing(RingValue::Grey) < kCellCount, kStateTimeoutMs);
        QVERIFY(game_.LeaveLevelOne());
    }

    void aLevelIsShownInTheFourPicturesAndCanBeWon() {
        QVERIFY(game_.WinLevelOne(first_launch_level_one_));
    }

    // The program is stopped while New Game is clicked and the close is asked for, so both
    // wait in its queue and the close arrives in the first pause of New Game's wipe, however
    // fast or slow the machine is. From then on, for as long as the program runs, its window
    // must stay and show the board wiped no further than a cell or two: never the wipe
    // running on, nor the window gone while the program goes on.
    void closingDuringAWipeEndsTheProgramAtOnce() {
        QVERIFY(game_.StartLevel());
        QProcess &process = game_.Process();
        const qint64 pid = process.processId();
        QCOMPARE(::kill(static_cast<pid_t>(pid), SIGSTOP), 0);
        QTRY_COMPARE_WITH_TIMEOUT(ProcessState(pid), 'T', kStateTimeoutMs);
        const ProcessEnd end(pid);
        QVERIFY(end.Watching());
        const QPoint origin = game_.ClientOrigin();
        ShownBoard before{};
        QVERIFY(game_.ReadBoard(ScreenAt(origin), before));
        game_.Click(kNewGame);
        AskToClose(game_.Id().toULongLong());
        QCOMPARE(::kill(static_cast<pid_t>(pid), SIGCONT), 0);

        int most_grey = GreyCells(before);
        QElapsedTimer waited;
        waited.start();
        for (;;) {
            const QImage screen = ScreenAt(origin);
            if (end.Reached()) break;  // else the screen was taken while the program ran
            QVERIFY2(waited.elapsed() < kStateTimeoutMs, "the program did not end");
            ShownBoard shown{};
            if (game_.ReadBoard(screen, shown)) {
                most_grey = std::max(most_grey, GreyCells(shown));
            } else {
                // A window gone before the end shows is right only once the program has begun
                // to end: its X connection closes after its memory has gone.
                QVERIFY2(end.Begun(), "the window went while the program ran on");
            }
        }
        QVERIFY(process.waitForFinished(kStateTimeoutMs));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);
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
        QVERIFY(game_.Start());
        QVERIFY(game_.StartLevel());
        ShownBoard second{};
        QTRY_VERIFY_WITH_TIMEOUT(game_.ReadBoard(second) && GreyCells(second) < kCellCount,
                                 kStateTimeoutMs);
        QVERIFY(second != first_launch_level_one_);

        Xdotool({"key", "alt+F4"});
        QProcess &process = game_.Process();
        QVERIFY(process.waitForFinished(kStateTimeoutMs));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);
    }

    void cleanupTestCase() {
        QProcess &process = game_.Process();
        if (process.state() != QProcess::NotRunning) {
            ::kill(static_cast<pid_t>(process.processId()), SIGCONT);
        }
    }

private:
    // The close is handled in the wipe's first pause; the wipe's first cell may turn grey
    // before it, and one more if Qt's event reader hands the close on a pause later.
    static constexpr int kCellsWipedBeforeTheClose = 2;

    // The space between the window's frame and the screen's work area on each side.
    QMargins FrameGapsToWorkArea() const {
        const QList<int> frame =
            NumbersIn(RunTool(QStringLiteral("xprop"), {"-id", game_.Id(), "_NET_FRAME_EXTENTS"}));
        const QList<int> work_area =
            NumbersIn(RunTool(QStringLiteral("xprop"), {"-root", "_NET_WORKAREA"}));
        if (frame.size() != 4 || work_area.size() < 4) return {-1, -1, -1000, -1000};
        const QPoint client = game_.ClientOrigin();
        // _NET_FRAME_EXTENTS: left, right, top, bottom; _NET_WORKAREA: x, y, width, height.
        const QRect outer(client.x() - frame[0], client.y() - frame[2],
                          kClientSize.width() + frame[0] + frame[1],
                          kClientSize.height() + frame[2] + frame[3]);
        const QRect work(work_area[0], work_area[1], work_area[2], work_area[3]);
        return {outer.left() - work.left(), outer.top() - work.top(), work.right() - outer.right(),
                work.bottom() - outer.bottom()};
    }

    // The screen where the client area stands, whether the window is still there or not.
    static QImage ScreenAt(QPoint origin) {
        return QGuiApplication::primaryScreen()
            ->grabWindow(0, origin.x(), origin.y(), kClientSize.width(), kClientSize.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }

    GameWindow game_{QStringLiteral(HOOPWEND_PATH)};
    ShownBoard first_launch_level_one_{};
};

HOOPWEND_QT_TEST(HoopwendE2ETest);
#include "hoopwend_e2e_test.moc"
