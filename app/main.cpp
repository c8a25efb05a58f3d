// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QIcon>

#include "engine_random_source.h"
#include "form1.h"
#include "no_display_exit.h"
#include "ring_icon_built_in.h"
#include "ring_pixmaps.h"
#include "steady_clock.h"

namespace {

// The ring icon at the sizes window managers ask for, rendered into the program when it was
// built: no image file is read and no image plugin loaded. Kept in its own format, so that the
// window manager gets the pixels exactly as rendered.
QIcon RingIcon() {
    QIcon icon;
    for (const BuiltInImage &image : kRingIcon) {
        icon.addPixmap(
            QPixmap::fromImage(ToQImage(image, QImage::Format_ARGB32), Qt::NoFormatConversion));
    }
    return icon;
}

}  // namespace

int main(int argc, char *argv[]) {
    ExitCleanlyIfNoDisplay();
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.hoopwend.hoopwend"));
    QApplication::setWindowIcon(RingIcon());

    EngineRandomSource random;
    SteadyClock clock;
    Form1 window(random, clock, EndProcess);
    window.Form_Load();  // shows the window and starts a new game
    return QApplication::exec();
}
