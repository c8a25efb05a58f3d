// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

#include "board.h"

class QWidget;

// What assistive technology learns of the window, all of it here.

// Qt tells assistive technology that a plain widget is a filler. Installed before the window
// is built, this names the role of a plain top-level widget as a window and each board cell's
// as a graphic: a cell shows a picture and is played by the mouse alone, so it offers no
// action of its own, no keyboard focus, and nothing to press.
void InstallAccessibleRoles();

// A screen reader reads a board cell by its place and the colour it shows, "Ring 7: red", with
// the colour alone as its description; before its first picture it is "Ring 7".
void DescribeRingCell(QWidget &cell, CellIndex index, std::optional<RingValue> value);

// Tells assistive technology that the cell has been enabled or disabled.
void ReportEnabledChange(QWidget &cell);
