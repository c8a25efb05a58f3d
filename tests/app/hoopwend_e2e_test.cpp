// SPDX-License-Identifier: MIT
// The built program in a real X window: found by its caption, played with the mouse through
// xdotool, looked at through screenshots, and closed by the window manager mid-wipe.
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPixmap>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>

#include <array>
#include <optional>

#include "board.h"
#include "ring_pixmaps.h"
#include "ring_renderer.h"

namespace {

QString Xdotool(const QStringList &arguments) {
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), arguments);
    xdotool.waitForFinished(5000);
    return QString::fromLocal8Bit(xdotool.readAllStandardOutput()).trimmed();
}

QPoint CellCentre(CellIndex i) { return {8 + 56 * (i % 6) + 26, 48 + 56 * (i / 6) + 26}; }
constexpr QPoint kNewGame{396, 60};
constexpr QPoint kNextLevel{396, 92};

}  // namespace

class HoopwendE2ETest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        for (std::size_t v = 0; v < pictures_.size(); ++v) {
            pictures_[v] = ToQImage(RenderRingPictures()[v]);
        }
        game_.start(QStringLiteral(HOOPWEND_PATH), {});
        QVERIFY(game_.waitForStarted());
        QElapsedTimer waited;
        waited.start();
        while (window_.isEmpty() && waited.elapsed() < 10000) {
            QTest::qWait(50);
            window_ = Xdotool({"search", "--name", "^Hoopwend beta 1 \\(990909\\)$"});
        }
        QVERIFY2(!window_.isEmpty(), "no window with the game's caption");
    }

    void theWindowHasItsClientSize() {
        const QString geometry = Xdotool({"getwindowgeometry", window_});
        QVERIFY2(geometry.contains(QStringLiteral("Geometry: 447x413")), qPrintable(geometry));
    }

    void startsWaitingWithAGreyBoard() {
        QTRY_VERIFY_WITH_TIMEOUT(
            BoardShows([](std::optional<RingValue> v) { return v == RingValue::Grey; }), 5000);
    }

    // The first wipe ends with the focus on the start-level button, showing the focus mark: a
    // Tab press, after which every Qt style draws the mark, changes nothing.
    void theStartLevelButtonShowsTheFocusMark() {
        const QRect button(352, 80, 89, 25);
        QTest::qWait(200);  // the steps after the wipe: the caption, enabling, the focus
        const QImage marked = Screenshot().copy(button);
        Xdotool({"key", "--window", window_, "Tab"});
        QTest::qWait(200);
        QCOMPARE(Screenshot().copy(button), marked);
    }

    // Level 1 is one scramble move: its red rings are the coloured neighbours of the cell it
    // used, so two clicks on such a cell finish the cycle and win the level.
    void aLevelIsShownInTheFourPicturesAndCanBeWon() {
        Click(kNextLevel);
        QTRY_VERIFY_WITH_TIMEOUT(
            BoardShows([](std::optional<RingValue> v) { return v == RingValue::Red; }), 5000);
        std::array<RingValue, kCellCount> shown{};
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

    void closingDuringAWipeEndsTheProgramAtOnce() {
        Click(kNextLevel);
        QTRY_VERIFY_WITH_TIMEOUT(!AllCellsAre(RingValue::Grey), 5000);
        // New Game starts a wipe of 36 pauses of 10 ms; the close shortcut comes 50 ms in.
        QElapsedTimer since_new_game;
        since_new_game.start();
        Xdotool({"mousemove", "--window", window_, QString::number(kNewGame.x()),
                 QString::number(kNewGame.y()), "click", "1", "sleep", "0.05", "key", "alt+F4"});
        QVERIFY(game_.waitForFinished(5000));
        const qint64 elapsed = since_new_game.elapsed();
        QCOMPARE(game_.exitStatus(), QProcess::NormalExit);
        QCOMPARE(game_.exitCode(), 0);
        QVERIFY2(elapsed < 360,
                 qPrintable(QStringLiteral("ended %1 ms after New Game").arg(elapsed)));
    }

    void cleanupTestCase() {
        if (game_.state() != QProcess::NotRunning) {
            game_.kill();
            game_.waitForFinished();
        }
    }

private:
    void Click(QPoint at) {
        Xdotool({"mousemove", "--window", window_, QString::number(at.x()), QString::number(at.y()),
                 "click", "1"});
    }

    QImage Screenshot() const {
        return QGuiApplication::primaryScreen()
            ->grabWindow(window_.toULongLong())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }

    // Reads every cell as one of the four pictures; false if a cell shows anything else.
    bool ReadBoard(std::array<RingValue, kCellCount> &shown) const {
        const QImage screen = Screenshot();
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
};

QTEST_MAIN(HoopwendE2ETest)
#include "hoopwend_e2e_test.moc"
