// SPDX-License-Identifier: MIT
// The built program in a native window of a desktop's Wayland compositor, each nested in an X
// server of its own (with_nested_compositor.sh): weston and mutter (GNOME's), which draw no
// frames for it, so that Qt draws the window's frame itself, and kwin (KDE's), which draws its
// Breeze frame around it. The window names its desktop entry, shows at its fixed size, stays at
// its size and place, and plays on, whatever asks to maximize it, draws its board sharp when
// mutter or kwin changes the scale of its output, and ends with status 0 from its close box.
// xdotool moves and clicks the compositor's pointer and presses its keys through the X server,
// whose pictures of the compositor's output show the window; gdbus changes mutter's output
// through its DisplayConfig service, kscreen-doctor kwin's.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QRegularExpression>
#include <QTest>

#include <cstdlib>
#include <cstring>
#include <utility>

#include "game_window.h"
#include "qt_test_classes.h"

// The window as the compositor shows it: its client area, measured by its black background,
// which runs unbroken along its second row and column to the frame (the labels start at
// x = 8, y = 8), and the picture of the frame around it, title bar and boxes included.
struct ShownWindow {
    QRect client;
    QImage frame;
};

namespace {

constexpr char kComponentId[] = "io.github.hoopwend.hoopwend";

// The frame around the client area, and in client coordinates the middles of its boxes and a
// place on its title bar clear of them.
struct Frame {
    QMargins margins;
    std::optional<QPoint> maximize_box;
    QPoint close_box;
    QPoint title;
};

// Qt's own frame (the "bradient" decoration), which a program built without Qt's private
// Wayland headers keeps: 3 pixels wide, with a title bar 30 pixels high whose 18-pixel boxes
// stand 5 apart, the last 8 from the frame's right edge: close, maximize, minimise.
const Frame kQtFrame{{3, 30, 3, 3}, QPoint(410, -15), {433, -15}, {150, -15}};
// The program's own frame (own_frame.h), of the same sizes, with a close and a minimise box.
const Frame kOwnFrame{{3, 30, 3, 3}, std::nullopt, {433, -15}, {150, -15}};
// Where the next box would stand, left of the minimise box, in client coordinates: Qt's frame
// has its minimise box there.
const QRect kPlaceOfAThirdBox(QPoint(378, -24), QSize(18, 18));
const QRect kCloseBoxPlace(QPoint(424, -24), QSize(18, 18));
// kwin's Breeze frame: a title bar 37 pixels high in the tests' fonts, and no border; of its
// boxes, close and minimize, right to left, as Breeze offers no maximize box to a window of
// fixed size.
const Frame kBreezeFrame{{0, 37, 0, 0}, std::nullopt, {429, -19}, {150, -19}};

const QString kCompositor = qEnvironmentVariable("COMPOSITOR_NAME");
#ifdef HOOPWEND_OWN_FRAME
constexpr bool kOwnFrameBuilt = true;
#else
constexpr bool kOwnFrameBuilt = false;
#endif
const bool kServerFrame = kCompositor == QLatin1String("kwin");
const Frame &kFrame = kServerFrame ? kBreezeFrame : kOwnFrameBuilt ? kOwnFrame : kQtFrame;
// Where the pointer goes when a picture is taken: the compositor draws it into its output, so
// it goes where the window shows nothing, below the buttons, right of the board.
constexpr QPoint kPointerAside{400, 300};

// The X server's picture of the compositor's output (its window at the X screen's corner).
QImage OutputPicture() {
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(
        QImage::Format_RGB32);
}

// Where `picture` first shows in `screen`, row by row; nullopt if nowhere.
std::optional<QPoint> FindPicture(const QImage &screen, const QImage &picture) {
    const qsizetype row_bytes = picture.width() * 4;
    for (int y = 0; y + picture.height() <= screen.height(); ++y) {
        for (int x = 0; x + picture.width() <= screen.width(); ++x) {
            bool same = true;
            for (int row = 0; row < picture.height() && same; ++row) {
                same = std::memcmp(screen.constScanLine(y + row) + x * 4,
                                   picture.constScanLine(row), row_bytes) == 0;
            }
            if (same) return QPoint(x, y);
        }
    }
    return std::nullopt;
}

// Whether the part of `picture` is all of one colour.
bool Plain(const QImage &picture, const QRect &part) {
    for (int y = part.top(); y <= part.bottom(); ++y) {
        for (int x = part.left(); x <= part.right(); ++x) {
            if (picture.pixel(x, y) != picture.pixel(part.topLeft())) return false;
        }
    }
    return true;
}

// The length of the run of black pixels from `from` on in steps of `step`.
int BlackRun(const QImage &screen, QPoint from, QPoint step) {
    int length = 0;
    for (QPoint at = from; screen.rect().contains(at) && screen.pixel(at) == qRgb(0, 0, 0);
         at += step) {
        ++length;
    }
    return length;
}

ShownWindow ShownWindowAt(const QImage &screen, QPoint origin) {
    const QSize size(BlackRun(screen, origin + QPoint(0, 2), {1, 0}),
                     BlackRun(screen, origin + QPoint(2, 0), {0, 1}));
    QImage frame = screen.copy(QRect(origin, size).marginsAdded(kFrame.margins));
    // Nothing shows there (the window has gone): no frame either, which no other matches.
    if (frame.isNull()) return {QRect(origin, size), frame};
    QPainter(&frame).fillRect(QRect(QPoint(kFrame.margins.left(), kFrame.margins.top()), size),
                              Qt::black);
    return {QRect(origin, size), frame};
}

// Whether two pictures of the frame show the same frame: the same size, and each pixel within
// `levels` of the other in each channel. A frame drawn anew after a round trip through another
// scale may differ by a level at its rounded corners (Qt 6.8 was seen to), and a frame moved
// elsewhere by a few where its rounded corners let the background through (mutter's is a
// gradient), while one drawn at another ratio and scaled differs by far more along its title's
// text and boxes.
bool SameFrame(const QImage &a, const QImage &b, int levels = 2) {
    if (a.size() != b.size()) return false;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) > levels || std::abs(qGreen(p) - qGreen(q)) > levels ||
                std::abs(qBlue(p) - qBlue(q)) > levels) {
                return false;
            }
        }
    }
    return true;
}

