// SPDX-License-Identifier: MIT
// Floods of clicks on the built program in a real X window, as an auto-clicker sends them:
// the game survives them, plays every click that reaches a cell exactly once and in order,
// and ignores New Game while its own wipe runs.
#include <QTest>

#include "game_window.h"

class HoopwendFloodE2ETest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY2(game_.Start(), "no window with the game's caption");
        QTRY_VERIFY_WITH_TIMEOUT(game_.AllCellsAre(RingValue::Grey), 5000);
        // The steps after the wipe (the caption, the button enabled, the focus mark) are drawn
        // after its last cell: the window has settled once two looks 200 ms apart agree.
        QImage earlier;
        QTRY_VERIFY_WITH_TIMEOUT((earlier = game_.Screenshot(), QTest::qWait(200),
                                  (waiting_ = game_.Screenshot()) == earlier),
                                 5000);
    }

    // 20,000 zero-delay clicks on one cell of level 1, then one click on a marker cell. Level 1
    // is the move on one cell m; counting blue as 0, red 1 and green 2, k clicks on a cell c
    // leave m's pattern plus k times c's, which is solved only if c steps the same coloured
    // rings as m. So a c that steps others never wins, and the board it leaves after 20,000
    // clicks is its pattern twice over (20,000 = 2 mod 3). The marker d steps rings other than
    // c's, so its pattern shows only once every click before it has been played.
    void everyClickOfAFloodOnOneCellIsPlayedInOrder() {
        ShownBoard laid{};
        const CellIndex move = game_.StartLevelOne(laid);
        QVERIFY(move >= 0);
        const CellIndex flooded = CellSteppingOtherRingsThan(laid, move);
        const CellIndex marker = CellSteppingOtherRingsThan(laid, flooded);
        QVERIFY(flooded >= 0 && marker >= 0);
        Board expected = BoardOf(laid);
        expected.ApplyMove(flooded);
        expected.ApplyMove(flooded);
        expected.ApplyMove(marker);
        QVERIFY(!expected.IsSolved());

        game_.Click(CellCentre(flooded), 20000);
        game_.Click(CellCentre(marker));

        // Playing a click takes a redraw, so the flood is played well after it was sent.
        ShownBoard shown{};
        QTRY_VERIFY_WITH_TIMEOUT(
            !game_.Alive() || (game_.ReadBoard(shown) && BoardOf(shown) == expected), 120000);
        QVERIFY(game_.Alive());
    }

    // 3,000 New Game clicks 1 ms apart during a level: the first runs New Game, the others meet
    // a disabled button. The window then looks exactly as it did waiting for level 1 at start,
    // and the game is idle: a wipe still running under that grey board would keep a core busy.
    void aFloodOfNewGameClicksEndsWaitingForLevelOne() {
        QVERIFY(game_.Alive());
        QVERIFY(!game_.AllCellsAre(RingValue::Grey));

        game_.Click(kNewGame, 3000, 1);

        // By the last click the one wipe has long been done; the 2 s leave room for a slow
        // screenshot on a loaded machine.
        QTRY_VERIFY_WITH_TIMEOUT(game_.Screenshot() == waiting_, 2000);
        QVERIFY(game_.Alive());
        const qint64 cpu_before = game_.CpuTimeMs();
        QTest::qWait(1000);
        const qint64 cpu_used = game_.CpuTimeMs() - cpu_before;
        QVERIFY2(cpu_used < 250, qPrintable(QStringLiteral("%1 ms of CPU in 1 s").arg(cpu_used)));
        ShownBoard shown{};
        const CellIndex move = game_.StartLevelOne(shown);
        QVERIFY(move >= 0);
        game_.Click(CellCentre(move), 2);
        QTRY_VERIFY_WITH_TIMEOUT(game_.AllCellsAre(RingValue::Grey), 5000);
    }

private:
    GameWindow game_{QStringLiteral(HOOPWEND_PATH)};
    QImage waiting_;
};

QTEST_MAIN(HoopwendFloodE2ETest)
#include "hoopwend_flood_e2e_test.moc"
