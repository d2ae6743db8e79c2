#!/usr/bin/env python3
"""The built program on Xvfb, driven with xdotool; fields read back through the clipboard.

    cylinder_test.py --program PATH [unittest arguments, e.g. CylinderTest.test_abort_at_speed_10]
    cylinder_test.py --program PATH --screenshot FILE [--language en]   (only the window at start)

The tests that wait for the program to come to rest need the debug build's
state read-out (ZIDIRIRAZ_STATE); the screenshot works with any build.
"""

from __future__ import annotations

import argparse
import os
import random
import string
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from layout import FIELDS, CANVAS, TOP, MARGIN, BOTTOM, column_middle  # noqa: E402
from xsession import ABORT_CAPTION, Session, has_sanitizer_report, wait_for  # noqa: E402

PROGRAM = ""

START_POSITIONS = [0] * 25
# MATHEMATIK from the start state: 12, 0, 22, 9, 20, 23, 0, 23, 7 and 1 steps.
AFTER_ENCODING = [12, 0, 22, 9, 20, 23, 0, 23, 7, 1] + [0] * 15


class SessionTest(unittest.TestCase):
    """One fresh program on its own X server per test."""

    environment: dict[str, str] = {}  # added to the program's environment
    arguments: tuple[str, ...] = ()  # the program's command line
    start_positions: list[int] = START_POSITIONS  # one a disk

    def setUp(self):
        self.s = Session(PROGRAM, self.environment, self.arguments)
        self.s.__enter__()
        self.addCleanup(self.s.__exit__, None, None, None)
        self.addCleanup(self._no_sanitizer_report)
        start = self.s.idle()
        self.assertEqual(start.positions, self.start_positions)

    def _no_sanitizer_report(self):
        self.assertTrue(self.s.alive(), f"the program ended:\n{self.s.stderr_output()[-4000:]}")
        self.assertFalse(has_sanitizer_report(self.s.stderr_output()), self.s.stderr_output()[-4000:])

    def idle(self):
        state = self.s.idle()
        self.assertEqual(state.errors(self.s.rest_captions, len(self.start_positions)), [])
        self.assertEqual(self.s.boxes(), [])
        return state

    def wait_for_run(self):
        """Waits until an encoding run is under way, as a read-out written inside it says."""
        def running():
            state = self.s.request_readout()
            caption = ABORT_CAPTION[self.s.language]
            return state if state and state.depth >= 1 and state.encode_caption == caption else None

        return wait_for(running, 30, "the run to be under way")


