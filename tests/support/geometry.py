# SPDX-License-Identifier: GPL-3.0-or-later
"""Where the scripts that check the real window read its pixels, in pixels of the
window's client area, and the virtual screen they run it on."""

SCREEN_WIDTH, SCREEN_HEIGHT = 1024, 768
WINDOW_WIDTH, WINDOW_HEIGHT = 792, 573

# The tape: dot i is drawn to scale 7 * i * i px right of dot 0, on one row.
DOT_X = [7 * i * i + 40 for i in range(10)]
DOT_ROW = 190
FRAME_LEFT, FRAME_RIGHT = 20, 630
FRAME_TOP_ROWS = (150, 151, 152)
FRAME_BOTTOM_ROWS = (230, 231, 232)

# The dimension diagram below the tape: one line through every extension line.
DIMENSION_ROW = 370
EXTENSION_TOP = 245
EXTENSION_BOTTOM = 385

# Boxes as left, top, right, bottom (right and bottom just outside).
QUESTION_BOXES = (32, 68, 145, 93)  # Text3's left and top to Text4's right and bottom
ENTRY_BOX = (576, 376, 721, 409)    # Text7, in front of the lower end of extension line 9

# The result rows once the window is loaded: cell i of each row at left 32 * i + 50,
# each cell covering the left of its right neighbour, the question numbers above.
RESULT_CELL_WIDTH, RESULT_CELL_HEIGHT = 41, 33
QUESTION_ROW_TOP = 450
RESULT_ROW_TOP = 477


def result_cell_left(i):
    return 32 * i + 50
