#!/usr/bin/env python3
"""The built program on Xvfb at the scale factors 1, 1.5 and 2 (QT_SCALE_FACTOR).

    density_test.py --program PATH [unittest arguments]

The window's place comes from xdotool, its pixels from the X server through
ImageMagick's import. The cylinder must lie on the device pixels one to one,
its lines whole device pixels thick; a window larger than the screen must
start at the screen's top-left corner. Every way Qt takes a factor (the
global one, the screens' own in both forms, the X resources' resolution, its
rounding) is brought to the largest that fits. Works with any build.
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
from layout import WINDOW_SIZE  # noqa: E402
from xsession import TITLE, XServer, start_program, has_sanitizer_report, wait_for  # noqa: E402

PROGRAM = ""

NAVY = (0, 0, 128)
MAROON = (128, 0, 0)
STRIP_GREY = (240, 240, 240)  # the control strip's ground

# Device positions worked out by hand for the window's layout (a = 36, x0 = 45,
# R = 196): column k's left edge is round((45 + 36k) r) half up, every line is
# max(1, round r) pixels thick; the edge between rows -1 and 0 is
# round(sin(-pi/28) * 196r + 276r).
DENSITIES = {
    "1": {"column": 45, "step": 36, "line": 1, "strip": 47, "edge": 254},
    "1.5": {"column": 68, "step": 54, "line": 2, "strip": 71, "edge": 381},
    "2": {"column": 90, "step": 72, "line": 2, "strip": 94, "edge": 508},
}


class Program:
    """The program on its own Xvfb with a scale factor; stopped on the way out.

    variables: the environment's scale variables; xft_dpi: the X resource
    Xft.dpi, set before the program starts.
    """

    def __init__(self, variables: dict[str, str], width: int, height: int, xft_dpi: int | None = None):
        self.work_dir = tempfile.mkdtemp(prefix="zw-density-")
        runtime_dir = os.path.join(self.work_dir, "xdg")
        os.mkdir(runtime_dir, 0o700)
        self.stderr_file = os.path.join(self.work_dir, "stderr.txt")
        self.width, self.height = width, height

        def environment(display: str) -> dict[str, str]:
            if xft_dpi is not None:
                subprocess.run(["xrdb", "-nocpp", "-merge"], input=f"Xft.dpi: {xft_dpi}\n".encode(),
                               env=dict(os.environ, DISPLAY=display), check=True, timeout=30)
            values = {k: v for k, v in os.environ.items()
                      if k not in ("QT_QPA_PLATFORM", "WAYLAND_DISPLAY") and not k.startswith("QT_")}
            asan = values.get("ASAN_OPTIONS", "")
            values.update(DISPLAY=display, XDG_RUNTIME_DIR=runtime_dir,
                          ASAN_OPTIONS=(asan + ":" if asan else "") + "detect_leaks=0", **variables)
            return values

        def started(x: XServer, process: subprocess.Popen) -> bool:
            self.x, self.process = x, process
            if process.poll() is not None:
                raise AssertionError(f"the program ended at start:\n{self.stderr_output()}")
            return bool(self._x("xdotool", "search", "--onlyvisible", "--name", f"^{TITLE}$").stdout.strip())

        try:
            self.x, self.process, _ = start_program(PROGRAM, self.work_dir, environment, started, width, height)
        except BaseException:
            shutil.rmtree(self.work_dir, ignore_errors=True)
            raise

    def close(self) -> None:
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        self.x.stop()
        shutil.rmtree(self.work_dir, ignore_errors=True)

    def stderr_output(self) -> str:
        with open(self.stderr_file, encoding="utf-8", errors="replace") as file:
            return file.read()

    def _x(self, *command: str) -> subprocess.CompletedProcess:
        return subprocess.run(command, env=dict(os.environ, DISPLAY=self.x.display), capture_output=True,
                              timeout=30)

    def position(self, size: tuple[int, int]) -> tuple[int, int] | None:
        """Position of the visible main window of the given device size, once there is one."""
        if self.process.poll() is not None:
            raise AssertionError(f"the program ended:\n{self.stderr_output()}")
        for window in self._x("xdotool", "search", "--onlyvisible", "--name", f"^{TITLE}$").stdout.split():
            values = dict(z.split("=", 1) for z in
                         self._x("xdotool", "getwindowgeometry", "--shell", window).stdout.decode().split()
                         if "=" in z)
            if (int(values.get("WIDTH", 0)), int(values.get("HEIGHT", 0))) == size:
                return int(values["X"]), int(values["Y"])
        return None

    def screen(self) -> bytes:
        """The root window as 8-bit RGB, row by row."""
        return self._x("import", "-window", "root", "-depth", "8", "rgb:-").stdout


def factor_lines(stderr: str) -> list[str]:
    """The program's lines about the scale factor."""
    return [line for line in stderr.splitlines() if line.startswith("zidiriraz:") and "factor" in line.lower()]