class CylinderTest(SessionTest):
    def test_encode_and_decode_back(self):
        self.s.set_field("speed", "0")
        self.s.button("encode")
        state = self.idle()
        self.assertEqual(self.s.read_field("secretMessage"), "QELMVAJAZB")
        self.assertEqual(state.positions, AFTER_ENCODING)
        self.assertEqual(state.entry_row[:10], "MATHEMATIK")
        self.assertEqual(self.s.read_field("shiftCode"), "3")

        # Something else in the plain field first, so the decoding must write it.
        self.s.set_field("plainMessage", "xyz")
        self.assertEqual(self.s.read_field("plainMessage"), "XYZ")
        self.s.button("decode")
        state = self.idle()
        self.assertEqual(self.s.read_field("plainMessage"), "MATHEMATIK")
        self.assertEqual(self.s.read_field("shiftCode"), "-3")
        self.assertEqual(state.positions, [(s + 3) % 26 for s in AFTER_ENCODING[:10]] + [0] * 15)
        self.assertEqual(state.entry_row[:10], "QELMVAJAZB")

    def test_shuffle_after_start(self):
        self.s.button("shuffle")
        self.idle()
        self.assertEqual(self.s.read_field("diskOrder"), "YLKGCTNIMHPXEZOQVFBDJRWUS")

    def test_abort_at_speed_10(self):
        self.s.set_field("speed", "10")
        self.s.button("encode")
        during = self.wait_for_run()
        self.assertFalse(during.ready)
        self.s.button("encode")  # now the abort
        state = self.idle()

        # The output field stays as it was (empty at start): no half-made secret.
        self.assertEqual(self.s.read_field("secretMessage"), "")
        # Stopped early, and every disk it turned went whole steps towards its target.
        self.assertNotEqual(state.positions, AFTER_ENCODING)
        self.assertTrue(all(0 <= s <= z for s, z in zip(state.positions, AFTER_ENCODING)), state.positions)
        self.assertGreater(sum(state.positions), 0)

    def test_disk_click_top_and_bottom(self):
        # Column 3 up twice (a double click), column 24 down once, a click left of
        # the disks does nothing.
        self.s.click(column_middle(3), 5, repeat=2)
        self.s.click(column_middle(24), CANVAS[1] - 12, button=3)
        self.s.click(MARGIN // 2, TOP)
        state = self.idle()
        expected = [0] * 25
        expected[3], expected[24] = 2, 25
        self.assertEqual(state.positions, expected)


    def test_error_box_and_focus_after_it(self):
        # A shift code that is no number: the turn's frame fails, one box comes.
        self.s.set_field("shiftCode", "x")
        self.s.button("cylinderForward")
        boxes = wait_for(self.s.boxes, 30, "the error box")
        self.assertEqual(len(boxes), 1)
        self.assertEqual(int(self.s.xdotool("getwindowfocus").strip()), boxes[0])
        self.s.keys("Return")
        wait_for(lambda: not self.s.boxes(), 10, "the box to close")
        # Without a window manager the focus would now sit on the root window.
        wait_for(lambda: int(self.s.xdotool("getwindowfocus").strip()) == self.s.window, 10,
               "the focus back on the main window")

        # Keys reach the window again without a hand-made focus.
        self.s.click(*FIELDS["shiftCode"])
        self.s.keys("ctrl+a", "3")
        self.s.button("cylinderForward")
        state = self.idle()
        self.assertEqual(self.s.read_field("shiftCode"), "3")
        # Nothing is undone: the failed turn's positions stay, so two turns forwards.
        self.assertEqual(state.positions, [2] * 25)


class RobustnessTest(SessionTest):
    """Bursts of clicks, the close button at awkward moments, and texts that
    would be markup: the program survives, ends at once, and shows them literally."""

    # AddressSanitizer holds freed memory back for a while, which would hide
    # what the program itself keeps; memory is measured without that.
    environment = {"ASAN_OPTIONS": "detect_leaks=0:quarantine_size_mb=0"}

    def close_and_check(self, what: str) -> None:
        code, seconds = self.s.close_and_wait(timeout=30)
        print(f"{what}: the program ended {seconds:.2f} s after the close request, code {code}", file=sys.stderr)
        self.assertEqual(code, 0, f"{what}: {self.s.stderr_output()[-4000:]}")

    def _no_sanitizer_report(self):
        # These tests end the program themselves.
        self.assertFalse(has_sanitizer_report(self.s.stderr_output()), self.s.stderr_output()[-4000:])

    def test_six_thousand_clicks_a_millisecond_apart(self):
        self.s.click_burst(column_middle(7), TOP, 6000, gap_ms=1)
        self.assertTrue(self.s.alive(), self.s.stderr_output()[-4000:])
        state = wait_for(self.s.request_readout, 30, "a read-out after the burst")
        self.assertEqual(state.errors(), [])
        self.assertLessEqual(state.depth, 32)
        self.close_and_check("6000 clicks")

    def test_close_during_a_run_at_speed_10(self):
        self.s.set_field("speed", "10")
        self.s.button("encode")
        self.wait_for_run()
        self.close_and_check("a run at speed 10")

    def test_close_during_a_step_at_speed_one_million(self):
        # Typed and not left: the field keeps 1000000, and a click reads it.
        self.s.set_field("speed", "1000000")
        self.s.click(column_middle(3), BOTTOM)
        wait_for(lambda: (z := self.s.request_readout()) is not None and z.turn_offsets[3] != 0.0, 30,
               "the disk to turn")
        self.close_and_check("a step at speed 1000000")

    def test_close_with_the_error_box_open(self):
        # The box blocks the main window for input, not for its close box.
        self.s.set_field("shiftCode", "x")
        self.s.button("apply")
        wait_for(self.s.boxes, 30, "the error box")
        self.close_and_check("the error box open")

    def test_error_box_shows_markup_and_huge_texts_literally_and_on_screen(self):
        width, height = 1280, 1024
        texts = {
            "image": "<img src=/dev/zero>",
            "tables": "<table><tr><td>" * 30 + "7",
            "huge": "7" * 100000,
        }
        memory = {}
        for name, text in texts.items():
            for showing in range(2):
                self.s.paste("shiftCode", text)
                self.s.button("apply")
                boxes = wait_for(self.s.boxes, 30, f"the box for {name}")
                x, y, w, h = self.s.position(boxes[0])
                self.assertTrue(0 <= x and 0 <= y and x + w <= width and y + h <= height,
                                f"{name}: box at {x},{y} size {w}x{h}")
                # Ctrl+C in the box copies the whole message, the text unshortened.
                self.s.set_clipboard("-")
                self.s.focus(boxes[0])
                self.s.keys("ctrl+c")
                copy = wait_for(lambda: (k := self.s.clipboard()) not in (None, "-") and k, 10,
                               "the copied message")
                self.assertEqual(copy, f"'{text}' is not a valid integer value.", name)
                self.s.keys("Return")
                wait_for(lambda: not self.s.boxes(), 10, "the box to close")
                memory[name, showing] = self.s.memory_kib()
        self.s.set_field("shiftCode", "3")
        self.idle()
        # Markup taken for markup would load /dev/zero without end; shown as
        # text, the same box a second time costs next to nothing more.
        print(f"resident memory after each box, KiB: {memory}", file=sys.stderr)
        for name in texts:
            self.assertLess(memory[name, 1] - memory[name, 0], 10 * 1024, (name, memory))


class EnglishTest(SessionTest):
    """The window with --language en: every text in English, and it works and
    closes as the German one does."""

    arguments = ("--language", "en")

    def _no_sanitizer_report(self):
        # Two of these tests end the program themselves.
        self.assertFalse(has_sanitizer_report(self.s.stderr_output()), self.s.stderr_output()[-4000:])

    ENGLISH = {"diskOrderLabel": "Disk order ", "shiftCodeLabel": "Shift code", "plainMessageLabel": "Plaintext ",
               "secretMessageLabel": "Ciphertext", "speedLabel": "Speed", "disksLabel": "Disks ...",
               "shuffle": "Shuffle", "apply": "Apply", "cylinderForward": "Cylinder forward",
               "cylinderBackward": "Cylinder back", "encode": "Encipher message", "decode": "Decipher message"}

    def test_every_text_in_english(self):
        state = self.idle()
        self.assertEqual(state.texts, self.ENGLISH)

    def test_encode_and_decode_back_in_english(self):
        self.s.button("encode")
        state = self.idle()
        self.assertEqual(state.positions, AFTER_ENCODING)
        self.assertEqual(self.s.read_field("secretMessage"), "QELMVAJAZB")
        self.s.set_field("plainMessage", "")
        self.s.button("decode")
        self.idle()
        self.assertEqual(self.s.read_field("plainMessage"), "MATHEMATIK")
        self.assertEqual(self.s.read_field("shiftCode"), "-3")

    def test_the_run_shows_stop_and_the_close_box_ends_it(self):
        self.s.set_field("speed", "10")
        self.s.button("encode")
        self.wait_for_run()  # captioned "Stop"
        code, _ = self.s.close_and_wait(timeout=30)
        self.assertEqual(code, 0, self.s.stderr_output()[-4000:])

    def test_error_box_in_english_and_the_close_box_with_it_open(self):
        self.s.set_field("shiftCode", "x")
        self.s.button("apply")
        boxes = wait_for(self.s.boxes, 30, "the error box")
        self.s.set_clipboard("-")
        self.s.focus(boxes[0])
        self.s.keys("ctrl+c")
        copy = wait_for(lambda: (k := self.s.clipboard()) not in (None, "-") and k, 10, "the copied message")
        self.assertEqual(copy, "'x' is not a valid integer value.")
        code, _ = self.s.close_and_wait(timeout=30)
        self.assertEqual(code, 0, self.s.stderr_output()[-4000:])


class GermanTest(SessionTest):
    """No option means German, whatever the locale."""

    environment = {"LANG": "en_US.UTF-8", "LC_ALL": "en_US.UTF-8", "LANGUAGE": "en"}

    def test_german_whatever_the_locale(self):
        state = self.idle()
        self.assertEqual(state.texts["encode"], "Nachricht kodieren")
        self.assertEqual(state.texts["diskOrderLabel"], "Scheibenreihenfolge ")
        self.assertEqual(len(state.texts), len(EnglishTest.ENGLISH))


class KeysTest(SessionTest):
    def test_upper_case_field_undo_and_middle_click(self):
        # Typed small, shown in capitals, and Ctrl+Z takes it back.
        self.s.set_field("plainMessage", "abc")
        self.assertEqual(self.s.read_field("plainMessage"), "ABC")
        self.s.click(*FIELDS["plainMessage"])
        self.s.keys("End", "ctrl+z")
        self.assertEqual(self.s.read_field("plainMessage"), "MATHEMATIK")
        self.s.keys("End", "ctrl+shift+z")
        self.assertEqual(self.s.read_field("plainMessage"), "ABC")

        # X11's middle click pastes the selection, in capitals, as a step of its own.
        subprocess.run(["xclip", "-i", "-selection", "primary"], input=b"xyz", env=self.s._x_environment(),
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=10)
        self.s.focus()
        self.s.click(*FIELDS["secretMessage"], button=2)
        self.assertEqual(self.s.read_field("secretMessage"), "XYZ")
        self.s.click(*FIELDS["secretMessage"])
        self.s.keys("ctrl+z")
        self.assertEqual(self.s.read_field("secretMessage"), "")

    def test_return_presses_the_focused_button(self):
        # Tab from the shift code goes to "Vertauschen"; Return presses it.
        self.s.focus()
        self.s.click(*FIELDS["shiftCode"])
        self.s.keys("Tab", "Return")
        self.idle()
        self.assertEqual(self.s.read_field("diskOrder"), "YLKGCTNIMHPXEZOQVFBDJRWUS")
        # Keypad Enter on "Walze vorwärts", six Tabs on from the shift code.
        self.s.click(*FIELDS["shiftCode"])
        self.s.keys(*["Tab"] * 6, "KP_Enter")
        self.assertEqual(self.idle().positions, [1] * 25)


class DiskSetTest(SessionTest):
    """The window on a set of 36 disks of its own (--scheiben), coded here by hand."""

    DISKS = 36
    start_positions = [0] * DISKS

    @classmethod
    def setUpClass(cls):
        folder = tempfile.TemporaryDirectory(prefix="zw-e2e-set-")
        cls.addClassCleanup(folder.cleanup)
        draw = random.Random(7)
        cls.alphabets = []
        for _ in range(cls.DISKS):
            letters = list(string.ascii_uppercase)
            draw.shuffle(letters)
            cls.alphabets.append("".join(letters))
        path = os.path.join(folder.name, "36.txt")
        with open(path, "w", encoding="utf-8") as file:
            file.write("# 36 Scheiben\n\n" + "\n".join(alphabet.lower() for alphabet in cls.alphabets) + "\n")
        cls.arguments = ("--scheiben", path)

    def test_encode_a_message_and_read_it_back_on_36_disks(self):
        self.assertEqual(self.s.read_field("diskOrder"), ",".join(str(n) for n in range(1, self.DISKS + 1)))
        order = [7, 36, 1, 35, 2, 34, 3, 33, 4, 32, 5, 31, 6, 30, 8, 29, 9, 28, 10, 27, 11, 26, 12, 25, 13, 24, 14,
                 23, 15, 22, 16, 21, 17, 20, 18, 19]
        self.s.set_field("diskOrder", " ".join(str(n) for n in order))
        self.s.set_field("speed", "0")
        self.s.set_field("shiftCode", "11")
        plain = "Die Walze hat sechsunddreissig Scheiben aus Holz"
        self.s.set_field("plainMessage", plain)
        self.s.button("encode")
        self.idle()

        # The field takes one character a disk, blanks too; the run keeps the letters.
        letters = "".join(c for c in plain[:self.DISKS].upper() if c.isalpha())
        self.assertEqual(self.s.read_field("plainMessage"), letters)
        secret = ""
        for column, letter in enumerate(letters):
            alphabet = self.alphabets[order[column] - 1]
            secret += alphabet[(alphabet.index(letter) + 11) % 26]
        self.assertEqual(self.s.read_field("secretMessage"), secret)

        self.s.set_field("plainMessage", "")
        self.s.button("decode")
        state = self.idle()
        self.assertEqual(self.s.read_field("plainMessage"), letters)
        self.assertEqual(self.s.read_field("shiftCode"), "-11")
        self.assertEqual(state.entry_row[:len(secret)], secret)
        self.assertEqual(len(state.positions), self.DISKS)


class NoDisplayTest(unittest.TestCase):
    def test_one_line_and_error_code(self):
        environment = {k: v for k, v in os.environ.items()
                    if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
        result = subprocess.run([PROGRAM], env=environment, capture_output=True, text=True, timeout=60)
        self.assertNotEqual(result.returncode, 0)
        self.assertEqual(result.stdout, "")
        lines = result.stderr.splitlines()
        self.assertEqual(len(lines), 1, result.stderr)
        self.assertIn("DISPLAY", lines[0])
        self.assertNotIn("qt.qpa", result.stderr)
        self.assertNotIn("plugin", result.stderr)


def screenshot_at_start(file: str, arguments: tuple[str, ...] = ()) -> None:
    """The window at start, once its first frame shows (no read-out needed)."""
    with Session(PROGRAM, arguments=arguments) as s:
        x, y, _, _ = s.position(s.window)

        def wood_visible():
            # A pixel on the middle disk's wood: white until the first frame is drawn.
            pixel = subprocess.run(["import", "-window", "root", "-crop", f"1x1+{x + column_middle(12) - 10}+{y + 300}",
                                    "txt:-"], env=s._x_environment(), capture_output=True, text=True, timeout=30).stdout
            return "#FFFFFF" not in pixel.upper() and "(255,255,255" not in pixel.replace(" ", "")

        wait_for(wood_visible, 60, "the first frame")
        os.makedirs(os.path.dirname(os.path.abspath(file)), exist_ok=True)
        s.screenshot(file)


def main() -> None:
    global PROGRAM
    parser = argparse.ArgumentParser(add_help=False)
    parser.add_argument("--program", required=True)
    parser.add_argument("--screenshot")
    parser.add_argument("--language", help="with --screenshot: the window's language")
    arguments, rest = parser.parse_known_args()
    PROGRAM = os.path.abspath(arguments.program)
    if arguments.screenshot:
        screenshot_at_start(arguments.screenshot, ("--language", arguments.language) if arguments.language else ())
        print(f"wrote {arguments.screenshot}")
        return
    unittest.main(argv=[sys.argv[0], *rest], verbosity=2)


if __name__ == "__main__":
    main()
