// SPDX-License-Identifier: MIT
// seconds_drift [SECONDS]: plays level 1 in a real window (run under an X server) for the
// given time, 125 s unless told, and prints the game's seconds beside the wall clock's.
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

#include "engine_random_source.h"
#include "form1.h"
#include "steady_clock.h"

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 125;
    EngineRandomSource random;
    SteadyClock clock;
    Form1 form(random, clock, EndProcess);
    form.Form_Load();
    QElapsedTimer wall;
    wall.start();  // the timer starts with the level
    form.findChild<QPushButton *>("cmdNextLevel")->click();
    // exit, not quit: quit would close the window, which ends the game at once.
    QTimer::singleShot(seconds * 1000 + 500, &app, [] { QCoreApplication::exit(0); });
    QApplication::exec();
    std::printf("%.3f %d %s\n", wall.elapsed() / 1000.0, form.Controller().Seconds(),
                qPrintable(form.findChild<QLabel *>("lblSeconds")->text()));
    std::fflush(stdout);
    std::_Exit(0);
}
