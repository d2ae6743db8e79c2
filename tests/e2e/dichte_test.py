#!/usr/bin/env python3
"""The built program on Xvfb at the scale factors 1, 1.5 and 2 (QT_SCALE_FACTOR).

    dichte_test.py --program PATH [unittest arguments]

The window's place comes from xdotool, its pixels from the X server through
ImageMagick's import. The cylinder must lie on the device pixels one to one,
its lines whole device pixels thick; a window larger than the screen must
start at the screen's top-left corner. Works with any build.
"""

from __future__ import annotations

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from layout import FENSTER_GROESSE  # noqa: E402
from xsitzung import TITEL, XServer, programm_starten, sanitizer_bericht, warten  # noqa: E402

PROGRAMM = ""

NAVY = (0, 0, 128)
MAROON = (128, 0, 0)

# Device positions worked out by hand for the window's layout (a = 36, x0 = 45,
# R = 196): column k's left edge is round((45 + 36k) r) half up, every line is
# max(1, round r) pixels thick; the edge between rows -1 and 0 is
# round(sin(-pi/28) * 196r + 276r).
DICHTEN = {
    "1": {"spalte": 45, "schritt": 36, "linie": 1, "streifen": 47, "kante": 254},
    "1.5": {"spalte": 68, "schritt": 54, "linie": 2, "streifen": 71, "kante": 381},
    "2": {"spalte": 90, "schritt": 72, "linie": 2, "streifen": 94, "kante": 508},
}


class Programm:
    """The program on its own Xvfb with a scale factor; stopped on the way out."""

    def __init__(self, faktor: str, breite: int, hoehe: int):
        self.verzeichnis = tempfile.mkdtemp(prefix="zw-dichte-")
        laufzeit = os.path.join(self.verzeichnis, "xdg")
        os.mkdir(laufzeit, 0o700)
        self.fehlerdatei = os.path.join(self.verzeichnis, "stderr.txt")
        self.breite, self.hoehe = breite, hoehe

        def umgebung(display: str) -> dict[str, str]:
            werte = {k: v for k, v in os.environ.items() if k not in ("QT_QPA_PLATFORM", "WAYLAND_DISPLAY")}
            asan = werte.get("ASAN_OPTIONS", "")
            werte.update(DISPLAY=display, XDG_RUNTIME_DIR=laufzeit, QT_SCALE_FACTOR=faktor,
                         ASAN_OPTIONS=(asan + ":" if asan else "") + "detect_leaks=0")
            return werte

        def fertig(x: XServer, prozess: subprocess.Popen) -> bool:
            self.x, self.prozess = x, prozess
            if prozess.poll() is not None:
                raise AssertionError(f"the program ended at start:\n{self.fehlerausgabe()}")
            return bool(self._x("xdotool", "search", "--onlyvisible", "--name", f"^{TITEL}$").stdout.strip())

        try:
            self.x, self.prozess, _ = programm_starten(PROGRAMM, self.verzeichnis, umgebung, fertig, breite, hoehe)
        except BaseException:
            shutil.rmtree(self.verzeichnis, ignore_errors=True)
            raise

    def schliessen(self) -> None:
        if self.prozess.poll() is None:
            self.prozess.kill()
            self.prozess.wait()
        self.x.stoppen()
        shutil.rmtree(self.verzeichnis, ignore_errors=True)

    def fehlerausgabe(self) -> str:
        with open(self.fehlerdatei, encoding="utf-8", errors="replace") as datei:
            return datei.read()

    def _x(self, *befehl: str) -> subprocess.CompletedProcess:
        return subprocess.run(befehl, env=dict(os.environ, DISPLAY=self.x.display), capture_output=True,
                              timeout=30)

    def lage(self, groesse: tuple[int, int]) -> tuple[int, int] | None:
        """Position of the visible main window of the given device size, once there is one."""
        if self.prozess.poll() is not None:
            raise AssertionError(f"the program ended:\n{self.fehlerausgabe()}")
        for fenster in self._x("xdotool", "search", "--onlyvisible", "--name", f"^{TITEL}$").stdout.split():
            werte = dict(z.split("=", 1) for z in
                         self._x("xdotool", "getwindowgeometry", "--shell", fenster).stdout.decode().split()
                         if "=" in z)
            if (int(werte.get("WIDTH", 0)), int(werte.get("HEIGHT", 0))) == groesse:
                return int(werte["X"]), int(werte["Y"])
        return None

    def bildschirm(self) -> bytes:
        """The root window as 8-bit RGB, row by row."""
        return self._x("import", "-window", "root", "-depth", "8", "rgb:-").stdout


