// SPDX-License-Identifier: MIT
// The text floor for the process benchmarks: the minimal window with the game's three labels
// and two buttons, in the game's fonts, colours and places, and nothing else. It pays what
// every Qt window showing the game's text pays before its first frame, fonts above all.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace {

QFont ArialPixels(int pixels, QFont::Weight weight) {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixels);
    font.setWeight(weight);
    return font;
}

void SetPaletteColour(QWidget *widget, QPalette::ColorRole role, const QColor &colour) {
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

void AddLabel(QWidget *parent, const QRect &geometry, const char *text, const QColor &colour,
              Qt::Alignment alignment) {
    auto *label = new QLabel(QString::fromLatin1(text), parent);
    label->setGeometry(geometry);
    label->setFont(ArialPixels(16, QFont::Bold));
    label->setAlignment(alignment | Qt::AlignTop);
    label->setAutoFillBackground(true);
    SetPaletteColour(label, QPalette::Window, Qt::black);
    SetPaletteColour(label, QPalette::WindowText, colour);
}

void AddButton(QWidget *parent, const QRect &geometry, const char *caption) {
    auto *button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setGeometry(geometry);
    button->setAutoDefault(false);
    button->setEnabled(false);
}

}  // namespace

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(447, 413);
    window.setFont(ArialPixels(11, QFont::Normal));
    window.setAutoFillBackground(true);
    SetPaletteColour(&window, QPalette::Window, Qt::black);
    AddLabel(&window, {8, 8, 177, 25}, "Level: 0", QColor(0, 192, 0), Qt::AlignLeft);
    AddLabel(&window, {240, 8, 201, 25}, "Seconds: 0", QColor(255, 0, 0), Qt::AlignRight);
    AddButton(&window, {352, 48, 89, 25}, "New Game");
    AddButton(&window, {352, 80, 89, 25}, "Start level 1");
    AddLabel(&window, {8, 392, 433, 25}, "Game Record:", QColor(192, 192, 0), Qt::AlignHCenter);
    window.show();
    return QApplication::exec();
}
