// SPDX-License-Identifier: MIT
// The built program in a real X window: found by its caption, played with the mouse through
// xdotool, looked at through screenshots, and closed by the window manager mid-wipe.
#include <QElapsedTimer>
#include <QTest>

#include "game_window.h"

class HoopwendE2ETest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY2(game_.Start(), "no window with the game's caption"); }

    void theWindowHasItsClientSize() {
        const QString geometry = Xdotool({"getwindowgeometry", game_.Id()});
        QVERIFY2(geometry.contains(QStringLiteral("Geometry: 447x413")), qPrintable(geometry));
    }

    void startsWaitingWithAGreyBoard() {
        QTRY_VERIFY_WITH_TIMEOUT(game_.BoardShowsSome(RingValue::Grey), 5000);
    }

    // The first wipe ends with the focus on the start-level button, showing the focus mark: a
    // Tab press, after which every Qt style draws the mark, changes nothing.
    void theStartLevelButtonShowsTheFocusMark() {
        const QRect button(352, 80, 89, 25);
        QTRY_VERIFY_WITH_TIMEOUT(game_.AllCellsAre(RingValue::Grey), 5000);
        QTest::qWait(200);  // the steps after the wipe: the caption, enabling, the focus
        const QImage marked = game_.Screenshot().copy(button);
        Xdotool({"key", "--window", game_.Id(), "Tab"});
        QTest::qWait(200);
        QCOMPARE(game_.Screenshot().copy(button), marked);
    }

    // Two clicks on the cell of level 1's one scramble move finish its cycle and win the level.
    void aLevelIsShownInTheFourPicturesAndCanBeWon() {
        game_.Click(kNextLevel);
        QTRY_VERIFY_WITH_TIMEOUT(game_.BoardShowsSome(RingValue::Red), 5000);
        ShownBoard shown{};
        QVERIFY(game_.ReadBoard(shown));
        const CellIndex move = CellWhoseMoveReddens(shown);
        QVERIFY(move >= 0);
        game_.Click(CellCentre(move));
        QTRY_VERIFY_WITH_TIMEOUT(game_.BoardShowsSome(RingValue::Green), 5000);
        game_.Click(CellCentre(move));
        QTRY_VERIFY_WITH_TIMEOUT(game_.AllCellsAre(RingValue::Grey), 5000);
    }

    void closingDuringAWipeEndsTheProgramAtOnce() {
        game_.Click(kNextLevel);
        QTRY_VERIFY_WITH_TIMEOUT(!game_.AllCellsAre(RingValue::Grey), 5000);
        // New Game starts a wipe of 36 pauses of 10 ms; the close shortcut comes 50 ms in.
        QElapsedTimer since_new_game;
        since_new_game.start();
        Xdotool({"mousemove", "--window", game_.Id(), QString::number(kNewGame.x()),
                 QString::number(kNewGame.y()), "click", "1", "sleep", "0.05", "key", "alt+F4"});
        QVERIFY(game_.Process().waitForFinished(5000));
        const qint64 elapsed = since_new_game.elapsed();
        QCOMPARE(game_.Process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(game_.Process().exitCode(), 0);
        QVERIFY2(elapsed < 360,
                 qPrintable(QStringLiteral("ended %1 ms after New Game").arg(elapsed)));
    }

private:
    GameWindow game_;
};

QTEST_MAIN(HoopwendE2ETest)
#include "hoopwend_e2e_test.moc"
