// SPDX-License-Identifier: MIT
// flood_timer GAME close|play N: starts GAME on the display, starts level 1 and stops the
// process. While it is stopped, N zero-delay clicks are queued on one coloured cell whose
// clicks never win the level, and then either a close request (close) or one click on a
// marker cell (play). The process then runs on, and this prints the seconds from then until
// the program has ended with status 0 (close), or until its board shows the pattern that
// only the marker played after every click of the flood gives (play). Run it on a display
// without a window manager.
#include <QElapsedTimer>
#include <QGuiApplication>

#include <cstdio>

#include "game_window.h"

namespace {

int Fail(const char *why) {
    std::fprintf(stderr, "flood_timer: %s\n", why);
    return 1;
}

}  // namespace

int main(int argc, char *argv[]) {
    QGuiApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const bool close = arguments.value(2) == QStringLiteral("close");
    const int clicks = arguments.value(3).toInt();
    if (arguments.size() != 4 || (!close && arguments[2] != QStringLiteral("play")) || clicks < 1) {
        std::fprintf(stderr, "usage: flood_timer GAME close|play N\n");
        return 2;
    }
    GameWindow game(arguments[1]);
    if (!game.Start()) return Fail("no window with the game's caption");
    if (!game.AwaitWaitingForLevelOne()) return Fail("the board never turned grey");
    ShownBoard laid{};
    const CellIndex move = game.StartLevelOne(laid);
    if (move < 0) return Fail("level 1 never showed");
    const CellIndex flooded = CellSteppingOtherRingsThan(laid, move);
    const CellIndex marker = CellSteppingOtherRingsThan(laid, flooded);
    if (flooded < 0 || marker < 0) return Fail("no cells to flood and to mark with");
    Board expected = BoardOf(laid);
    for (int i = 0; i < clicks % 3; ++i) expected.ApplyMove(flooded);
    expected.ApplyMove(marker);
    if (expected.IsSolved()) return Fail("the marker would win the level");

    if (!game.Freeze()) return Fail("the game could not be stopped");
    game.Click(CellCentre(flooded), clicks);
    if (close) {
        AskToClose(game.Id().toULongLong());
    } else {
        game.Click(CellCentre(marker));
    }
    QElapsedTimer taken;
    taken.start();
    if (!game.Thaw()) return Fail("the game could not be resumed");

    if (close) {
        if (!game.Process().waitForFinished(600000)) return Fail("the game did not end");
        if (game.Process().exitStatus() != QProcess::NormalExit || game.Process().exitCode()) {
            return Fail("the game did not end with status 0");
        }
    } else {
        ShownBoard shown{};
        const auto played = [&] {
            return !game.Alive() || (game.ReadBoard(shown) && BoardOf(shown) == expected);
        };
        if (!QTest::qWaitFor(played, 600000) || !game.Alive()) {
            return Fail("the board never showed the marker's pattern");
        }
    }
    std::printf("%.3f\n", static_cast<double>(taken.nsecsElapsed()) / 1e9);
    return 0;
}
