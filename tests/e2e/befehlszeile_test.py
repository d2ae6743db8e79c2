#!/usr/bin/env python3
"""The built program's command line, with no X server: --help and --version
answer without a display, an unknown option or argument gets the usage and exit
code 2, and Qt's own options still start the window.

    befehlszeile_test.py --program PATH --version X.Y.Z [unittest arguments]
"""

from __future__ import annotations

import argparse
import os
import subprocess
import sys
import tempfile
import unittest

PROGRAMM = ""
VERSION = ""


def ohne_anzeige() -> dict[str, str]:
    umgebung = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    # Qt keeps process-lifetime allocations that LeakSanitizer would report at exit.
    umgebung["ASAN_OPTIONS"] = umgebung.get("ASAN_OPTIONS", "") + ":detect_leaks=0"
    return umgebung


class BefehlszeileTest(unittest.TestCase):
    def setUp(self):
        laufzeit = tempfile.TemporaryDirectory(prefix="zw-befehlszeile-")
        self.addCleanup(laufzeit.cleanup)
        os.chmod(laufzeit.name, 0o700)
        # The offscreen platform: a window system that needs no X server.
        self.offscreen = dict(ohne_anzeige(), QT_QPA_PLATFORM="offscreen", XDG_RUNTIME_DIR=laufzeit.name)

    def aufruf(self, *argumente: str, umgebung: dict[str, str] | None = None) -> subprocess.CompletedProcess:
        return subprocess.run([PROGRAMM, *argumente], env=umgebung or ohne_anzeige(), capture_output=True, text=True,
                              timeout=60)

    def test_hilfe_ohne_anzeige(self):
        for option in ("--help", "-h"):
            with self.subTest(option):
                ergebnis = self.aufruf(option)
                self.assertEqual(ergebnis.returncode, 0, ergebnis.stderr)
                self.assertEqual(ergebnis.stderr, "")
                self.assertTrue(ergebnis.stdout.startswith(f"Usage: {PROGRAMM} [options]\n"), ergebnis.stdout)
                for zeile in ("-h, --help", "-v, --version", "zidiriraz(1)"):
                    self.assertIn(zeile, ergebnis.stdout)

    def test_version_ohne_anzeige(self):
        for option in ("--version", "-v"):
            with self.subTest(option):
                ergebnis = self.aufruf(option)
                self.assertEqual((ergebnis.returncode, ergebnis.stdout, ergebnis.stderr),
                                 (0, f"zidiriraz {VERSION}\n", ""))

    def test_unbekanntes_bekommt_die_benutzung_und_code_2(self):
        faelle = {"--gibtsnicht": "Unknown option 'gibtsnicht'.", "-x": "Unknown option 'x'.",
                  "nachricht.txt": "Unexpected argument 'nachricht.txt'."}
        for argument, meldung in faelle.items():
            with self.subTest(argument):
                ergebnis = self.aufruf(argument, umgebung=self.offscreen)
                self.assertEqual(ergebnis.returncode, 2, ergebnis.stderr)
                self.assertEqual(ergebnis.stdout, "")
                self.assertIn(f"zidiriraz: {meldung}\n", ergebnis.stderr)
                self.assertIn(f"Usage: {PROGRAMM} [options]\n", ergebnis.stderr)

    def test_ohne_optionen_und_mit_qts_eigenen_startet_das_fenster(self):
        for argumente in ([], ["-style", "Fusion", "-reverse"]):
            with self.subTest(argumente):
                with tempfile.TemporaryFile() as fehler:
                    prozess = subprocess.Popen([PROGRAMM, *argumente], env=self.offscreen, stdout=subprocess.DEVNULL,
                                               stderr=fehler)
                    try:
                        # A refused command line ends the program at once; the window stays.
                        with self.assertRaises(subprocess.TimeoutExpired):
                            prozess.wait(timeout=3)
                    finally:
                        prozess.kill()
                        prozess.wait()
                    fehler.seek(0)
                    self.assertNotIn(b"Usage:", fehler.read())


def main() -> None:
    global PROGRAMM, VERSION
    parser = argparse.ArgumentParser(add_help=False)
    parser.add_argument("--program", required=True)
    parser.add_argument("--version", required=True)
    argumente, rest = parser.parse_known_args()
    PROGRAMM = os.path.abspath(argumente.program)
    VERSION = argumente.version
    unittest.main(argv=[sys.argv[0], *rest], verbosity=2)


if __name__ == "__main__":
    main()
