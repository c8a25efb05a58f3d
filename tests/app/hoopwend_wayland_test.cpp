// SPDX-License-Identifier: MIT
// The built program in a native window of a headless Wayland session (sway): it chooses
// Wayland by itself, names its desktop entry, wipes and lays its board, is played and won with
// the pointer, presses its focused button on Enter, stays sharp at ratio 2 however it gets
// there, keeps its focus mark and its place through a scale change under it, and ends with
// status 0 when the compositor closes it. swaymsg places the pointer, presses its buttons, sets
// the outputs and moves and closes the window; grim takes pictures.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include "game_window.h"
#include "qt_test_classes.h"

namespace {

constexpr char kAppId[] = "io.github.hoopwend.hoopwend";
constexpr char kFirstOutput[] = "HEADLESS-1";
constexpr char kSecondOutput[] = "HEADLESS-2";  // made by the test, right of the first
constexpr int kReturnKey = 28;                  // Linux input codes
constexpr int kKeypadEnterKey = 96;
// The buttons, in the client area's device-independent pixels.
constexpr QRect kNewGameButton{352, 48, 89, 25};
constexpr QRect kNextLevelButton{352, 80, 89, 25};

QByteArray Run(const QString &program, const QStringList &arguments) {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(5000);
    return process.readAllStandardOutput();
}

QByteArray Sway(const QString &command) { return Run(QStringLiteral("swaymsg"), {command}); }

QJsonValue SwayTree(const char *type) {
    return QJsonDocument::fromJson(Run(QStringLiteral("swaymsg"), {"-r", "-t", type})).object();
}

QJsonArray SwayList(const char *type) {
    return QJsonDocument::fromJson(Run(QStringLiteral("swaymsg"), {"-r", "-t", type})).array();
}

QRect RectOf(const QJsonValue &rect) {
    return {rect[QLatin1String("x")].toInt(), rect[QLatin1String("y")].toInt(),
            rect[QLatin1String("width")].toInt(), rect[QLatin1String("height")].toInt()};
}

// A window as the compositor sees it.
struct SessionWindow {
    qint64 id = 0;  // the compositor's, new for each new window
    QString app_id;
    QString output;
    QRect client;  // in the layout's logical pixels
    bool floating = false;
    bool focused = false;
};

// Finds the window of process `pid` under `node`, which lies on `output`.
std::optional<SessionWindow> FindWindow(const QJsonValue &node, qint64 pid, QString output) {
    const QString type = node[QLatin1String("type")].toString();
    if (type == QLatin1String("output")) output = node[QLatin1String("name")].toString();
    if (node[QLatin1String("pid")].toInteger() == pid) {
        const QRect frame = RectOf(node[QLatin1String("rect")]);
        const QRect inner = RectOf(node[QLatin1String("window_rect")]);
        return SessionWindow{node[QLatin1String("id")].toInteger(),
                             node[QLatin1String("app_id")].toString(),
                             output,
                             inner.translated(frame.topLeft()),
                             type == QLatin1String("floating_con"),
                             node[QLatin1String("focused")].toBool()};
    }
    for (const char *children : {"nodes", "floating_nodes"}) {
        for (const QJsonValue child : node[QLatin1String(children)].toArray()) {
            if (auto found = FindWindow(child, pid, output)) return found;
        }
    }
    return std::nullopt;
}

struct SessionOutput {
    QRect rect;  // in the layout's logical pixels
    qreal scale = 0;
};

std::optional<SessionOutput> FindOutput(const QString &name) {
    for (const QJsonValue output : SwayList("get_outputs")) {
        if (output[QLatin1String("name")].toString() == name) {
            return SessionOutput{RectOf(output[QLatin1String("rect")]),
                                 output[QLatin1String("scale")].toDouble()};
        }
    }
    return std::nullopt;
}

// Whether `button`'s frame shows `colour` in the middle of each of its edges, in a picture of
// the client area at `scale`: the outermost device pixel of each edge.
bool FrameShows(const QImage &client, QRect button, int scale, QRgb colour) {
    const QRect at(button.topLeft() * scale, button.size() * scale);
    const QPoint middle = at.center();
    for (const QPoint edge : {QPoint(middle.x(), at.top()), QPoint(middle.x(), at.bottom()),
                              QPoint(at.left(), middle.y()), QPoint(at.right(), middle.y())}) {
        if (!client.valid(edge) || client.pixel(edge) != colour) return false;
    }
    return true;
}

}  // namespace

class HoopwendWaylandTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        input_.start(QStringLiteral(VIRTUAL_INPUT_PATH), {});
        QVERIFY(input_.waitForReadyRead(5000));
        QCOMPARE(input_.readLine(), QByteArray("ready\n"));
        QVERIFY(Start());
    }

    // No platform is asked for: the game takes the session's, and the compositor knows it by
    // the component ID that names its desktop entry.
    void theWindowIsNativeFloatingAtItsSizeAndNamesItsEntry() {
        const std::optional<SessionWindow> window = Window();
        QVERIFY(window);
        QCOMPARE(window->app_id, QString::fromLatin1(kAppId));
        QCOMPARE(window->client.size(), kClientSize);
        QVERIFY(window->floating);  // its size is fixed
        QTRY_VERIFY_WITH_TIMEOUT(Window() && Window()->focused, kStateTimeoutMs);
    }

    // The wipe ends with the focus on the start-level button, whose frame then shows the focus
    // mark: a colour other than that of New Game's frame, the same in the middle of each edge.
    // It is noted for the scale change below.
    void theFirstWipeLeavesAGreyBoardAndMarksTheStartLevelButton() {
        QTRY_VERIFY_WITH_TIMEOUT(AllCellsAre(RingValue::Grey), kStateTimeoutMs);
        QImage client;
        const auto marked = [&] {
            client = ClientPicture(1);
            if (client.isNull()) return false;
            mark_ = client.pixel(kNextLevelButton.center().x(), kNextLevelButton.top());
            return mark_ != client.pixel(kNewGameButton.center().x(), kNewGameButton.top());
        };
        QTRY_VERIFY_WITH_TIMEOUT(marked(), kStateTimeoutMs);
        QVERIFY(FrameShows(client, kNextLevelButton, 1, mark_));
    }

    // Level 1 is one scramble move; two more clicks on its cell finish the cycle and win it.
    // About one level 1 in 3,000 has a move whose neighbours are all holes: it is won as it is
    // laid and wiped at once, and only level 2 can be started; New Game, available in a
    // level, then leads to another level 1.
    void levelOneIsLaidAndWonByClicks() {
        ShownBoard laid{};
        CellIndex move = -1;
        for (int tries = 0; tries < 10 && move < 0; ++tries) {
            QVERIFY(ClickUntilColoured(kNextLevel));
            QTRY_VERIFY_WITH_TIMEOUT(BoardShowsSome(RingValue::Red) || AllCellsAre(RingValue::Grey),
                                     kStateTimeoutMs);
            if (BoardShowsSome(RingValue::Red)) {
                QVERIFY(ReadBoard(laid));
                move = CellWhoseMoveReddens(laid);
                QVERIFY2(move >= 0, "the board shows no level 1");
            } else {
                QVERIFY(ClickUntilColoured(kNextLevel));
                QVERIFY(ClickUntil(kNewGame, [this] { return AllCellsAre(RingValue::Grey); }));
            }
        }
        QVERIFY(move >= 0);
        Click(CellCentre(move));
        QTRY_VERIFY_WITH_TIMEOUT(BoardShowsSome(RingValue::Green), kStateTimeoutMs);
        Click(CellCentre(move));
        QTRY_VERIFY_WITH_TIMEOUT(AllCellsAre(RingValue::Grey), kStateTimeoutMs);
    }

    // New Game's wipe ends with the focus on the start-level button, and the key presses it.
    void enterPressesTheFocusedButton_data() {
        QTest::addColumn<int>("key");
        QTest::addRow("Return") << kReturnKey;
        QTest::addRow("keypad Enter") << kKeypadEnterKey;
    }

    void enterPressesTheFocusedButton() {
        QFETCH(int, key);
        Click(kNewGame);
        // A board in colour has been wiped once it is all grey. The start-level button is
        // enabled only once the wipe has ended, which the screen does not show; a key before
        // that meets a disabled button and does nothing.
        QTRY_VERIFY_WITH_TIMEOUT(AllCellsAre(RingValue::Grey), kStateTimeoutMs);
        QElapsedTimer waited;
        waited.start();
        bool started = false;
        while (!started && waited.elapsed() < kStateTimeoutMs) {
            Press(key);
            started = QTest::qWaitFor([this] { return BoardShowsSome(RingValue::Red); }, 250);
        }
        QVERIFY2(started, "the key did not start the level");
    }

    // The output's scale changes under the window, in a level, where no control has the focus,
    // and waiting for one, where the start-level button has it.
    void theOutputScaleChangesUnderTheWindow_data() {
        QTest::addColumn<bool>("in_level");
        QTest::addRow("waiting for a level") << false;
        QTest::addRow("in a level") << true;
    }

    // The rings are rendered again for the new scale, and once more when it changes back; the
    // window keeps its size, the game its level, and the focus and its mark stay where they
    // were. The player first moves the window to the output's top-left corner, where it stays
    // whole on the output at scale 2 (the compositor leaves a floating window where it stands
    // when the output's logical size halves), and there it stays. A window that is made anew
    // (Qt 6.4 gives no other way to take the new scale) is a new window to the compositor,
    // which places it where it chooses: a Wayland client cannot place its window.
    void theOutputScaleChangesUnderTheWindow() {
        QFETCH(bool, in_level);
        if (in_level) {
            QVERIFY(ClickUntilColoured(kNextLevel));  // so that coloured pictures are compared too
        } else {
            // New Game's wipe ends with the focus, and its mark, on the start-level button.
            QVERIFY(ClickUntil(kNewGame, [this] {
                return AllCellsAre(RingValue::Grey) &&
                       FrameShows(ClientPicture(1), kNextLevelButton, 1, mark_);
            }));
        }
        const QPoint placed(40, 40);
        Sway(QStringLiteral("[pid=%1] move absolute position %2 %3")
                 .arg(game_.processId())
                 .arg(placed.x())
                 .arg(placed.y()));
        QTRY_COMPARE_WITH_TIMEOUT(Window()->client.topLeft(), placed, kStateTimeoutMs);
        const qint64 window_id = Window()->id;
        ShownBoard before{};
        QVERIFY(ReadBoard(before, 1));
        // The focused button in the level is none, and New Game stands for every control; the
        // start-level button, disabled under the pointer when it was clicked, may still be
        // drawn as under it, and so may New Game waiting for a level.
        const QRect compared = in_level ? kNewGameButton : kNextLevelButton;
        const QImage button = ClientPicture(1).copy(compared);
        QVERIFY(!button.isNull());
        // The focus mark where it belongs, and nowhere else, on the client area at `scale`.
        const auto marks_as_before = [&](int scale) {
            const QImage client = ClientPicture(scale);
            return !client.isNull() &&
                   FrameShows(client, kNextLevelButton, scale, mark_) == !in_level &&
                   !FrameShows(client, kNewGameButton, scale, mark_);
        };

        Sway(QStringLiteral("output %1 scale 2").arg(kFirstOutput));
        ShownBoard after{};
        QTRY_VERIFY_WITH_TIMEOUT(ReadBoard(after, 2), kStateTimeoutMs);
        QCOMPARE(after, before);
        QCOMPARE(Window()->client.size(), kClientSize);
        QVERIFY2(QTest::qWaitFor([&] { return marks_as_before(2); }, kStateTimeoutMs),
                 "the focus mark has moved");
        if (Window()->id == window_id) QCOMPARE(Window()->client.topLeft(), placed);

        Sway(QStringLiteral("output %1 scale 1").arg(kFirstOutput));
        QTRY_VERIFY_WITH_TIMEOUT(ReadBoard(after, 1), kStateTimeoutMs);
        QCOMPARE(after, before);
        QCOMPARE(Window()->client.size(), kClientSize);
        QVERIFY2(QTest::qWaitFor([&] { return marks_as_before(1); }, kStateTimeoutMs),
                 "the focus mark has moved");
        QTRY_COMPARE_WITH_TIMEOUT(ClientPicture(1).copy(compared), button, kStateTimeoutMs);
        if (Window()->id == window_id) QCOMPARE(Window()->client.topLeft(), placed);
    }

    void sharpAfterAMoveToAScale2Output() {
        Sway(QStringLiteral("output %1 scale 1").arg(kFirstOutput));
        Sway(QStringLiteral("create_output"));
        QTRY_VERIFY_WITH_TIMEOUT(FindOutput(QString::fromLatin1(kSecondOutput)), kStateTimeoutMs);
        const QRect first = FindOutput(QString::fromLatin1(kFirstOutput))->rect;
        Sway(QStringLiteral("output %1 resolution 1280x1024 position %2 0 scale 2")
                 .arg(kSecondOutput)
                 .arg(first.right() + 1));
        QTRY_COMPARE_WITH_TIMEOUT(FindOutput(QString::fromLatin1(kSecondOutput))->scale, 2.0,
                                  kStateTimeoutMs);
        Sway(QStringLiteral("[pid=%1] move absolute position %2 40")
                 .arg(game_.processId())
                 .arg(first.right() + 41));
        QTRY_COMPARE_WITH_TIMEOUT(WindowOutput(), QString::fromLatin1(kSecondOutput),
                                  kStateTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(BoardShowsSomeColourAt(2), kStateTimeoutMs);
        Sway(QStringLiteral("[pid=%1] move absolute position 40 40").arg(game_.processId()));
        QTRY_COMPARE_WITH_TIMEOUT(WindowOutput(), QString::fromLatin1(kFirstOutput),
                                  kStateTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(BoardShowsSomeColourAt(1), kStateTimeoutMs);
    }

    // At a fractional scale the window settles on one native window. Where the compositor offers
    // its preferred fractional scale, Qt follows it and the window's ratio is that fraction while
    // its screen's is the output's whole scale, which a window made anew would not change; Qt 6.4
    // knows no fractional scale and takes the whole one, by a window made anew once.
    void oneNativeWindowAtAFractionalScale() {
        Sway(QStringLiteral("output %1 scale 1.25").arg(kFirstOutput));
        QTRY_COMPARE_WITH_TIMEOUT(FindOutput(QString::fromLatin1(kFirstOutput))->scale, 1.25,
                                  kStateTimeoutMs);
        QVERIFY2(WindowSettles(), "the window is made anew again and again");
        QCOMPARE(game_.state(), QProcess::Running);
        // Back at scale 1, where Qt 6.4 makes the window anew once more: the next test's close
        // goes to the window that stays, not to one on its way out.
        Sway(QStringLiteral("output %1 scale 1").arg(kFirstOutput));
        QTRY_COMPARE_WITH_TIMEOUT(FindOutput(QString::fromLatin1(kFirstOutput))->scale, 1.0,
                                  kStateTimeoutMs);
        QVERIFY2(WindowSettles(), "the window is made anew again and again");
    }

    // The compositor's close, as a title bar's close box sends it.
    void closedByTheCompositorItEndsWithStatus0() { QVERIFY(CloseEndsWithStatus0()); }

    // A launch on an output of scale 2 draws its first board sharp for it.
    void sharpWhenStartedAtScale2() {
        Sway(QStringLiteral("output %1 scale 2").arg(kFirstOutput));
        QTRY_COMPARE_WITH_TIMEOUT(FindOutput(QString::fromLatin1(kFirstOutput))->scale, 2.0,
                                  kStateTimeoutMs);
        Sway(QStringLiteral("focus output %1").arg(kFirstOutput));
        QVERIFY(Start());
        QTRY_COMPARE_WITH_TIMEOUT(WindowOutput(), QString::fromLatin1(kFirstOutput),
                                  kStateTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(AllCellsAre(RingValue::Grey), kStateTimeoutMs);
        QVERIFY(ClickUntilColoured(kNextLevel));
        QVERIFY(BoardShowsSomeColourAt(2));
        QVERIFY(CloseEndsWithStatus0());
    }

    void cleanupTestCase() {
        if (game_.state() != QProcess::NotRunning) {
            game_.kill();
            game_.waitForFinished();
        }
        input_.closeWriteChannel();
        input_.waitForFinished(5000);
    }

private:
    // Starts the game as a desktop session does, without naming a platform, and waits for
    // its window.
    bool Start() {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        game_.setProcessEnvironment(environment);
        game_.setProcessChannelMode(QProcess::ForwardedErrorChannel);  // Qt's warnings show
        game_.start(QStringLiteral(HOOPWEND_PATH), {});
        return game_.waitForStarted() &&
               QTest::qWaitFor([this] { return Window().has_value(); }, kStateTimeoutMs);
    }

    // Whether the compositor comes to show the same window, by its id, a second apart.
    bool WindowSettles() const {
        return QTest::qWaitFor(
            [this] {
                const std::optional<SessionWindow> before = Window();
                QTest::qWait(1000);
                const std::optional<SessionWindow> after = Window();
                return before && after && before->id == after->id;
            },
            kStateTimeoutMs);
    }

    bool CloseEndsWithStatus0() {
        Sway(QStringLiteral("[pid=%1] kill").arg(game_.processId()));
        return game_.waitForFinished(kStateTimeoutMs) &&
               game_.exitStatus() == QProcess::NormalExit && game_.exitCode() == 0;
    }

    std::optional<SessionWindow> Window() const {
        return FindWindow(SwayTree("get_tree"), game_.processId(), {});
    }

    QString WindowOutput() const {
        const std::optional<SessionWindow> window = Window();
        return window ? window->output : QString();
    }

    void Click(QPoint at) const {
        const std::optional<SessionWindow> window = Window();
        if (!window) return;
        MovePointer(window->client.topLeft() + at);
        Sway(QStringLiteral("seat - cursor press button1"));
        Sway(QStringLiteral("seat - cursor release button1"));
    }

    static void MovePointer(QPoint to) {
        Sway(QStringLiteral("seat - cursor set %1 %2").arg(to.x()).arg(to.y()));
    }

    void Press(int key) {
        input_.write(QByteArrayLiteral("key ") + QByteArray::number(key) + '\n');
        input_.waitForReadyRead(5000);
        input_.readLine();  // "done": the compositor has taken the key
    }

    // The start-level button is enabled only once a wipe has ended, which the screen does not
    // show, so this clicks until the board shows a ring in colour.
    bool ClickUntilColoured(QPoint button) {
        return ClickUntil(button, [this] {
            ShownBoard shown{};
            return ReadBoard(shown) && std::ranges::count(shown, RingValue::Grey) < kCellCount;
        });
    }

    template <typename Done>
    bool ClickUntil(QPoint button, Done done) {
        return RepeatUntil([&] { Click(button); }, done, 250);
    }

    // Reads every cell of the window, on whichever output it stands, as one of the four
    // pictures sharp at that output's scale, or at `scale` if one is given; false if a cell
    // shows anything else.
    bool ReadBoard(ShownBoard &shown, int scale = 0) const {
        const std::optional<SessionWindow> window = Window();
        if (!window) return false;
        const std::optional<SessionOutput> output = FindOutput(window->output);
        if (!output) return false;
        if (scale == 0) scale = qRound(output->scale);
        if (output->scale != scale) return false;
        // The compositor draws the pointer into its pictures, so it goes where the window
        // shows nothing: below the buttons, right of the board.
        MovePointer(window->client.topLeft() + QPoint(400, 300));
        // As PPM: uncompressed, so neither grim nor the test spends a core on PNG's deflate.
        const QImage screen =
            QImage::fromData(Run(QStringLiteral("grim"), {"-t", "ppm", "-o", window->output, "-"}))
                .convertToFormat(QImage::Format_RGB32);
        const QPoint origin = window->client.topLeft() - output->rect.topLeft();
        return ReadBoardFrom(screen, origin, scale, RingPicturesAt(scale), shown);
    }

    // The window's client area as its output shows it, whose scale must be `scale`: null if
    // it is not, or if there is no window. The pointer stays below the buttons, where ReadBoard
    // puts it.
    QImage ClientPicture(int scale) const {
        const std::optional<SessionWindow> window = Window();
        if (!window) return {};
        const std::optional<SessionOutput> output = FindOutput(window->output);
        if (!output || output->scale != scale) return {};
        MovePointer(window->client.topLeft() + QPoint(400, 300));
        const QImage screen =
            QImage::fromData(Run(QStringLiteral("grim"), {"-t", "ppm", "-o", window->output, "-"}))
                .convertToFormat(QImage::Format_RGB32);
        return screen.copy(QRect((window->client.topLeft() - output->rect.topLeft()) * scale,
                                 kClientSize * scale));
    }

    bool BoardShowsSome(RingValue value) const {
        ShownBoard shown{};
        return ReadBoard(shown) && std::ranges::count(shown, value) > 0;
    }

    bool AllCellsAre(RingValue value) const {
        ShownBoard shown{};
        return ReadBoard(shown) && std::ranges::count(shown, value) == kCellCount;
    }

    // Every cell sharp at `scale`, and some in colour: pictures rendered for the ratio.
    bool BoardShowsSomeColourAt(int scale) const {
        ShownBoard shown{};
        return ReadBoard(shown, scale) && std::ranges::count(shown, RingValue::Grey) < kCellCount;
    }

    QProcess input_;  // the seat's pointer and keyboard
    QProcess game_;
    QRgb mark_ = 0;  // the colour of the focus mark, as the first wipe leaves it
};

HOOPWEND_QT_TEST(HoopwendWaylandTest);
#include "hoopwend_wayland_test.moc"