class DensityTest(unittest.TestCase):
    def program(self, scale: str | dict[str, str], width: int = 2560, height: int = 1600,
                xft_dpi: int | None = None) -> Program:
        variables = {"QT_SCALE_FACTOR": scale} if isinstance(scale, str) else scale
        p = Program(variables, width, height, xft_dpi)
        self.addCleanup(p.close)
        self.addCleanup(lambda: self.assertFalse(has_sanitizer_report(p.stderr_output()), p.stderr_output()[-4000:]))
        return p

    @staticmethod
    def device_size(scale: str) -> tuple[int, int]:
        return tuple(int(float(scale) * side + 0.5) for side in WINDOW_SIZE)

    def test_picture_on_the_device_pixels(self):
        for scale, position in DENSITIES.items():
            with self.subTest(scale=scale):
                p = self.program(scale)
                x0, y0 = wait_for(lambda: p.position(self.device_size(scale)), 60, "the main window")
                d = position["line"]

                def pixel(x: int, y: int, screenshot: bytes) -> tuple[int, int, int]:
                    i = ((y0 + y) * p.width + x0 + x) * 3
                    return tuple(screenshot[i:i + 3])

                def painted():
                    screenshot = p.screen()
                    return screenshot if pixel(position["column"], position["edge"], screenshot) == NAVY else None

                screenshot = wait_for(painted, 60, "the first frame")
                y = position["edge"] + 4 * d  # inside row 0, clear of its separator
                for k in range(25):
                    left = position["column"] + k * position["step"]
                    self.assertEqual([pixel(left + i, y, screenshot) for i in range(d)], [NAVY] * d, f"column {k}")
                    self.assertNotEqual(pixel(left + d, y, screenshot), NAVY, f"column {k}: its line is {d} thick")
                self.assertNotEqual(pixel(position["column"] - 1, y, screenshot), NAVY)
                # The separator between rows -1 and 0: a line of each strip, d rows each.
                x = position["strip"] + 1
                column = [pixel(x, position["edge"] + dy, screenshot) for dy in range(-d - 1, d + 1)]
                self.assertEqual(column, [column[0]] + [MAROON] * (2 * d) + [column[-1]])
                self.assertNotEqual(column[0], MAROON)
                # The label "Eingang", 40 logical pixels below the top: laid out at
                # the device's size, not stretched from the logical picture, in
                # which device neighbours within one logical pixel would be equal.
                r = float(scale)
                if r != 1:
                    pairs = different = 0
                    for y in range(int(20 * r), int(60 * r)):
                        for x in range(position["column"], position["column"] + int(100 * r)):
                            if int(x / r) == int((x + 1) / r):
                                pairs += 1
                                different += pixel(x, y, screenshot) != pixel(x + 1, y, screenshot)
                    self.assertGreater(different, pairs // 20, "the label is no stretched copy")

    def test_below_one_the_window_is_drawn_whole_at_one(self):
        # Qt's widgets misplace every child painted below a factor of 1 (the
        # control strip came out black); the program takes 1 instead and says so.
        for scale in ("0.5", "0.75", "0.9"):
            with self.subTest(scale=scale):
                p = self.program(scale, 1280, 1024)
                x0, y0 = wait_for(lambda: p.position(self.device_size("1")), 60, "the main window at 1")

                def pixel(x: int, y: int, screenshot: bytes) -> tuple[int, int, int]:
                    i = ((y0 + y) * p.width + x0 + x) * 3
                    return tuple(screenshot[i:i + 3])

                strip_y = WINDOW_SIZE[1] - 4  # the control strip, below every control

                def drawn():
                    screenshot = p.screen()
                    return screenshot if pixel(5, strip_y, screenshot) == STRIP_GREY else None

                screenshot = wait_for(drawn, 60, "the control strip")
                column = DENSITIES["1"]
                self.assertEqual(pixel(column["column"], column["edge"] + 4, screenshot), NAVY)
                lines = factor_lines(p.stderr_output())
                self.assertEqual(len(lines), 1, p.stderr_output())
                self.assertIn("QT_SCALE_FACTOR", lines[0])

    def test_a_window_too_large_takes_the_largest_factor_that_fits(self):
        # The factor is brought into 1 .. the largest at which the window, with
        # room for a title bar, fits the screen; one line says so. Where even 1
        # is too large, the window starts at the screen's top-left corner.
        # Qt's factor is the global one times the screen's own, which comes
        # from QT_SCREEN_SCALE_FACTORS (a list, or name=factor) or else from
        # the resolution the X resources give (Xft.dpi / 96), rounded as
        # QT_SCALE_FACTOR_ROUNDING_POLICY says; Xvfb's screen is named "screen".
        # variables, Xft.dpi, screen, the factor taken, where the window starts, whether a line says so
        cases = (({"QT_SCALE_FACTOR": "1"}, None, (1280, 1024), "1", (145, 176), False),
                 ({"QT_SCALE_FACTOR": "1.5"}, None, (1366, 768), "1.1", None, True),
                 ({"QT_SCALE_FACTOR": "1e9"}, None, (1366, 768), "1.1", None, True),
                 ({"QT_SCALE_FACTOR": "2"}, None, (800, 600), "1", (0, 0), True),
                 ({"QT_SCREEN_SCALE_FACTORS": "1e9"}, None, (1366, 768), "1.1", None, True),
                 ({"QT_SCREEN_SCALE_FACTORS": "3"}, None, (1366, 768), "1.1", None, True),
                 ({"QT_SCREEN_SCALE_FACTORS": "screen=2"}, None, (1920, 1080), "1.55", None, True),
                 ({"QT_SCALE_FACTOR": "1.5", "QT_SCREEN_SCALE_FACTORS": "2"}, None, (3840, 2160), "3", None, False),
                 ({}, 288, (1366, 768), "1.1", None, True),
                 ({"QT_SCALE_FACTOR_ROUNDING_POLICY": "Ceil"}, 110, (1366, 768), "1.1", None, True))
        for variables, xft_dpi, screen, factor, position, said in cases:
            with self.subTest(variables=variables, xft_dpi=xft_dpi, screen=screen):
                p = self.program(variables, *screen, xft_dpi=xft_dpi)
                found = wait_for(lambda: p.position(self.device_size(factor)), 60, f"the main window at {factor}")
                if position is not None:
                    self.assertEqual(found, position)
                lines = factor_lines(p.stderr_output())
                if not said:
                    self.assertEqual(lines, [])
                else:
                    self.assertEqual(len(lines), 1, p.stderr_output())
                    self.assertIn(f"taking {factor}", lines[0])

    def test_factors_that_are_no_usable_number_give_the_window_at_one(self):
        # Qt left no window at 0 and a black one of 65376 x 65376 at -1.
        cases = [("QT_SCALE_FACTOR", scale) for scale in ("0", "0.0", "-1", "inf", "nan")]
        cases += [("QT_SCREEN_SCALE_FACTORS", "inf"), ("QT_SCREEN_SCALE_FACTORS", "screen=inf")]
        for name, scale in cases:
            with self.subTest(name=name, scale=scale):
                p = self.program({name: scale}, 1366, 768)
                wait_for(lambda: p.position(self.device_size("1")), 60, "the main window at 1")
                lines = factor_lines(p.stderr_output())
                self.assertEqual(len(lines), 1, p.stderr_output())
                self.assertIn(name, lines[0])
                self.assertIn("taking 1", lines[0])


def main() -> None:
    global PROGRAM
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True)
    arguments, rest = parser.parse_known_args()
    PROGRAM = os.path.abspath(arguments.program)
    unittest.main(argv=[sys.argv[0], *rest], verbosity=2)


if __name__ == "__main__":
    main()
