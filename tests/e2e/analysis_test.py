#!/usr/bin/env python3
"""The analysis window of the built program on Xvfb, driven with xdotool.

    analysis_test.py --program PATH --text-program PATH [unittest arguments]

The program starts with --analyse on a screen wide enough for both windows side
by side. Cipher texts are made by zidiriraz-text (--text-program) from the
held-out German prose. The analysis window's debug read-out (ZIDIRIRAZ_STATE
with ".analysis" appended) tells whether a search goes on and what its labels
say; the main window's fields are read back through the clipboard. The times
printed are what the README gives: how long a break takes in the window, and
how soon the windows answer while a search goes on.
"""

from __future__ import annotations

import argparse
import os
import statistics
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from layout import CONTROL_BAR  # noqa: E402
from xsession import Session, close_window, has_sanitizer_report, wait_for  # noqa: E402

PROGRAM = ""
TEXT_PROGRAM = ""
PROSE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "analysis", "data", "held_out.de")
ORDER = "YNXWSZJGFQRDVMTOHUPLEKICB"
CODE = 10
LONG_WORD = "nachbarn"  # stands in the held-out prose; a word makes the long search longer still


def first_plain_line() -> str:
    """The first line of the held-out prose as a message keeps it: what decoding the first cipher line gives."""
    result = subprocess.run([TEXT_PROGRAM, "dekodieren", "--reihenfolge", ORDER, "--kode", str(-CODE)],
                            input=cipher_lines()[0], capture_output=True, text=True, check=True, timeout=60)
    return result.stdout.strip()


def cipher_lines() -> list[str]:
    """The held-out prose enciphered with ORDER and CODE, lines of 25 letters."""
    with open(PROSE, encoding="utf-8") as prose:
        result = subprocess.run([TEXT_PROGRAM, "kodieren", "--reihenfolge", ORDER, "--kode", str(CODE)],
                                input=prose.read(), capture_output=True, text=True, check=True, timeout=60)
    return result.stdout.splitlines()


def lines_off_rows_of_their_own(count: int, seed: int) -> tuple[list[str], list[int]]:
    """The first `count` lines of the held-out prose, each written off a row drawn from `seed`, and the rows' codes."""
    with open(PROSE, encoding="utf-8") as prose:
        result = subprocess.run([TEXT_PROGRAM, "kodieren", "--reihenfolge", ORDER, "--kode", "zufall", "--samen",
                                 str(seed), "--verlauf"],
                                input=prose.read(), capture_output=True, text=True, check=True, timeout=60)
    codes = [int(code) for code in result.stderr.strip().split(": ", 1)[1].split(",")]
    return result.stdout.splitlines()[:count], codes[:count]