// Finds the window by its board, all grey as after its first wipe: its top-left cell is the
// first ring picture on the screen.
std::optional<ShownWindow> FindShownWindow(const QImage &screen, const QImage &grey_ring) {
    const std::optional<QPoint> first_cell = FindPicture(screen, grey_ring);
    if (!first_cell) return std::nullopt;
    return ShownWindowAt(screen, *first_cell - (CellCentre(0) - QPoint(26, 26)));
}

// Finds a board whose every cell shows one of the ring pictures rendered for `ratio`, as they
// are: its top-left cell is the topmost, then leftmost, place where one of them shows. Returns
// the window's client area's top-left corner, in the screen's pixels; nullopt if no board
// shows so.
std::optional<QPoint> FindSharpBoard(const QImage &screen, int ratio) {
    const std::array<QImage, 4> pictures = RingPicturesAt(ratio);
    std::optional<QPoint> first_cell;
    for (const QImage &picture : pictures) {
        const std::optional<QPoint> at = FindPicture(screen, picture);
        if (at && (!first_cell ||
                   std::pair(at->y(), at->x()) < std::pair(first_cell->y(), first_cell->x()))) {
            first_cell = at;
        }
    }
    if (!first_cell) return std::nullopt;
    const QPoint origin = *first_cell - (CellCentre(0) - QPoint(26, 26)) * ratio;
    ShownBoard shown{};
    if (!ReadBoardFrom(screen.copy(QRect(origin, kClientSize * ratio)), QPoint(), ratio, pictures,
                       shown)) {
        return std::nullopt;
    }
    return origin;
}

// The compositor's one output, as its display settings describe it.
struct Output {
    QSize size;  // in pixels
    double scale;
};

// mutter's output, as its DisplayConfig service describes it (GetCurrentState).
struct MutterOutput {
    QString serial;  // of the configuration, which a new one must name
    QString connector;
    QString mode;  // the current mode's ID
    Output output;
};

