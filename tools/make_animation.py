#!/usr/bin/env python3
"""Makes the animation that the README shows: the real program on a private X
server (Xvfb) encodes MATHEMATIK at speed 1, and what its window shows becomes
an animated GIF.

    tools/make_animation.py --program PATH --out docs/encoding.gif

scripts/animation builds the release program and calls this. The window is
read straight from the X server with GetImage, about 25 times a second, so the
pictures are the program's own pixels; the pointer is not in them. Identical
pictures in a row become one frame that stands longer. ImageMagick's convert
gives every frame the same palette, and gifsicle puts the frames together,
each keeping only what changed.
"""

from __future__ import annotations

import argparse
import os
import socket
import struct
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from layout import WINDOW_SIZE  # noqa: E402
from xsession import Session  # noqa: E402

INTERVAL = 0.04       # seconds between two pictures
LEAD_IN = 0.5         # the window at rest before the run
STILL_TO_STOP = 0.6   # this long without a change ends the recording
FINAL_HOLD = 1.2      # the result stands this long at the end of the loop
MIN_DELAY_CS = 2      # browsers show shorter GIF frames far slower than asked


class Screen:
    """A connection of its own to the X server, for GetImage of one window."""

    def __init__(self, display: int):
        self.connection = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.connection.settimeout(10)
        self.connection.connect(f"/tmp/.X11-unix/X{display}")
        self.connection.sendall(struct.pack("<BxHHHHxx", 0x6C, 11, 0, 0, 0))
        header = self._exactly(8)
        if header[0] != 1:
            raise ConnectionError("the X server refused the connection")
        self._exactly(4 * struct.unpack_from("<H", header, 6)[0])

    def _exactly(self, count: int) -> bytes:
        pieces, remaining = [], count
        while remaining:
            chunk = self.connection.recv(min(remaining, 1 << 20))
            if not chunk:
                raise ConnectionError("the X server closed the connection")
            pieces.append(chunk)
            remaining -= len(chunk)
        return b"".join(pieces)

    def image(self, window: int, width: int, height: int) -> bytes:
        """The window's pixels, four bytes each: blue, green, red, unused."""
        self.connection.sendall(struct.pack("<BBHIhhHHI", 73, 2, 5, window, 0, 0, width, height, 0xFFFFFFFF))
        reply = self._exactly(32)
        if reply[0] != 1:
            raise RuntimeError(f"GetImage failed with X error {reply[1]}")
        depth, length = reply[1], struct.unpack_from("<I", reply, 4)[0]
        data = self._exactly(4 * length)
        if depth != 24 or len(data) != 4 * width * height:
            raise RuntimeError(f"unexpected picture: depth {depth}, {len(data)} bytes")
        return data

    def close(self) -> None:
        self.connection.close()


def to_ppm(bgrx: bytes, width: int, height: int) -> bytes:
    rgb = bytearray(width * height * 3)
    rgb[0::3], rgb[1::3], rgb[2::3] = bgrx[2::4], bgrx[1::4], bgrx[0::4]
    return b"P6\n%d %d\n255\n" % (width, height) + bytes(rgb)


def record(s: Session) -> list[tuple[bytes, float]]:
    """Pictures of the window from before the run starts to its end, each with
    how long it stood."""
    width, height = WINDOW_SIZE
    screen = Screen(s.x.number)
    try:
        images: list[tuple[bytes, float]] = []
        start_at = time.monotonic() + LEAD_IN
        started = False
        last_change = time.monotonic()
        next_grab = time.monotonic()
        while True:
            now = time.monotonic()
            image = screen.image(s.window, width, height)
            if images and images[-1][0] == image:
                images[-1] = (image, images[-1][1] + INTERVAL)
            else:
                images.append((image, INTERVAL))
                last_change = now
            if not started and now >= start_at:
                # Return on the focused button; sent in the background, so the pictures go on meanwhile.
                subprocess.Popen(["xdotool", "key", "Return"], env=s._x_environment())
                started = True
            if started and now - last_change >= STILL_TO_STOP and now - start_at > 1.0:
                break
            if now - start_at > 60:
                raise RuntimeError("the run did not end within a minute")
            next_grab += INTERVAL
            time.sleep(max(0.0, next_grab - time.monotonic()))
        # The quiet time that ended the recording belongs to the last picture.
        last_image = images.pop()[0]
        return images + [(last_image, FINAL_HOLD)]
    finally:
        screen.close()


def write_gif(images: list[tuple[bytes, float]], target: str, gif_width: int, colours: int) -> None:
    width, height = WINDOW_SIZE
    resize_arguments = ["-resize", f"{gif_width}x"] if gif_width != width else []
    with tempfile.TemporaryDirectory(prefix="zw-animation-") as folder:
        names = []
        for number, (image, _) in enumerate(images):
            names.append(os.path.join(folder, f"{number:04d}"))
            with open(names[-1] + ".ppm", "wb") as out:
                out.write(to_ppm(image, width, height))
        # One palette for every frame, from the first and the last picture, and
        # no dithering: the wood stays the same from frame to frame, so each
        # frame keeps only the disks that turned.
        palette = os.path.join(folder, "palette.png")
        subprocess.run(["convert", names[0] + ".ppm", names[-1] + ".ppm", *resize_arguments, "-append", "+dither", "-colors",
                        str(colours), "-unique-colors", palette], check=True, timeout=120)
        assemble = ["gifsicle", "--loopcount=forever", "-O3"]
        for name, (_, duration) in zip(names, images):
            subprocess.run(["convert", name + ".ppm", *resize_arguments, "+dither", "-remap", palette, name + ".gif"], check=True,
                           timeout=120)
            assemble += ["-d", str(max(MIN_DELAY_CS, round(duration * 100))), name + ".gif"]
        subprocess.run([*assemble, "-o", target], check=True, timeout=600)


def prioritise(*pids: int) -> None:
    """The program and its X server before other work on the machine, where that
    is allowed: the GIF keeps the run's real timing, which a busy machine stretches."""
    for process in pids:
        try:
            os.setpriority(os.PRIO_PROCESS, process, -10)
        except PermissionError:
            print("not allowed to raise the priority: the timing is as busy as the machine", file=sys.stderr)
            return


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--width", type=int, default=WINDOW_SIZE[0], help="width of the GIF in pixels")
    parser.add_argument("--colors", type=int, default=128, help="colours in the GIF's one palette")
    arguments = parser.parse_args()

    with Session(os.path.abspath(arguments.program)) as s:
        prioritise(s.process.pid, s.x.process.pid)
        s.set_field("speed", "1")
        # On to "Nachricht kodieren" (shiftCode, shuffle, plainMessage, encode): its focus frame
        # shows where the run starts, and no text cursor blinks meanwhile.
        s.keys("Tab", "Tab", "Tab", "Tab")
        time.sleep(0.5)
        images = record(s)

    os.makedirs(os.path.dirname(os.path.abspath(arguments.out)), exist_ok=True)
    write_gif(images, arguments.out, arguments.width, arguments.colors)
    duration = sum(d for _, d in images)
    print(f"{arguments.out}: {len(images)} frames, {duration:.1f} s, {os.path.getsize(arguments.out) / 1e6:.2f} MB")


if __name__ == "__main__":
    main()
