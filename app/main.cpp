// SPDX-License-Identifier: MIT
#include <QApplication>

#include "engine_random_source.h"
#include "form1.h"
#include "no_display_exit.h"
#include "ring_pixmaps.h"
#include "steady_clock.h"

int main(int argc, char *argv[]) {
    ExitCleanlyIfNoDisplay();
    QApplication app(argc, argv);
    QApplication::setWindowIcon(RingIcon());

    EngineRandomSource random;
    SteadyClock clock;
    Form1 window(random, clock, EndProcess);
    window.Form_Load();  // shows the window and starts a new game
    return QApplication::exec();
}