QString DisplayConfig(const QString &method, const QStringList &arguments = {}) {
    return RunTool(QStringLiteral("gdbus"),
                   QStringList{"call", "--address", qEnvironmentVariable("COMPOSITOR_BUS_ADDRESS"),
                               "--dest", "org.gnome.Mutter.DisplayConfig", "--object-path",
                               "/org/gnome/Mutter/DisplayConfig", "--method",
                               "org.gnome.Mutter.DisplayConfig." + method} +
                       arguments);
}

std::optional<MutterOutput> CurrentMutterOutput() {
    const QString state = DisplayConfig(QStringLiteral("GetCurrentState"));
    const QRegularExpressionMatch serial =
        QRegularExpression(QStringLiteral(R"(^\(uint32 (\d+), \[\(\('([^']+)')")).match(state);
    const QRegularExpressionMatch mode =
        QRegularExpression(
            QStringLiteral(R"(\('([^']+)', (\d+), (\d+), [^{]*\{'is-current': <true>)"))
            .match(state);
    const QRegularExpressionMatch logical =
        QRegularExpression(QStringLiteral(R"(\[\(-?\d+, -?\d+, ([\d.]+), uint32)")).match(state);
    if (!serial.hasMatch() || !mode.hasMatch() || !logical.hasMatch()) return std::nullopt;
    return MutterOutput{serial.captured(1),
                        serial.captured(2),
                        mode.captured(1),
                        {QSize(mode.captured(2).toInt(), mode.captured(3).toInt()),
                         logical.captured(1).toDouble()}};
}

// kscreen-doctor, KDE's tool for display settings, which talks to kwin through the session
// as a Wayland client.
QString KscreenDoctor(const QStringList &arguments) {
    QProcess doctor;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    environment.remove(QStringLiteral("DISPLAY"));
    doctor.setProcessEnvironment(environment);
    doctor.start(QStringLiteral("kscreen-doctor"), arguments);
    if (!doctor.waitForFinished(kStateTimeoutMs)) {
        doctor.kill();
        doctor.waitForFinished();
        return {};
    }
    return QString::fromUtf8(doctor.readAllStandardOutput());
}

// kwin's first output, as kscreen-doctor describes it: its name, and its state.
std::optional<std::pair<QString, Output>> CurrentKwinOutput() {
    const QJsonArray outputs =
        QJsonDocument::fromJson(KscreenDoctor({QStringLiteral("-j")}).toUtf8())
            .object()
            .value(QLatin1String("outputs"))
            .toArray();
    if (outputs.isEmpty()) return std::nullopt;
    const QJsonObject output = outputs.first().toObject();
    const QJsonObject size = output.value(QLatin1String("size")).toObject();
    return std::pair(output.value(QLatin1String("name")).toString(),
                     Output{QSize(size.value(QLatin1String("width")).toInt(),
                                  size.value(QLatin1String("height")).toInt()),
                            output.value(QLatin1String("scale")).toDouble()});
}

// The output as the compositor's display settings describe it; nullopt if they cannot be
// read, or the compositor changes no output's scale while it runs (weston takes it from its
// settings at its start only).
std::optional<Output> CurrentOutput() {
    if (kCompositor == QLatin1String("mutter")) {
        const std::optional<MutterOutput> mutter = CurrentMutterOutput();
        if (mutter) return mutter->output;
    } else if (kCompositor == QLatin1String("kwin")) {
        const std::optional<std::pair<QString, Output>> kwin = CurrentKwinOutput();
        if (kwin) return kwin->second;
    }
    return std::nullopt;
}

bool ChangesOutputScale() {
    return kCompositor == QLatin1String("mutter") || kCompositor == QLatin1String("kwin");
}

// Gives the compositor's one output the scale, its mode kept, until the compositor ends; false
// if the compositor has not taken it.
bool SetOutputScale(int scale) {
    if (kCompositor == QLatin1String("mutter")) {
        const std::optional<MutterOutput> output = CurrentMutterOutput();
        if (!output) return false;
        DisplayConfig(QStringLiteral("ApplyMonitorsConfig"),
                      {output->serial, QStringLiteral("1"),
                       QStringLiteral("[(0, 0, %1.0, 0, true, [('%2', '%3', @a{sv} {})])]")
                           .arg(scale)
                           .arg(output->connector, output->mode),
                       QStringLiteral("@a{sv} {}")});
    } else {
        const std::optional<std::pair<QString, Output>> output = CurrentKwinOutput();
        if (!output) return false;
        KscreenDoctor({QStringLiteral("output.%1.scale.%2").arg(output->first).arg(scale)});
    }
    const std::optional<Output> changed = CurrentOutput();
    return changed && changed->scale == scale;
}

}  // namespace

class HoopwendCompositorsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(Start()); }

    // The compositor knows the window by the component ID that names its desktop entry, as
    // the program asked for it (its Wayland requests, which WAYLAND_DEBUG writes out).
    void theWindowNamesItsEntry() {
        QTRY_VERIFY_WITH_TIMEOUT(
            requests_.contains(QByteArray("set_app_id(\"") + kComponentId + "\")"),
            kStateTimeoutMs);
    }

    void theWindowShowsAtItsFixedSize() {
        QVERIFY(AwaitWindow());
        QCOMPARE(window_.client.size(), kClientSize);
    }

    // The window's own frame shows its boxes, the minimise and the close box, and no third one
    // beside them: the bar is plain there. Where the compositor draws the frame, the frame is
    // its own; a program built without Qt's private Wayland headers keeps Qt's frame, which
    // shows its minimise box there, beside its maximize box.
    void theOwnFrameOffersNoMaximizeBox() {
        if (kServerFrame) QSKIP("this compositor draws the window's frame itself");
        if (!kOwnFrameBuilt) QSKIP("built without Qt's private Wayland headers: Qt's frame");
        const QImage frame =
            ShownWindowAt(OutputWithPointerAside(), window_.client.topLeft()).frame;
        const QRect place =
            kPlaceOfAThirdBox.translated(kFrame.margins.left(), kFrame.margins.top());
        QVERIFY2(Plain(frame, place), "the frame shows a box left of its minimise box");
        QVERIFY2(
            !Plain(frame, kCloseBoxPlace.translated(kFrame.margins.left(), kFrame.margins.top())),
            "the frame shows no close box");
    }

    // What asks to maximize the window or to fill the screen with it, then a level started and
    // played with the pointer: the window keeps its size, its place and its frame (a maximized
    // one would show the box that restores, a full-screen one none), and the game plays on. The
    // compositor's own key bindings, as the test command names them for its compositor: weston
    // maximizes the window and fills the screen with it, and demands that the window take the
    // size it configured; mutter refuses to maximize a window of fixed size, and binds no key to
    // full screen.
    void aMaximizeRequestChangesNothing_data() {
        QTest::addColumn<QString>("request");
        QTest::addRow("maximize box") << QString();
        QTest::addRow("double click on the title") << QString();
        QTest::addRow("compositor's maximize binding") << qEnvironmentVariable("MAXIMIZE_KEYS");
        QTest::addRow("compositor's full-screen binding")
            << qEnvironmentVariable("FULLSCREEN_KEYS");
    }

    void aMaximizeRequestChangesNothing() {
        QFETCH(QString, request);
        const QByteArray tag = QTest::currentDataTag();
        const bool by_pointer = tag == "maximize box" || tag == "double click on the title";
        if (!by_pointer && request.isEmpty()) QSKIP("this compositor binds no key to that state");
        if (tag == "maximize box" && !kFrame.maximize_box) {
            QSKIP("the window's frame offers no maximize box");
        }
        // The window active first: the frame's title shows whether it is. The click goes where
        // the pictures are taken with the pointer, inside the client area, which the frame's
        // picture leaves out: a compositor slow to draw the pointer where it has gone would
        // otherwise show it where it was, over the frame, in a picture that looks settled.
        Click(kPointerAside);
        const ShownWindow before =
            ShownWindowAt(OutputWithPointerAside(), window_.client.topLeft());
        QCOMPARE(before.client.size(), kClientSize);
        if (tag == "maximize box") {
            Click(*kFrame.maximize_box);
        } else if (by_pointer) {
            MovePointer(kFrame.title);
            Xdotool({"click", "--repeat", "2", "--delay", "100", "1"});
        } else {
            Xdotool({"key", request});
        }
        QVERIFY2(PlayAMove(), qPrintable(Ended()));
        const ShownWindow after = ShownWindowAt(OutputWithPointerAside(), before.client.topLeft());
        QCOMPARE(after.client, before.client);
        QVERIFY2(after.frame == before.frame, "the window's frame changed");
    }

    // The compositor changes the scale of the output under the window, 1 to 2 and back, as its
    // display settings do (mutter takes the window off the output, gives the output its new
    // scale, and puts the window back on it). At scale 2 every cell shows the ring picture
    // rendered for ratio 2, as the renderer draws it, wherever the compositor has put the
    // window; back at scale 1 every cell shows the picture for ratio 1, in the window's frame as
    // it was, at the window's size. weston takes its output's scale from its settings at its
    // start only.
    void sharpAfterTheOutputScaleChangesUnderTheWindow() {
        if (!ChangesOutputScale()) QSKIP("this compositor changes no output's scale while it runs");
        const std::optional<Output> output = CurrentOutput();
        QVERIFY(output);
        QCOMPARE(output->scale, 1.0);
        // The compositor draws the pointer into its pictures: it goes to the output's far
        // corner, away from the window at either scale.
        const QPoint corner(output->size.width() - 1, output->size.height() - 1);
        const QImage frame_before =
            ShownWindowAt(StablePictureWithPointerAt(corner), window_.client.topLeft()).frame;
        QVERIFY(SetOutputScale(2));
        QVERIFY2(
            QTest::qWaitFor(
                [&] { return FindSharpBoard(StablePictureWithPointerAt(corner), 2).has_value(); },
                kStateTimeoutMs),
            "no board sharp at ratio 2");
        // Back at scale 1, the compositor may first show the window where it stood, in the
        // buffer of ratio 2 it had, which shows the cells as at ratio 1 but not the frame's
        // title (Qt's frame); the window made anew for ratio 1 then shows where the compositor
        // places it, and the close box is clicked there.
        QVERIFY(SetOutputScale(1));
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         const QImage picture = StablePictureWithPointerAt(corner);
                         const std::optional<QPoint> origin = FindSharpBoard(picture, 1);
                         if (!origin) return false;
                         window_ = ShownWindowAt(picture, *origin);
                         return window_.client.size() == kClientSize &&
                                SameFrame(window_.frame, frame_before);
                     },
                     kStateTimeoutMs),
                 "no board sharp at ratio 1 in the window's frame as it was");
    }

    // A drag on the title bar moves the window, frame and all, as far as the pointer went.
    void aDragOnTheTitleMovesTheWindow() {
        const ShownWindow before =
            ShownWindowAt(OutputWithPointerAside(), window_.client.topLeft());
        const QPoint from = window_.client.topLeft() + kFrame.title;
        const QPoint by(60, 40);
        Xdotool({"mousemove", QString::number(from.x()), QString::number(from.y()), "mousedown",
                 "1", "sleep", "0.1", "mousemove", QString::number(from.x() + by.x() / 2),
                 QString::number(from.y() + by.y() / 2), "sleep", "0.1", "mousemove",
                 QString::number(from.x() + by.x()), QString::number(from.y() + by.y()), "sleep",
                 "0.1", "mouseup", "1"});
        window_.client.translate(by);
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         const ShownWindow moved =
                             ShownWindowAt(OutputWithPointerAside(), window_.client.topLeft());
                         return moved.client == window_.client &&
                                SameFrame(moved.frame, before.frame, 8);
                     },
                     kStateTimeoutMs),
                 "the window is not where it was dragged to");
    }

    // The close box of the window's frame, as a player closes the window.
    void closedByItsCloseBoxItEndsWithStatus0() {
        Click(kFrame.close_box);
        QVERIFY(game_.waitForFinished(kStateTimeoutMs));
        QCOMPARE(game_.exitStatus(), QProcess::NormalExit);
        QCOMPARE(game_.exitCode(), 0);
    }

    void cleanupTestCase() {
        if (game_.state() != QProcess::NotRunning) {
            game_.kill();
            game_.waitForFinished();
        }
    }