class AnalysisTest(unittest.TestCase):
    def setUp(self):
        self.s = Session(PROGRAM, arguments=("--analyse",), screen=(1920, 1080))
        self.s.__enter__()
        self.addCleanup(self.s.__exit__, None, None, None)
        self.s.idle()
        self.analysis = wait_for(self.find_analysis, 30, "the analysis window")
        self.analysis_file = self.s.state_file + ".analysis"
        wait_for(self.readout, 30, "the analysis window's read-out")

    def find_analysis(self) -> int:
        found = self.s.xdotool("search", "--onlyvisible", "--name", "^Kryptoanalyse").split()
        return int(found[0]) if found else 0

    def readout(self) -> dict[str, str] | None:
        try:
            with open(self.analysis_file, encoding="utf-8") as file:
                line = file.read().strip()
        except FileNotFoundError:
            return None
        return {k: v.replace("_", " ") for k, v in (part.split("=", 1) for part in line.split())} if line else None

    def wait_readout(self, condition, timeout: float, what: str) -> dict[str, str]:
        return wait_for(lambda: (lambda r: r if r and condition(r) else None)(self.readout()), timeout, what, 0.005)

    def no_sanitizer_report(self):
        self.assertFalse(has_sanitizer_report(self.s.stderr_output()), self.s.stderr_output()[-4000:])

    # -- the break

    def paste_cipher(self, lines: list[str], words: str = "") -> None:
        """Into the cipher text field, which has the focus since the window opened."""
        self.s.set_clipboard("\n".join(lines) + "\n")
        self.s.focus(self.analysis)
        self.s.keys("ctrl+a", "ctrl+v")
        if words:
            self.s.keys("Tab")
            self.s.type_text(words)
            self.s.keys("shift+Tab")

    def start_break(self) -> float:
        """Ctrl+Return; the moment the search is under way, as the read-out says."""
        self.s.focus(self.analysis)
        self.s.keys("ctrl+Return")
        self.wait_readout(lambda r: r["searching"] == "1", 30, "the search to start")
        return time.monotonic()

    def main_window_answers(self, count: int = 10) -> list[float]:
        """Seconds from a pointer move over the main window's picture to its handler's read-out."""
        times = []
        for _ in range(count):
            start = time.monotonic()
            self.assertIsNotNone(self.s.request_readout(timeout=5))
            times.append(time.monotonic() - start)
        return times

    # -- the tests

    def test_five_lines_broken_and_the_order_read_from_the_main_window(self):
        self.paste_cipher(cipher_lines()[:5])
        start = self.start_break()
        end = self.wait_readout(lambda r: r["searching"] == "0", 120, "the break to end")
        print(f"a 5-line break in the window: {time.monotonic() - start:.2f} s from the search's start "
              f"to its end in the read-out; the window says: {end['status']}", file=sys.stderr)
        self.assertTrue(end["status"].startswith("Gebrochen in"), end)
        self.assertIn(ORDER, end["key"])
        self.assertEqual(end["letterCount"], "Die Nachricht hat 125 Buchstaben.")
        self.s.idle()
        self.assertEqual(self.s.read_field("diskOrder"), ORDER)
        self.assertEqual(self.s.read_field("shiftCode"), str(-CODE))
        self.assertEqual(self.s.read_field("plainMessage"), first_plain_line())
        self.no_sanitizer_report()

    def test_lines_off_rows_of_their_own_broken_with_nothing_to_choose(self):
        lines, codes = lines_off_rows_of_their_own(5, 1917)
        self.assertGreater(len(set(codes)), 1, codes)
        self.paste_cipher(lines)
        self.start_break()
        end = self.wait_readout(lambda r: r["searching"] == "0", 180, "the break to end")
        self.assertTrue(end["status"].startswith("Gebrochen in"), end)
        self.assertIn(ORDER, end["key"])
        self.s.idle()
        # The order, and the first line with its own row, as a decode of the main window leaves them.
        self.assertEqual(self.s.read_field("diskOrder"), ORDER)
        self.assertEqual(self.s.read_field("shiftCode"), str(-codes[0]))
        self.assertEqual(self.s.read_field("plainMessage"), first_plain_line())
        self.no_sanitizer_report()

    def test_stop_in_mid_search_and_the_windows_answer_meanwhile(self):
        at_rest = self.main_window_answers()
        self.paste_cipher(cipher_lines(), LONG_WORD)
        self.start_break()
        searching = self.main_window_answers()
        # A key in the analysis window during its own search: Ctrl+Tab to the Lesen tab, which reads the
        # main window's secret message (empty, and says so).
        self.s.focus(self.analysis)
        start = time.monotonic()
        self.s.keys("ctrl+Tab")
        self.wait_readout(lambda r: r["source"].startswith("Die Geheimnachricht des Hauptfensters ist leer"), 10,
                          "the Lesen tab")
        key_answered = time.monotonic() - start
        self.assertEqual(self.readout()["searching"], "1", "the search ended before it could be stopped")
        self.s.focus(self.analysis)
        start = time.monotonic()
        self.s.keys("Escape")
        end = self.wait_readout(lambda r: r["searching"] == "0", 10, "the search to stop")
        stopped = time.monotonic() - start
        print(f"the main window answers a pointer move in {statistics.median(at_rest) * 1000:.0f} ms at rest, "
              f"{statistics.median(searching) * 1000:.0f} ms (at most {max(searching) * 1000:.0f} ms) during a "
              f"search; Ctrl+Tab in the analysis window is answered in {key_answered * 1000:.0f} ms; Escape to "
              f"the search's end in the read-out: {stopped * 1000:.0f} ms", file=sys.stderr)
        self.assertTrue(end["status"].startswith("Angehalten"), end)
        self.assertEqual(end["key"], "")
        self.no_sanitizer_report()

    def test_closing_the_analysis_window_in_mid_search(self):
        self.paste_cipher(cipher_lines(), LONG_WORD)
        self.start_break()
        start = time.monotonic()
        close_window(self.s.x.number, self.analysis)
        self.wait_readout(lambda r: r["visible"] == "0", 10, "the window to close")
        closed = time.monotonic() - start
        self.wait_readout(lambda r: r["searching"] == "0", 10, "the search to end")
        print(f"closing the analysis window in mid-search: closed after {closed * 1000:.0f} ms, the search ended "
              f"after {(time.monotonic() - start) * 1000:.0f} ms", file=sys.stderr)
        wait_for(lambda: not self.find_analysis(), 10, "the window to leave the screen")
        self.assertTrue(self.s.alive())
        self.s.idle()
        self.assertEqual(self.s.read_field("diskOrder"), "BCDEFGHIJKLMNOPQRSTUVWXYZ")
        self.no_sanitizer_report()

    def test_closing_the_main_window_in_mid_search_ends_the_program(self):
        self.paste_cipher(cipher_lines(), LONG_WORD)
        self.start_break()
        code, seconds = self.s.close_and_wait()
        print(f"closing the main window in mid-search: the program ended after {seconds:.2f} s", file=sys.stderr)
        self.assertEqual(code, 0)
        self.no_sanitizer_report()

    def test_a_message_too_short_is_named(self):
        self.paste_cipher(cipher_lines()[:2])
        self.start_break()
        end = self.wait_readout(lambda r: r["searching"] == "0", 120, "the break to end")
        self.assertTrue(end["letterCount"].startswith("Zu kurz zum Brechen: die Nachricht hat 50 Buchstaben; "
                                                      "sie bräuchte etwa "), end)
        self.no_sanitizer_report()


