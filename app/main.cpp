// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QDir>
#include <QIcon>

#include "engine_random_source.h"
#include "form1.h"
#include "no_display_exit.h"
#include "steady_clock.h"

namespace {

// The blue ring at every size rendered into the program when it was built.
QIcon RingIcon() {
    QIcon icon;
    for (const QFileInfo &file : QDir(QStringLiteral(":/icons")).entryInfoList()) {
        icon.addFile(file.filePath());
    }
    return icon;
}

}  // namespace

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
