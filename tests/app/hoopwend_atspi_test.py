#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The built program as a screen reader finds it: its tree read through AT-SPI, between
levels and during level 1, and a cell played by a click at the extent it reports, as a
screen reader's mouse routing plays it. Run on an X server with a session bus of its own:
    with_x_server.sh hoopwend_atspi_test.py path/to/hoopwend
"""
import os
import re
import subprocess
import sys
import threading
import time

import pyatspi

CAPTION = "Hoopwend beta 1 (990909)"
COLOURS = ("grey", "blue", "red", "green")
SIDE = 6
CELLS = SIDE * SIDE


def fail(message):
    sys.exit("FAIL: " + message)


# Qt's warnings that say nothing of the game; every other warning fails the test.
# Qt 6.11's bridge lists GetApplicationBusAddress in its Application interface but does not
# implement it, and warns each time a screen reader asks for it: libatspi 2.62 asks every
# application it meets for an address of its own, and on the error goes on over the bus.
# The game is read all the same.
# Qt 6.11's D-Bus connection notes when the bus tells it that a name has gained an owner that
# it has already learnt of by asking: the accessibility bus's launcher, started on demand as
# the game and the screen reader both ask for it, now and then answers the question first.
QT_WARNING = re.compile(r"(warning|critical|fatal) (.*)")
ALLOWED_WARNINGS = [
    re.compile(re.escape('qt.accessibility.atspi: AtSpiAdaptor::applicationInterface does not '
                         'implement "GetApplicationBusAddress" "/org/a11y/atspi/accessible/root"')),
    re.compile(r"qt\.dbus\.integration: QDBusConnection: name 'org\.a11y\.Bus' had owner '' "
               r"but we thought it was ':[0-9]+\.[0-9]+'"),
]


class QtWarnings:
    """The game's standard error, passed on as it comes; Qt's warnings but the allowed ones
    are kept. Qt tags each message with its type, so a warning is told from other output."""

    def __init__(self, stream):
        self.unexpected = []
        self._stream = stream
        self._reader = threading.Thread(target=self._read)
        self._reader.start()

    def _read(self):
        for line in self._stream:
            line = line.rstrip("\n")
            print(line, file=sys.stderr, flush=True)
            warning = QT_WARNING.fullmatch(line)
            if warning and not any(allowed.fullmatch(warning[2]) for allowed in ALLOWED_WARNINGS):
                self.unexpected.append(line)

    def wait(self):
        self._reader.join()
        return self.unexpected


def wait_for(what, condition, timeout=30):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        result = condition()
        if result:
            return result
        time.sleep(0.05)
    fail("no " + what + " within %d s" % timeout)


def find_window():
    for app in pyatspi.Registry.getDesktop(0):
        for child in app or ():
            if child is not None and child.name == CAPTION:
                return child
    return None


def extents(accessible):
    box = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x, box.y, box.width, box.height


def click_centre_of(accessible):
    x, y, width, height = extents(accessible)
    subprocess.run(["xdotool", "mousemove", str(x + width // 2), str(y + height // 2),
                    "click", "1"], check=True)


def read_cells(window):
    """The cells in index order, each as (colour, enabled), checked against its name."""
    cells = [child for child in window if child.getRole() == pyatspi.ROLE_IMAGE]
    if len(cells) != CELLS:
        fail("%d cells" % len(cells))
    board = []
    for index, cell in enumerate(cells):
        match = re.fullmatch(r"Ring (\d+): (\w+)", cell.name)
        if not match or int(match[1]) != index or match[2] not in COLOURS:
            return None  # not drawn yet, or mid-way through a change
        if cell.description != match[2]:
            fail("cell %d is named %r but described %r" % (index, cell.name, cell.description))
        enabled = cell.getState().contains(pyatspi.STATE_SENSITIVE)
        board.append((match[2], enabled))
    return board


def board_when(window, ready):
    """Reads the board, and answers with it once `ready(board)` holds."""
    def read():
        board = read_cells(window)
        return board if board and ready(board) else None
    return read


def colours_of(board):
    return [colour for colour, _ in board]


def neighbours(cell):
    row, column = divmod(cell, SIDE)
    return [r * SIDE + c for r in range(row - 1, row + 2) for c in range(column - 1, column + 2)
            if 0 <= r < SIDE and 0 <= c < SIDE and (r, c) != (row, column)]


def after_move(colours, cell):
    stepped = list(colours)
    for n in neighbours(cell):
        if stepped[n] != "grey":
            stepped[n] = COLOURS[COLOURS.index(stepped[n]) % 3 + 1]  # blue, red, green, blue
    return stepped


def button(window, name):
    """The window's one push button of that name, if it is there and available."""
    found = [child for child in window if child.name == name]
    if len(found) > 1 or (found and found[0].getRole() != pyatspi.ROLE_PUSH_BUTTON):
        fail("%d controls named %r, or not a push button" % (len(found), name))
    if found and found[0].getState().contains(pyatspi.STATE_SENSITIVE):
        return found[0]
    return None