def overlap(a: tuple[int, int, int, int], b: tuple[int, int, int, int]) -> bool:
    """Whether two rectangles (x, y, width, height) share a pixel."""
    return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]


def on_screen(rect: tuple[int, int, int, int], screen: tuple[int, int]) -> tuple[int, int, int, int]:
    """The part of rect that lies on the screen."""
    x, y = max(rect[0], 0), max(rect[1], 0)
    return x, y, max(0, min(rect[0] + rect[2], screen[0]) - x), max(0, min(rect[1] + rect[3], screen[1]) - y)


class PlacementTest(unittest.TestCase):
    """Where the analysis window opens on screens of several sizes, at start (--analyse) and later (F9)."""

    SCREENS = ((1920, 1080), (1366, 768), (1024, 768), (800, 600))

    def windows_on(self, screen: tuple[int, int], at_start: bool) -> tuple[tuple, tuple]:
        with Session(PROGRAM, arguments=("--analyse",) if at_start else (), screen=screen) as s:
            s.idle()
            if not at_start:
                s.focus()
                s.keys("F9")
            found = wait_for(lambda: s.xdotool("search", "--onlyvisible", "--name", "^Kryptoanalyse").split(), 30,
                             "the analysis window")
            analysis = s.position(int(found[0]))
            main = s.position(s.window)
            self.assertFalse(has_sanitizer_report(s.stderr_output()), s.stderr_output()[-4000:])
            return main, analysis

    def check(self, at_start: bool) -> None:
        for screen in self.SCREENS:
            with self.subTest(screen=screen):
                main, analysis = self.windows_on(screen, at_start)
                print(f"{screen[0]} x {screen[1]}: main window {main}, analysis window {analysis}", file=sys.stderr)
                self.assertEqual(on_screen(analysis, screen), analysis, "the analysis window leaves the screen")
                controls = on_screen((main[0] + CONTROL_BAR[0], main[1] + CONTROL_BAR[1], *CONTROL_BAR[2:]), screen)
                self.assertFalse(overlap(analysis, controls), "the analysis window covers the main window's controls")
                if screen[0] >= main[2] + analysis[2]:
                    self.assertFalse(overlap(analysis, main), "not side by side where the screen has room")
                    self.assertEqual(on_screen(main, screen), main, "the main window leaves the screen")

    def test_at_start(self):
        self.check(at_start=True)

    def test_opened_later(self):
        self.check(at_start=False)


def main() -> None:
    global PROGRAM, TEXT_PROGRAM
    parser = argparse.ArgumentParser(add_help=False)
    parser.add_argument("--program", required=True)
    parser.add_argument("--text-program", required=True)
    arguments, rest = parser.parse_known_args()
    PROGRAM = os.path.abspath(arguments.program)
    TEXT_PROGRAM = os.path.abspath(arguments.text_program)
    unittest.main(argv=[sys.argv[0], *rest], verbosity=2)


if __name__ == "__main__":
    main()