class DichteTest(unittest.TestCase):
    def programm(self, faktor: str, breite: int = 2560, hoehe: int = 1600) -> Programm:
        p = Programm(faktor, breite, hoehe)
        self.addCleanup(p.schliessen)
        self.addCleanup(lambda: self.assertFalse(sanitizer_bericht(p.fehlerausgabe()), p.fehlerausgabe()[-4000:]))
        return p

    @staticmethod
    def geraetegroesse(faktor: str) -> tuple[int, int]:
        return tuple(int(float(faktor) * seite + 0.5) for seite in FENSTER_GROESSE)

    def test_bild_auf_den_geraetepixeln(self):
        for faktor, lage in DICHTEN.items():
            with self.subTest(faktor=faktor):
                p = self.programm(faktor)
                x0, y0 = warten(lambda: p.lage(self.geraetegroesse(faktor)), 60, "the main window")
                d = lage["linie"]

                def pixel(x: int, y: int, bild: bytes) -> tuple[int, int, int]:
                    i = ((y0 + y) * p.breite + x0 + x) * 3
                    return tuple(bild[i:i + 3])

                def gemalt():
                    bild = p.bildschirm()
                    return bild if pixel(lage["spalte"], lage["kante"], bild) == NAVY else None

                bild = warten(gemalt, 60, "the first frame")
                y = lage["kante"] + 4 * d  # inside row 0, clear of its separator
                for k in range(25):
                    links = lage["spalte"] + k * lage["schritt"]
                    self.assertEqual([pixel(links + i, y, bild) for i in range(d)], [NAVY] * d, f"column {k}")
                    self.assertNotEqual(pixel(links + d, y, bild), NAVY, f"column {k}: its line is {d} thick")
                self.assertNotEqual(pixel(lage["spalte"] - 1, y, bild), NAVY)
                # The separator between rows -1 and 0: a line of each strip, d rows each.
                x = lage["streifen"] + 1
                spalte = [pixel(x, lage["kante"] + dy, bild) for dy in range(-d - 1, d + 1)]
                self.assertEqual(spalte, [spalte[0]] + [MAROON] * (2 * d) + [spalte[-1]])
                self.assertNotEqual(spalte[0], MAROON)
                # The label "Eingang", 40 logical pixels below the top: laid out at
                # the device's size, not stretched from the logical picture, in
                # which device neighbours within one logical pixel would be equal.
                r = float(faktor)
                if r != 1:
                    paare = verschieden = 0
                    for y in range(int(20 * r), int(60 * r)):
                        for x in range(lage["spalte"], lage["spalte"] + int(100 * r)):
                            if int(x / r) == int((x + 1) / r):
                                paare += 1
                                verschieden += pixel(x, y, bild) != pixel(x + 1, y, bild)
                    self.assertGreater(verschieden, paare // 20, "the label is no stretched copy")

    def test_zu_grosses_fenster_startet_oben_links(self):
        # 1280 x 1024: at 1 the window is centred, at 2 it is larger than the screen.
        for faktor, erwartet in (("1", (145, 176)), ("2", (0, 0))):
            with self.subTest(faktor=faktor):
                p = self.programm(faktor, 1280, 1024)
                lage = warten(lambda: p.lage(self.geraetegroesse(faktor)), 60, "the main window")
                self.assertEqual(lage, erwartet)


def main() -> None:
    global PROGRAMM
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True)
    argumente, rest = parser.parse_known_args()
    PROGRAMM = os.path.abspath(argumente.program)
    unittest.main(argv=[sys.argv[0], *rest], verbosity=2)


if __name__ == "__main__":
    main()
