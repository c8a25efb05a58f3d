// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QRect>
#include <QSize>

class QLabel;
class QPushButton;
class QWidget;

// The window's look: its size, where its labels and buttons stand, their fonts and colours.
// Form1 builds itself from these, and so does the benchmarks' text floor, the same text in a
// bare window, so that the floor cannot drift from what it stands beside.

// The layout, in device-independent pixels (15 twips each at 96 dots per inch).
inline constexpr QSize kClientSize{447, 413};
inline constexpr QRect kLevelLabel{8, 8, 177, 25};
inline constexpr QRect kSecondsLabel{240, 8, 201, 25};
inline constexpr QRect kGameRecordLabel{8, 392, 433, 25};  // its last 4 pixels lie below the window
inline constexpr QRect kNewGameButton{352, 48, 89, 25};
inline constexpr QRect kNextLevelButton{352, 80, 89, 25};

inline const QColor kLevelGreen{0, 192, 0};
inline const QColor kSecondsRed{255, 0, 0};
inline const QColor kRecordOlive{192, 192, 0};

// Arial (Liberation Sans stands in for it) at a size in pixels, not points, as the layout is.
QFont ArialPixels(int pixels, QFont::Weight weight);
void SetPaletteColour(QWidget *widget, QPalette::ColorRole role, const QColor &colour);

// The window itself: its fixed size, the buttons' font, a black ground.
void SetWindowLook(QWidget &window);
// A label of the window: bold, in `colour` on black, aligned to its top.
QLabel *MakeWindowLabel(QWidget *parent, const QRect &geometry, const char *text,
                        const QColor &colour, Qt::Alignment alignment);
// A button of the window, disabled until the game enables it, never pressed by Return from
// elsewhere in the window (not a default button).
QPushButton *MakeWindowButton(QWidget *parent, const QRect &geometry, const char *caption);
