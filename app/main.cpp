// SPDX-License-Identifier: MIT
#include <QApplication>

#include "engine_random_source.h"
#include "form1.h"
#include "no_display_exit.h"
#include "own_frame.h"
#include "ring_pixmaps.h"
#include "steady_clock.h"

namespace {

// The window names the desktop entry, so that docks and task switchers show it with the
// entry's name and icon and group it with its launcher. On Wayland its app_id is the entry's
// name. On X11 its WM_CLASS is an instance and a class: Qt takes the class from the application
// name and the instance from RESOURCE_NAME, or else from the program's file name.
void NameTheWindowAfterItsDesktopEntry() {
    QGuiApplication::setDesktopFileName(QStringLiteral(HOOPWEND_APP_ID));
    QCoreApplication::setApplicationName(QStringLiteral(HOOPWEND_APP_ID));
    if (!qEnvironmentVariableIsSet("RESOURCE_NAME")) qputenv("RESOURCE_NAME", HOOPWEND_APP_ID);
}

}  // namespace

int main(int argc, char *argv[]) {
    ExitCleanlyIfNoDisplay();
    NameTheWindowAfterItsDesktopEntry();
    UseOwnFrameOnWayland();
    QApplication app(argc, argv);
    QApplication::setWindowIcon(RingIcon());

    EngineRandomSource random;
    SteadyClock clock;
    Form1 window(random, clock, EndProcess);
    window.Form_Load();  // shows the window and starts a new game
    return QApplication::exec();
}
