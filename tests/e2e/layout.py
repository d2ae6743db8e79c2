"""The window's layout as the end-to-end scripts need it, in window coordinates.

Sizes and positions are read from the layout file itself (resources/hauptfenster.ui),
so nothing here repeats them; the disk columns follow from the paint box as
model/geometrie.h computes them. Keys of FELDER and KNOEPFE are the controls'
object names in the layout.
"""

from __future__ import annotations

import os
from xml.etree import ElementTree

UI_DATEI = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources", "hauptfenster.ui")


def _rechteck(widget: ElementTree.Element) -> tuple[int, int, int, int]:
    rect = widget.find("./property[@name='geometry']/rect")
    return tuple(int(rect.findtext(k)) for k in ("x", "y", "width", "height"))


def _rechtecke(fenster: ElementTree.Element) -> dict[str, tuple[int, int, int, int]]:
    """Every widget inside the window, by name: (x, y, width, height) in window coordinates."""
    rechtecke = {}

    def durchgehen(eltern: ElementTree.Element, x0: int, y0: int) -> None:
        for widget in eltern.findall("./widget"):
            x, y, breite, hoehe = _rechteck(widget)
            rechtecke[widget.get("name")] = (x0 + x, y0 + y, breite, hoehe)
            durchgehen(widget, x0 + x, y0 + y)

    durchgehen(fenster, 0, 0)
    return rechtecke


_FENSTER = ElementTree.parse(UI_DATEI).getroot().find("./widget")
_RECHTECKE = _rechtecke(_FENSTER)


def _mitte(name: str) -> tuple[int, int]:
    x, y, breite, hoehe = _RECHTECKE[name]
    return x + breite // 2, y + hoehe // 2


FENSTER_GROESSE = _rechteck(_FENSTER)[2:]
MALFLAECHE = _RECHTECKE["malflaeche"][2:]  # at the window's top left

# The disk columns, as model/geometrie.h lays them out: 80 pixels of margin in
# all, 25 columns of whole pixels, centred.
SPALTENBREITE = (MALFLAECHE[0] - 80) // 25
RAND = (MALFLAECHE[0] - 25 * SPALTENBREITE) // 2  # column 0's left edge line, over no disk
ACHSE = MALFLAECHE[1] // 2  # a click at y <= ACHSE turns a disk up
OBEN = ACHSE // 2  # a y in the upper half of the cylinder
UNTEN = ACHSE + ACHSE // 2  # and one in the lower half


def spalte_links(k: int) -> int:
    """x of the left edge line of disk column k; column k takes x spalte_links(k) + 1 to spalte_links(k + 1)."""
    return RAND + SPALTENBREITE * k


def spalten_mitte(k: int) -> int:
    """x of the middle of disk column k."""
    return spalte_links(k) + SPALTENBREITE // 2


# Where a click reaches each control. The speed field is clicked left of the
# arrows at its right edge.
FELDER = {name: _mitte(name) for name in ("reihenfolge", "verschiebungskode", "klartext", "geheimtext")}
_x, _y, _breite, _hoehe = _RECHTECKE["tempo"]
FELDER["tempo"] = (_x + 16, _y + _hoehe // 2)
PFEIL_AUF = (_x + _breite - 7, _y + 6)
PFEIL_AB = (_x + _breite - 7, _y + _hoehe - 6)
KNOEPFE = {name: _mitte(name)
           for name in ("vertauschen", "kodieren", "dekodieren", "walzeVorwaerts", "walzeRueckwaerts", "uebernehmen")}
