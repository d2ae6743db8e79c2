"""The window's layout as the end-to-end scripts need it, in window coordinates.

Sizes and positions are read from the layout file itself (resources/main_window.ui),
so nothing here repeats them; the disk columns follow from the paint box as
model/geometry.h computes them. Keys of FIELDS and BUTTONS are the controls'
object names in the layout.
"""

from __future__ import annotations

import os
from xml.etree import ElementTree

UI_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources", "main_window.ui")


def _rect(widget: ElementTree.Element) -> tuple[int, int, int, int]:
    rect = widget.find("./property[@name='geometry']/rect")
    return tuple(int(rect.findtext(k)) for k in ("x", "y", "width", "height"))


def _rects(window: ElementTree.Element) -> dict[str, tuple[int, int, int, int]]:
    """Every widget inside the window, by name: (x, y, width, height) in window coordinates."""
    rects = {}

    def walk(parent: ElementTree.Element, x0: int, y0: int) -> None:
        for widget in parent.findall("./widget"):
            x, y, width, height = _rect(widget)
            rects[widget.get("name")] = (x0 + x, y0 + y, width, height)
            walk(widget, x0 + x, y0 + y)

    walk(window, 0, 0)
    return rects


_WINDOW = ElementTree.parse(UI_FILE).getroot().find("./widget")
_RECTS = _rects(_WINDOW)


def _middle(name: str) -> tuple[int, int]:
    x, y, width, height = _RECTS[name]
    return x + width // 2, y + height // 2


WINDOW_SIZE = _rect(_WINDOW)[2:]
CONTROL_BAR = _RECTS["controlBar"]  # every control lies in it: (x, y, width, height) in the window
CANVAS = _RECTS["canvas"][2:]  # at the window's top left

# The disk columns, as model/geometry.h lays them out: 80 pixels of margin in
# all, 25 columns of whole pixels, centred.
COLUMN_WIDTH = (CANVAS[0] - 80) // 25
MARGIN = (CANVAS[0] - 25 * COLUMN_WIDTH) // 2  # column 0's left edge line, over no disk
AXLE = CANVAS[1] // 2  # a click at y <= AXLE turns a disk up
TOP = AXLE // 2  # a y in the upper half of the cylinder
BOTTOM = AXLE + AXLE // 2  # and one in the lower half


def column_left(k: int) -> int:
    """x of the left edge line of disk column k; column k takes x column_left(k) + 1 to column_left(k + 1)."""
    return MARGIN + COLUMN_WIDTH * k


def column_middle(k: int) -> int:
    """x of the middle of disk column k."""
    return column_left(k) + COLUMN_WIDTH // 2


# Where a click reaches each control. The speed field is clicked left of the
# arrows at its right edge.
FIELDS = {name: _middle(name) for name in ("diskOrder", "shiftCode", "plainMessage", "secretMessage")}
_x, _y, _width, _height = _RECTS["speed"]
FIELDS["speed"] = (_x + 16, _y + _height // 2)
ARROW_UP = (_x + _width - 7, _y + 6)
ARROW_DOWN = (_x + _width - 7, _y + _height - 6)
BUTTONS = {name: _middle(name)
           for name in ("shuffle", "encode", "decode", "cylinderForward", "cylinderBackward", "apply")}
