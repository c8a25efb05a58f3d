// SPDX-License-Identifier: MIT
#include "window_look.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>

// Dresses plain Qt widgets in the shared look: the window passes its font down to its children,
// and labels override it with their own.
QFont ArialPixels(int pixels, QFont::Weight weight) {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixels);
    font.setWeight(weight);
    return font;
}

void SetPaletteColour(QWidget *widget, QPalette::ColorRole role, const QColor &colour) {
    // Edits a copy of the widget's present palette, so colours set earlier for other roles
    // survive, as MakeWindowLabel's two calls need.
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

void SetWindowLook(QWidget &window) {
    window.setFixedSize(kClientSize);
    window.setFont(ArialPixels(11, QFont::Normal));
    window.setAutoFillBackground(true);
    SetPaletteColour(&window, QPalette::Window, Qt::black);
}

QLabel *MakeWindowLabel(QWidget *parent, const QRect &geometry, const char *text,
                        const QColor &colour, Qt::Alignment alignment) {
    auto *label = new QLabel(QString::fromLatin1(text), parent);
    label->setGeometry(geometry);
    label->setFont(ArialPixels(16, QFont::Bold));
    // Callers pass a horizontal flag only, since the vertical one is added here.
    label->setAlignment(alignment | Qt::AlignTop);
    // A QLabel leaves its ground unpainted by default; the fill makes the Window colour show.
    label->setAutoFillBackground(true);
    SetPaletteColour(label, QPalette::Window, Qt::black);
    SetPaletteColour(label, QPalette::WindowText, colour);
    return label;
}

QPushButton *MakeWindowButton(QWidget *parent, const QRect &geometry, const char *caption) {
    auto *button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setGeometry(geometry);
    // Inside a QDialog, push buttons start out auto-default, and Return could press one.
    button->setAutoDefault(false);
    button->setDefault(false);
    button->setEnabled(false);
    return button;
}