private:
    // Starts the game as a Wayland session without XWayland does: no X display, no platform
    // named. Its Wayland requests are read for its app ID; what else it writes to its standard
    // error (a Qt warning made fatal, a sanitizer's report) shows in the test's.
    bool Start() {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        environment.insert(QStringLiteral("WAYLAND_DEBUG"), QStringLiteral("client"));
        game_.setProcessEnvironment(environment);
        connect(&game_, &QProcess::readyReadStandardError, this, [this] {
            while (game_.canReadLine()) {
                const QByteArray line = game_.readLine();
                if (line.startsWith('[')) {
                    requests_ += line;
                } else {
                    std::fwrite(line.constData(), 1, line.size(), stderr);
                }
            }
        });
        game_.setReadChannel(QProcess::StandardError);
        game_.start(QStringLiteral(HOOPWEND_PATH), {});
        return game_.waitForStarted();
    }

    // Waits until the window shows, its board grey as after its first wipe, and records where.
    bool AwaitWindow() {
        return QTest::qWaitFor(
            [this] {
                const std::optional<ShownWindow> found =
                    FindShownWindow(OutputWithPointerAside(), grey_);
                if (found) window_ = *found;
                return found.has_value();
            },
            kStateTimeoutMs);
    }

    QImage OutputWithPointerAside() const {
        return StablePictureWithPointerAt(window_.client.topLeft() + kPointerAside);
    }

    // The compositor draws the pointer some time after it has moved: the picture is taken
    // once two pictures 50 ms apart agree.
    static QImage StablePictureWithPointerAt(QPoint at) {
        Xdotool({"mousemove", QString::number(at.x()), QString::number(at.y())});
        QImage earlier;
        QImage picture = OutputPicture();
        for (int tries = 0; tries < 100 && picture != earlier; ++tries) {
            earlier = picture;
            QTest::qWait(50);
            picture = OutputPicture();
        }
        return picture;
    }

    void MovePointer(QPoint at) const {
        const QPoint to = window_.client.topLeft() + at;
        Xdotool({"mousemove", QString::number(to.x()), QString::number(to.y())});
    }

    void Click(QPoint at) const {
        MovePointer(at);
        Xdotool({"click", "1"});
    }

    // Starts level 1 and plays a move of it, read back from the window where it stood; false
    // if the game has ended. The start-level button is enabled only once a wipe has ended,
    // which the screen does not show, so it is clicked until the board shows colour. About one
    // level 1 in 3,000 is won as it is laid, and wiped at once; New Game then leads to another.
    bool PlayAMove() {
        for (int tries = 0; tries < 10 && Running(); ++tries) {
            ShownBoard laid{};
            const bool started = RepeatUntil(
                [this] { Click(kNextLevel); },
                [&] {
                    return !Running() || (ReadBoard(laid) &&
                                          std::ranges::count(laid, RingValue::Grey) < kCellCount);
                },
                250);
            if (!started) return false;
            for (CellIndex c = 0; c < kCellCount; ++c) {
                if (laid[static_cast<std::size_t>(c)] == RingValue::Grey ||
                    NoneAround(ColouredAround(laid, c))) {
                    continue;
                }
                Click(CellCentre(c));
                return QTest::qWaitFor(
                           [&] {
                               ShownBoard now{};
                               return !Running() || (ReadBoard(now) && now != laid);
                           },
                           kStateTimeoutMs) &&
                       Running();
            }
            Click(kNewGame);
        }
        return false;
    }

    bool Running() const { return game_.state() == QProcess::Running; }

    QString Ended() const {
        return Running() ? QStringLiteral("the window did not play where it stood")
                         : QStringLiteral("the game ended with status %1").arg(game_.exitCode());
    }

    bool ReadBoard(ShownBoard &shown) const {
        return ReadBoardFrom(OutputWithPointerAside(), window_.client.topLeft(), 1, pictures_,
                             shown);
    }

    const std::array<QImage, 4> pictures_ = RingPicturesAt(1);
    const QImage &grey_ = pictures_[static_cast<std::size_t>(RingValue::Grey)];
    ShownWindow window_;
    QByteArray requests_;
    QProcess game_;
};

HOOPWEND_QT_TEST(HoopwendCompositorsTest);
#include "hoopwend_compositors_test.moc"
