#!/usr/bin/env python3
"""The built program on Xvfb, driven with xdotool; fields read back through the clipboard.

    walze_test.py --program PATH [unittest arguments, e.g. WalzeTest.test_abbruch]
    walze_test.py --program PATH --screenshot FILE   (only the picture of the window at start)

The tests that wait for the program to come to rest need the debug build's
state read-out (ZIDIRIRAZ_ZUSTAND); the screenshot works with any build.
"""

from __future__ import annotations

import argparse
import os
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from layout import FELDER, MALFLAECHE, OBEN, RAND, UNTEN, spalten_mitte  # noqa: E402
from xsitzung import Sitzung, sanitizer_bericht, warten  # noqa: E402

PROGRAMM = ""

START_STELLUNG = [0] * 25
# MATHEMATIK from the start state: 12, 0, 22, 9, 20, 23, 0, 23, 7 and 1 steps.
NACH_KODIEREN = [12, 0, 22, 9, 20, 23, 0, 23, 7, 1] + [0] * 15


class SitzungsTest(unittest.TestCase):
    """One fresh program on its own X server per test."""

    umgebung: dict[str, str] = {}  # added to the program's environment

    def setUp(self):
        self.s = Sitzung(PROGRAMM, self.umgebung)
        self.s.__enter__()
        self.addCleanup(self.s.__exit__, None, None, None)
        self.addCleanup(self._kein_sanitizer_bericht)
        start = self.s.ruhe()
        self.assertEqual(start.stellung, START_STELLUNG)

    def _kein_sanitizer_bericht(self):
        self.assertTrue(self.s.lebt(), f"the program ended:\n{self.s.fehlerausgabe()[-4000:]}")
        self.assertFalse(sanitizer_bericht(self.s.fehlerausgabe()), self.s.fehlerausgabe()[-4000:])

    def ruhe(self):
        zustand = self.s.ruhe()
        self.assertEqual(zustand.fehler(), [])
        self.assertEqual(self.s.boxen(), [])
        return zustand

    def lauf_abwarten(self):
        """Waits until an encoding run is under way, as a read-out written inside it says."""
        def laeuft():
            zustand = self.s.melden_lassen()
            return zustand if zustand and zustand.tiefe >= 1 and zustand.kodieren == "Abbruch" else None

        return warten(laeuft, 30, "the run to be under way")


