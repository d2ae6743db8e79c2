#!/usr/bin/env python3
"""The built program's command line, with no X server: --help and --version
answer without a display, an unknown option or argument gets the usage and exit
code 2, an unreachable display gets one line and code 2, a failed write of
--help or --version is no success, and Qt's own options still start the window.

    options_test.py --program PATH --version X.Y.Z [unittest arguments]
"""

from __future__ import annotations

import argparse
import os
import subprocess
import sys
import tempfile
import unittest

PROGRAM = ""
VERSION = ""


def without_display() -> dict[str, str]:
    environment = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    # Qt keeps process-lifetime allocations that LeakSanitizer would report at exit.
    environment["ASAN_OPTIONS"] = environment.get("ASAN_OPTIONS", "") + ":detect_leaks=0"
    return environment


class OptionsTest(unittest.TestCase):
    def setUp(self):
        runtime_dir = tempfile.TemporaryDirectory(prefix="zw-options-")
        self.addCleanup(runtime_dir.cleanup)
        os.chmod(runtime_dir.name, 0o700)
        # The offscreen platform: a window system that needs no X server.
        self.offscreen = dict(without_display(), QT_QPA_PLATFORM="offscreen", XDG_RUNTIME_DIR=runtime_dir.name)

    def call(self, *arguments: str, environment: dict[str, str] | None = None) -> subprocess.CompletedProcess:
        return subprocess.run([PROGRAM, *arguments], env=environment or without_display(), capture_output=True, text=True,
                              timeout=60)

    def test_help_without_display(self):
        for option in ("--help", "-h"):
            with self.subTest(option):
                result = self.call(option)
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertEqual(result.stderr, "")
                self.assertTrue(result.stdout.startswith(f"Usage: {PROGRAM} [options]\n"), result.stdout)
                for line in ("-h, --help", "-v, --version", "--language, --sprache <code>", "zidiriraz(1)"):
                    self.assertIn(line, result.stdout)

    def test_version_without_display(self):
        for option in ("--version", "-v"):
            with self.subTest(option):
                result = self.call(option)
                self.assertEqual((result.returncode, result.stdout, result.stderr),
                                 (0, f"zidiriraz {VERSION}\n", ""))

    def test_unknown_gets_the_usage_and_code_2(self):
        cases = {"--gibtsnicht": "Unknown option 'gibtsnicht'.", "-x": "Unknown option 'x'.",
                  "nachricht.txt": "Unexpected argument 'nachricht.txt'."}
        for argument, message in cases.items():
            with self.subTest(argument):
                result = self.call(argument, environment=self.offscreen)
                self.assertEqual(result.returncode, 2, result.stderr)
                self.assertEqual(result.stdout, "")
                self.assertIn(f"zidiriraz: {message}\n", result.stderr)
                self.assertIn(f"Usage: {PROGRAM} [options]\n", result.stderr)

    def test_help_and_version_into_a_full_disk_fail(self):
        for option in ("--help", "--version"):
            with self.subTest(option):
                with open("/dev/full", "w") as full:
                    result = subprocess.run([PROGRAM, option], env=without_display(), stdout=full,
                                            stderr=subprocess.PIPE, text=True, timeout=60)
                self.assertNotEqual(result.returncode, 0, "a failed write reported as success")
                self.assertIn("zidiriraz: ", result.stderr)

    def test_an_unknown_language_gets_one_line_and_code_2(self):
        for arguments in (["--language", "fr"], ["--sprache", "english"], ["--language="]):
            with self.subTest(arguments):
                result = self.call(*arguments)  # no display needed to say so
                self.assertEqual(result.returncode, 2, result.stderr)
                self.assertEqual(result.stdout, "")
                self.assertEqual(result.stderr.count("\n"), 1, result.stderr)
                self.assertIn("de and en", result.stderr)

    def test_a_set_of_disks_that_cannot_be_used_gets_one_line_and_code_2(self):
        folder = tempfile.TemporaryDirectory(prefix="zw-options-set-")
        self.addCleanup(folder.cleanup)

        def file(name: str, text: str) -> str:
            path = os.path.join(folder.name, name)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
            return path

        alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
        twice = file("doppelt.txt", f"# Walze\n{alphabet}\nABQDEFGHIJKLMNOPQRSTUVWXYZ\n")
        few = file("wenige.txt", f"{alphabet}\n" * 4)
        good = file("gut.txt", f"{alphabet}\n" * 6)
        missing = os.path.join(folder.name, "fehlt.txt")
        cases = [
            (["--scheiben", twice], f"zidiriraz: {twice}:3: the letter Q twice, at places 3 and 17\n"),
            (["--disks", few], f"zidiriraz: {few}:4: the text ends after 4 disks; a set has 5 to 50 disks\n"),
            (["--scheiben", missing], f"zidiriraz: {missing}: cannot open it: No such file or directory\n"),
            (["--scheiben", folder.name], f"zidiriraz: {folder.name}: cannot read it: Is a directory\n"),
            (["--scheiben="], "zidiriraz: set of disks: the file name is empty\n"),
        ]
        for arguments, line in cases:
            with self.subTest(arguments):
                # Said before the window system is asked for: no display is needed to hear it.
                result = self.call(*arguments)
                self.assertEqual((result.returncode, result.stdout, result.stderr), (2, "", line))
        self.assertNotIn(b"Usage:", self.window_stays(["--scheiben", good]))

    def test_both_languages_start_the_window(self):
        for arguments in (["--language", "en"], ["--sprache", "DE"], ["--language=En"]):
            with self.subTest(arguments):
                self.assertNotIn(b"Usage:", self.window_stays(arguments))

    def test_an_unreachable_display_gets_one_line_and_code_2(self):
        # Display 1 of a host name that cannot resolve: nothing answers there.
        for display in (":4711", "nowhere.invalid:1"):
            with self.subTest(display):
                environment = dict(without_display(), DISPLAY=display)
                result = self.call(environment=environment)
                self.assertEqual(result.returncode, 2, result.stderr)
                self.assertEqual(result.stdout, "")
                lines = result.stderr.splitlines()
                self.assertEqual(len(lines), 1, result.stderr)
                self.assertTrue(lines[0].startswith("zidiriraz: ") and display in lines[0], lines[0])

    def test_no_options_and_qts_own_options_start_the_window(self):
        for arguments in ([], ["-style", "Fusion", "-reverse"]):
            with self.subTest(arguments):
                self.assertNotIn(b"Usage:", self.window_stays(arguments))

    def window_stays(self, arguments: list[str]) -> bytes:
        """Starts the program offscreen and checks that it is still running after
        3 s, as a window does (a refused command line ends it at once); returns
        what it wrote on standard error."""
        with tempfile.TemporaryFile() as errors:
            process = subprocess.Popen([PROGRAM, *arguments], env=self.offscreen, stdout=subprocess.DEVNULL,
                                       stderr=errors)
            try:
                with self.assertRaises(subprocess.TimeoutExpired):
                    process.wait(timeout=3)
            finally:
                process.kill()
                process.wait()
            errors.seek(0)
            return errors.read()


def main() -> None:
    global PROGRAM, VERSION
    parser = argparse.ArgumentParser(add_help=False)
    parser.add_argument("--program", required=True)
    parser.add_argument("--version", required=True)
    arguments, rest = parser.parse_known_args()
    PROGRAM = os.path.abspath(arguments.program)
    VERSION = arguments.version
    unittest.main(argv=[sys.argv[0], *rest], verbosity=2)


if __name__ == "__main__":
    main()
