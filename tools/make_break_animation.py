#!/usr/bin/env python3
"""Makes the animation of a break that the README shows: the real program on a
private X server (Xvfb), both windows side by side, breaks a cipher text of
German prose with a probable word, and what the two windows show becomes an
animated GIF.

    tools/make_break_animation.py --program PATH --text-program PATH --out docs/breaking.gif

scripts/animation builds the release programs and calls this. As in
make_animation.py, the windows are read straight from the X server about 25
times a second and keep the search's real timing; identical pictures in a row
become one frame that stands longer.
"""

from __future__ import annotations

import argparse
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_animation  # noqa: E402
from make_animation import INTERVAL, Screen, prioritise  # noqa: E402
from xsession import Session, wait_for  # noqa: E402

PROSE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "analysis", "data", "held_out.de")
ORDER = "YNXWSZJGFQRDVMTOHUPLEKICB"
CODE = 10
# The whole held-out prose, some 32 000 letters, with a probable word: a break
# of a few lines is over within a tenth of a second, too soon to watch.
WORD = "nachbarn"
SPEED = "1"           # the main window's, for the decoding at the end
LEAD_IN = 0.8         # the windows at rest before Ctrl+Return
# This long without a change ends the recording: while the search runs, its
# window counts the tenths of a second.
STILL_TO_STOP = 1.5
FINAL_HOLD = 3.0      # the result stands this long at the end of the loop


def cipher_text(text_program: str) -> str:
    with open(PROSE, encoding="utf-8") as prose:
        result = subprocess.run([text_program, "kodieren", "--reihenfolge", ORDER, "--kode", str(CODE)],
                                input=prose.read(), capture_output=True, text=True, check=True, timeout=60)
    return result.stdout


def record(s: Session, analysis: int) -> tuple[list[tuple[bytes, float]], int, int]:
    """Pictures of both windows side by side, from before the break to its end,
    each with how long it stood; and their width and height."""
    main_width, height = s.size(s.window)
    analysis_width, analysis_height = s.size(analysis)
    height = min(height, analysis_height)
    screen = Screen(s.x.number)
    try:
        images: list[tuple[bytes, float]] = []
        start_at = time.monotonic() + LEAD_IN
        started = False
        last_change = time.monotonic()
        next_grab = time.monotonic()
        while True:
            now = time.monotonic()
            left = screen.image(s.window, main_width, height)
            right = screen.image(analysis, analysis_width, height)
            image = b"".join(left[4 * main_width * y:4 * main_width * (y + 1)]
                             + right[4 * analysis_width * y:4 * analysis_width * (y + 1)] for y in range(height))
            if images and images[-1][0] == image:
                images[-1] = (image, images[-1][1] + INTERVAL)
            else:
                images.append((image, INTERVAL))
                last_change = now
            if not started and now >= start_at:
                subprocess.Popen(["xdotool", "key", "ctrl+Return"], env=s._x_environment())
                started = True
            if started and now - start_at > 1.0 and now - last_change >= STILL_TO_STOP:
                break
            if now - start_at > 60:
                raise RuntimeError("the break did not end within a minute")
            next_grab += INTERVAL
            time.sleep(max(0.0, next_grab - time.monotonic()))
        last_image = images.pop()[0]
        return images + [(last_image, FINAL_HOLD)], main_width + analysis_width, height
    finally:
        screen.close()


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--text-program", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--width", type=int, default=1100, help="width of the GIF in pixels")
    parser.add_argument("--colors", type=int, default=128, help="colours in the GIF's one palette")
    arguments = parser.parse_args()

    with Session(os.path.abspath(arguments.program), arguments=("--analyse",), screen=(1920, 1080)) as s:
        prioritise(s.process.pid, s.x.process.pid)
        analysis = wait_for(lambda: (s.xdotool("search", "--onlyvisible", "--name", "^Kryptoanalyse").split() or [0])[0],
                            30, "the analysis window")
        analysis = int(analysis)
        s.set_field("speed", SPEED)
        s.set_clipboard(cipher_text(os.path.abspath(arguments.text_program)))
        s.focus(analysis)
        s.keys("ctrl+a", "ctrl+v", "ctrl+Home", "Tab")
        s.type_text(WORD)
        # On to the list of the best keys (start, list), where no text cursor blinks.
        s.keys("Tab", "Tab")
        time.sleep(0.5)
        images, width, height = record(s, analysis)

    make_animation.WINDOW_SIZE = (width, height)  # write_gif's picture size
    os.makedirs(os.path.dirname(os.path.abspath(arguments.out)), exist_ok=True)
    make_animation.write_gif(images, arguments.out, arguments.width, arguments.colors)
    duration = sum(d for _, d in images)
    print(f"{arguments.out}: {len(images)} frames, {duration:.1f} s, {os.path.getsize(arguments.out) / 1e6:.2f} MB")


if __name__ == "__main__":
    main()