class WalzeTest(SitzungsTest):
    def test_kodieren_und_zurueck_dekodieren(self):
        self.s.feld_setzen("tempo", "0")
        self.s.knopf("kodieren")
        zustand = self.ruhe()
        self.assertEqual(self.s.feld_lesen("geheimtext"), "QELMVAJAZB")
        self.assertEqual(zustand.stellung, NACH_KODIEREN)
        self.assertEqual(zustand.eingang[:10], "MATHEMATIK")
        self.assertEqual(self.s.feld_lesen("verschiebungskode"), "3")

        # Something else in the plain field first, so the decoding must write it.
        self.s.feld_setzen("klartext", "xyz")
        self.assertEqual(self.s.feld_lesen("klartext"), "XYZ")
        self.s.knopf("dekodieren")
        zustand = self.ruhe()
        self.assertEqual(self.s.feld_lesen("klartext"), "MATHEMATIK")
        self.assertEqual(self.s.feld_lesen("verschiebungskode"), "-3")
        self.assertEqual(zustand.stellung, [(s + 3) % 26 for s in NACH_KODIEREN[:10]] + [0] * 15)
        self.assertEqual(zustand.eingang[:10], "QELMVAJAZB")

    def test_vertauschen_nach_dem_start(self):
        self.s.knopf("vertauschen")
        self.ruhe()
        self.assertEqual(self.s.feld_lesen("reihenfolge"), "YLKGCTNIMHPXEZOQVFBDJRWUS")

    def test_abbruch_bei_tempo_10(self):
        self.s.feld_setzen("tempo", "10")
        self.s.knopf("kodieren")
        waehrend = self.lauf_abwarten()
        self.assertFalse(waehrend.bereit)
        self.s.knopf("kodieren")  # now captioned "Abbruch"
        zustand = self.ruhe()

        geheim = self.s.feld_lesen("geheimtext")
        self.assertEqual(len(geheim), 10)
        self.assertEqual(geheim, zustand.ausgang[:10])
        self.assertNotEqual(geheim, "QELMVAJAZB")
        # Stopped early, and every disk it turned went whole steps towards its target.
        self.assertNotEqual(zustand.stellung, NACH_KODIEREN)
        self.assertTrue(all(0 <= s <= z for s, z in zip(zustand.stellung, NACH_KODIEREN)), zustand.stellung)
        self.assertGreater(sum(zustand.stellung), 0)

    def test_scheibenklick_oben_und_unten(self):
        # Column 3 up twice (a double click), column 24 down once, a click left of
        # the disks does nothing.
        self.s.klick(spalten_mitte(3), 5, wiederholen=2)
        self.s.klick(spalten_mitte(24), MALFLAECHE[1] - 12, knopf=3)
        self.s.klick(RAND // 2, OBEN)
        zustand = self.ruhe()
        erwartet = [0] * 25
        erwartet[3], erwartet[24] = 2, 25
        self.assertEqual(zustand.stellung, erwartet)


    def test_fehlerbox_und_fokus_danach(self):
        # A shift code that is no number: the turn's frame fails, one box comes.
        self.s.feld_setzen("verschiebungskode", "x")
        self.s.knopf("walzeVorwaerts")
        boxen = warten(self.s.boxen, 30, "the error box")
        self.assertEqual(len(boxen), 1)
        self.assertEqual(int(self.s.xdotool("getwindowfocus").strip()), boxen[0])
        self.s.tasten("Return")
        warten(lambda: not self.s.boxen(), 10, "the box to close")
        # Without a window manager the focus would now sit on the root window.
        warten(lambda: int(self.s.xdotool("getwindowfocus").strip()) == self.s.fenster, 10,
               "the focus back on the main window")

        # Keys reach the window again without a hand-made focus.
        self.s.klick(*FELDER["verschiebungskode"])
        self.s.tasten("ctrl+a", "3")
        self.s.knopf("walzeVorwaerts")
        zustand = self.ruhe()
        self.assertEqual(self.s.feld_lesen("verschiebungskode"), "3")
        # Nothing is undone: the failed turn's positions stay, so two turns forwards.
        self.assertEqual(zustand.stellung, [2] * 25)


class RobustheitTest(SitzungsTest):
    """Bursts of clicks, the close button at awkward moments, and texts that
    would be markup: the program survives, ends at once, and shows them literally."""

    # AddressSanitizer holds freed memory back for a while, which would hide
    # what the program itself keeps; memory is measured without that.
    umgebung = {"ASAN_OPTIONS": "detect_leaks=0:quarantine_size_mb=0"}

    def beenden(self, was: str) -> None:
        code, sekunden = self.s.schliessen_und_warten(timeout=30)
        print(f"{was}: the program ended {sekunden:.2f} s after the close request, code {code}", file=sys.stderr)
        self.assertEqual(code, 0, f"{was}: {self.s.fehlerausgabe()[-4000:]}")

    def _kein_sanitizer_bericht(self):
        # These tests end the program themselves.
        self.assertFalse(sanitizer_bericht(self.s.fehlerausgabe()), self.s.fehlerausgabe()[-4000:])

    def test_sechstausend_klicks_im_millisekundentakt(self):
        self.s.klickserie(spalten_mitte(7), OBEN, 6000, abstand_ms=1)
        self.assertTrue(self.s.lebt(), self.s.fehlerausgabe()[-4000:])
        zustand = warten(self.s.melden_lassen, 30, "a read-out after the burst")
        self.assertEqual(zustand.fehler(), [])
        self.assertLessEqual(zustand.tiefe, 32)
        self.beenden("6000 clicks")

    def test_schliessen_waehrend_eines_laufs_bei_tempo_10(self):
        self.s.feld_setzen("tempo", "10")
        self.s.knopf("kodieren")
        self.lauf_abwarten()
        self.beenden("a run at speed 10")

    def test_schliessen_waehrend_eines_schritts_bei_tempo_eine_million(self):
        # Typed and not left: the field keeps 1000000, and a click reads it.
        self.s.feld_setzen("tempo", "1000000")
        self.s.klick(spalten_mitte(3), UNTEN)
        warten(lambda: (z := self.s.melden_lassen()) is not None and z.drehwinkel[3] != 0.0, 30,
               "the disk to turn")
        self.beenden("a step at speed 1000000")

    def test_fehlerbox_zeigt_markup_und_riesentexte_woertlich_und_auf_dem_schirm(self):
        breite, hoehe = 1280, 1024
        texte = {
            "image": "<img src=/dev/zero>",
            "tables": "<table><tr><td>" * 30 + "7",
            "huge": "7" * 100000,
        }
        speicher = {}
        for name, text in texte.items():
            for mal in range(2):
                self.s.einfuegen("verschiebungskode", text)
                self.s.knopf("uebernehmen")
                boxen = warten(self.s.boxen, 30, f"the box for {name}")
                x, y, w, h = self.s.lage(boxen[0])
                self.assertTrue(0 <= x and 0 <= y and x + w <= breite and y + h <= hoehe,
                                f"{name}: box at {x},{y} size {w}x{h}")
                # Ctrl+C in the box copies the whole message, the text unshortened.
                self.s.zwischenablage_setzen("-")
                self.s.fokussieren(boxen[0])
                self.s.tasten("ctrl+c")
                kopie = warten(lambda: (k := self.s.zwischenablage()) not in (None, "-") and k, 10,
                               "the copied message")
                self.assertEqual(kopie, f"'{text}' is not a valid integer value.", name)
                self.s.tasten("Return")
                warten(lambda: not self.s.boxen(), 10, "the box to close")
                speicher[name, mal] = self.s.speicher_kib()
        self.s.feld_setzen("verschiebungskode", "3")
        self.ruhe()
        # Markup taken for markup would load /dev/zero without end; shown as
        # text, the same box a second time costs next to nothing more.
        print(f"resident memory after each box, KiB: {speicher}", file=sys.stderr)
        for name in texte:
            self.assertLess(speicher[name, 1] - speicher[name, 0], 10 * 1024, (name, speicher))


class TastenTest(SitzungsTest):
    def test_grossfeld_rueckgaengig_und_mittelklick(self):
        # Typed small, shown in capitals, and Ctrl+Z takes it back.
        self.s.feld_setzen("klartext", "abc")
        self.assertEqual(self.s.feld_lesen("klartext"), "ABC")
        self.s.klick(*FELDER["klartext"])
        self.s.tasten("End", "ctrl+z")
        self.assertEqual(self.s.feld_lesen("klartext"), "MATHEMATIK")
        self.s.tasten("End", "ctrl+shift+z")
        self.assertEqual(self.s.feld_lesen("klartext"), "ABC")

        # X11's middle click pastes the selection, in capitals, as a step of its own.
        subprocess.run(["xclip", "-i", "-selection", "primary"], input=b"xyz", env=self.s._x_umgebung(),
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=10)
        self.s.fokussieren()
        self.s.klick(*FELDER["geheimtext"], knopf=2)
        self.assertEqual(self.s.feld_lesen("geheimtext"), "XYZ")
        self.s.klick(*FELDER["geheimtext"])
        self.s.tasten("ctrl+z")
        self.assertEqual(self.s.feld_lesen("geheimtext"), "")

    def test_return_drueckt_den_knopf_im_fokus(self):
        # Tab from the shift code goes to "Vertauschen"; Return presses it.
        self.s.fokussieren()
        self.s.klick(*FELDER["verschiebungskode"])
        self.s.tasten("Tab", "Return")
        self.ruhe()
        self.assertEqual(self.s.feld_lesen("reihenfolge"), "YLKGCTNIMHPXEZOQVFBDJRWUS")
        # Keypad Enter on "Walze vorwärts", six Tabs on from the shift code.
        self.s.klick(*FELDER["verschiebungskode"])
        self.s.tasten(*["Tab"] * 6, "KP_Enter")
        self.assertEqual(self.ruhe().stellung, [1] * 25)


class OhneAnzeigeTest(unittest.TestCase):
    def test_eine_zeile_und_fehlercode(self):
        umgebung = {k: v for k, v in os.environ.items()
                    if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
        ergebnis = subprocess.run([PROGRAMM], env=umgebung, capture_output=True, text=True, timeout=60)
        self.assertNotEqual(ergebnis.returncode, 0)
        self.assertEqual(ergebnis.stdout, "")
        zeilen = ergebnis.stderr.splitlines()
        self.assertEqual(len(zeilen), 1, ergebnis.stderr)
        self.assertIn("DISPLAY", zeilen[0])
        self.assertNotIn("qt.qpa", ergebnis.stderr)
        self.assertNotIn("plugin", ergebnis.stderr)


def bild_am_start(datei: str) -> None:
    """The window at start, once its first frame shows (no read-out needed)."""
    with Sitzung(PROGRAMM) as s:
        x, y, _, _ = s.lage(s.fenster)

        def holz_sichtbar():
            # A pixel on the middle disk's wood: white until the first frame is drawn.
            punkt = subprocess.run(["import", "-window", "root", "-crop", f"1x1+{x + spalten_mitte(12) - 10}+{y + 300}",
                                    "txt:-"], env=s._x_umgebung(), capture_output=True, text=True, timeout=30).stdout
            return "#FFFFFF" not in punkt.upper() and "(255,255,255" not in punkt.replace(" ", "")

        warten(holz_sichtbar, 60, "the first frame")
        os.makedirs(os.path.dirname(os.path.abspath(datei)), exist_ok=True)
        s.bild(datei)


def main() -> None:
    global PROGRAMM
    parser = argparse.ArgumentParser(add_help=False)
    parser.add_argument("--program", required=True)
    parser.add_argument("--screenshot")
    argumente, rest = parser.parse_known_args()
    PROGRAMM = os.path.abspath(argumente.program)
    if argumente.screenshot:
        bild_am_start(argumente.screenshot)
        print(f"wrote {argumente.screenshot}")
        return
    unittest.main(argv=[sys.argv[0], *rest], verbosity=2)


if __name__ == "__main__":
    main()
