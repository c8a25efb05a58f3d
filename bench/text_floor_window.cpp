// SPDX-License-Identifier: MIT
// The text floor for the process benchmarks: the minimal window with the game's three labels
// and two buttons, in the game's fonts, colours and places (window_look.h, which the game's
// window is built from too), and nothing else. It pays what every Qt window showing the game's
// text pays before its first frame, fonts above all.
#include <QApplication>
#include <QWidget>

#include "window_look.h"

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    SetWindowLook(window);
    MakeWindowLabel(&window, kLevelLabel, "Level: 0", kLevelGreen, Qt::AlignLeft);
    MakeWindowLabel(&window, kSecondsLabel, "Seconds: 0", kSecondsRed, Qt::AlignRight);
    MakeWindowButton(&window, kNewGameButton, "New Game");
    MakeWindowButton(&window, kNextLevelButton, "Start level 1");
    MakeWindowLabel(&window, kGameRecordLabel, "Game Record:", kRecordOlive, Qt::AlignHCenter);
    window.show();
    return QApplication::exec();
}
