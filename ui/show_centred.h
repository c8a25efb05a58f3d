// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

// Shows a top-level window so that the whole window, its frame included, stands in the middle
// of its screen's available area; where the window is too large for that area, its frame's
// top-left corner stays inside it, so the title bar can always be grabbed. A window manager
// frames a window only once it is mapped, putting the frame's corner where the window's own
// corner was asked to go, and Qt learns the frame's size from the window manager's next move of
// the window. So the window is shown placed by its own size, and placed again, frame and all, as
// soon as the frame is known. Without a frame the first placing is the last.
void ShowCentred(QWidget &window);
