// SPDX-License-Identifier: MIT
// The reference for the process benchmarks: a Qt Widgets window of the game's size that
// shows nothing.
#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(447, 413);
    window.show();
    return QApplication::exec();
}