def start_level_one(window):
    """Starts level 1 and answers with its colours: six holes, the rest blue but for the red
    ones its one scramble move made. About one level 1 in 3,000 has a move whose neighbours
    are all holes: it changes nothing, so the level is won as it is laid and only level 2 can
    be started; New Game, available in a level, then leads to another level 1."""
    for _ in range(10):
        click_centre_of(wait_for("button 'Start Level 1'", lambda: button(window, "Start Level 1")))
        laid = board_when(window, lambda b: all(enabled for _, enabled in b) and
                          "red" in colours_of(b))
        won = lambda: button(window, "Start Level 2")
        result = wait_for("level 1, or level 1 won as it was laid", lambda: laid() or won())
        if isinstance(result, list):
            colours = colours_of(result)
            if colours.count("grey") != 6 or "green" in colours:
                fail("level 1 reads " + str(colours))
            return colours
        click_centre_of(result)
        click_centre_of(wait_for("button 'New Game'", lambda: button(window, "New Game")))
    fail("level 1 was won as it was laid ten times over")


def main():
    # The game's warnings are judged here rather than made fatal, so that the bridge's one
    # does not end the game.
    environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                       QT_MESSAGE_PATTERN="%{type} %{if-category}%{category}: %{endif}%{message}")
    environment.pop("QT_FATAL_WARNINGS", None)
    game = subprocess.Popen([sys.argv[1]], env=environment, stderr=subprocess.PIPE, text=True,
                            errors="replace")
    qt_warnings = QtWarnings(game.stderr)
    try:
        window = wait_for("window named " + repr(CAPTION), find_window)
        if window.getRole() != pyatspi.ROLE_FRAME:
            fail("the window is a " + window.getRoleName())

        # Between levels: every cell grey, and unavailable.
        board = wait_for("grey board",
                         board_when(window, lambda b: colours_of(b) == ["grey"] * CELLS))
        if any(enabled for _, enabled in board):
            fail("a cell is available between levels")
        cells = [child for child in window if child.getRole() == pyatspi.ROLE_IMAGE]

        # Each cell where the layout puts it in the window, both read in one look: the window
        # manager may still be framing and placing the window, which moves them together.
        def misplaced_cell():
            left, top, _, _ = extents(window)
            for index, cell in enumerate(cells):
                row, column = divmod(index, SIDE)
                expected = (left + 8 + 56 * column, top + 48 + 56 * row, 52, 52)
                if extents(cell) != expected:
                    return "cell %d lies at %s, not %s" % (index, extents(cell), expected)
            return None

        deadline = time.monotonic() + 30
        while (misplaced := misplaced_cell()) and time.monotonic() < deadline:
            time.sleep(0.05)
        if misplaced:
            fail(misplaced)

        colours = start_level_one(window)

        # A coloured cell played where its extent says: its coloured neighbours step on.
        cell = next(c for c in range(CELLS) if colours[c] != "grey" and
                    any(colours[n] != "grey" for n in neighbours(c)))
        click_centre_of(cells[cell])
        expected = after_move(colours, cell)
        wait_for("move on cell %d" % cell,
                 board_when(window, lambda b: colours_of(b) == expected))
    finally:
        game.kill()
        game.wait()
        unexpected = qt_warnings.wait()
    if unexpected:
        fail("the game warned: " + "; ".join(unexpected))
    print("PASS: the window and its cells read as they show, through AT-SPI")


main()
