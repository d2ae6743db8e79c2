#!/usr/bin/env python3
"""Makes the animation that the README shows: the real program on a private X
server (Xvfb) encodes MATHEMATIK at speed 1, and what its window shows becomes
an animated GIF.

    tools/mach_animation.py --program PATH --out docs/kodieren.gif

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
from layout import FENSTER_GROESSE  # noqa: E402
from xsitzung import Sitzung  # noqa: E402

TAKT = 0.04          # seconds between two pictures
VORLAUF = 0.5        # the window at rest before the run
STILL_NACH = 0.6     # this long without a change ends the recording
NACHLAUF = 1.2       # the result stands this long at the end of the loop
MIN_DAUER_CS = 2     # browsers show shorter GIF frames far slower than asked


class Bildschirm:
    """A connection of its own to the X server, for GetImage of one window."""

    def __init__(self, display: int):
        self.verbindung = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.verbindung.settimeout(10)
        self.verbindung.connect(f"/tmp/.X11-unix/X{display}")
        self.verbindung.sendall(struct.pack("<BxHHHHxx", 0x6C, 11, 0, 0, 0))
        kopf = self._genau(8)
        if kopf[0] != 1:
            raise ConnectionError("the X server refused the connection")
        self._genau(4 * struct.unpack_from("<H", kopf, 6)[0])

    def _genau(self, anzahl: int) -> bytes:
        teile, fehlt = [], anzahl
        while fehlt:
            stueck = self.verbindung.recv(min(fehlt, 1 << 20))
            if not stueck:
                raise ConnectionError("the X server closed the connection")
            teile.append(stueck)
            fehlt -= len(stueck)
        return b"".join(teile)

    def bild(self, fenster: int, breite: int, hoehe: int) -> bytes:
        """The window's pixels, four bytes each: blue, green, red, unused."""
        self.verbindung.sendall(struct.pack("<BBHIhhHHI", 73, 2, 5, fenster, 0, 0, breite, hoehe, 0xFFFFFFFF))
        antwort = self._genau(32)
        if antwort[0] != 1:
            raise RuntimeError(f"GetImage failed with X error {antwort[1]}")
        tiefe, laenge = antwort[1], struct.unpack_from("<I", antwort, 4)[0]
        daten = self._genau(4 * laenge)
        if tiefe != 24 or len(daten) != 4 * breite * hoehe:
            raise RuntimeError(f"unexpected picture: depth {tiefe}, {len(daten)} bytes")
        return daten

    def schliessen(self) -> None:
        self.verbindung.close()


def als_ppm(bgrx: bytes, breite: int, hoehe: int) -> bytes:
    rgb = bytearray(breite * hoehe * 3)
    rgb[0::3], rgb[1::3], rgb[2::3] = bgrx[2::4], bgrx[1::4], bgrx[0::4]
    return b"P6\n%d %d\n255\n" % (breite, hoehe) + bytes(rgb)


def aufnehmen(s: Sitzung) -> list[tuple[bytes, float]]:
    """Pictures of the window from before the run starts to its end, each with
    how long it stood."""
    breite, hoehe = FENSTER_GROESSE
    schirm = Bildschirm(s.x.nummer)
    try:
        bilder: list[tuple[bytes, float]] = []
        start_um = time.monotonic() + VORLAUF
        gestartet = False
        letzte_aenderung = time.monotonic()
        naechstes = time.monotonic()
        while True:
            jetzt = time.monotonic()
            bild = schirm.bild(s.fenster, breite, hoehe)
            if bilder and bilder[-1][0] == bild:
                bilder[-1] = (bild, bilder[-1][1] + TAKT)
            else:
                bilder.append((bild, TAKT))
                letzte_aenderung = jetzt
            if not gestartet and jetzt >= start_um:
                # Return on the focused button; sent in the background, so the pictures go on meanwhile.
                subprocess.Popen(["xdotool", "key", "Return"], env=s._x_umgebung())
                gestartet = True
            if gestartet and jetzt - letzte_aenderung >= STILL_NACH and jetzt - start_um > 1.0:
                break
            if jetzt - start_um > 60:
                raise RuntimeError("the run did not end within a minute")
            naechstes += TAKT
            time.sleep(max(0.0, naechstes - time.monotonic()))
        # The quiet time that ended the recording belongs to the last picture.
        letztes = bilder.pop()[0]
        return bilder + [(letztes, NACHLAUF)]
    finally:
        schirm.schliessen()


def gif_schreiben(bilder: list[tuple[bytes, float]], ziel: str, breite_gif: int, farben: int) -> None:
    breite, hoehe = FENSTER_GROESSE
    groesse = ["-resize", f"{breite_gif}x"] if breite_gif != breite else []
    with tempfile.TemporaryDirectory(prefix="zw-animation-") as ordner:
        namen = []
        for nummer, (bild, _) in enumerate(bilder):
            namen.append(os.path.join(ordner, f"{nummer:04d}"))
            with open(namen[-1] + ".ppm", "wb") as aus:
                aus.write(als_ppm(bild, breite, hoehe))
        # One palette for every frame, from the first and the last picture, and
        # no dithering: the wood stays the same from frame to frame, so each
        # frame keeps only the disks that turned.
        palette = os.path.join(ordner, "palette.png")
        subprocess.run(["convert", namen[0] + ".ppm", namen[-1] + ".ppm", *groesse, "-append", "+dither", "-colors",
                        str(farben), "-unique-colors", palette], check=True, timeout=120)
        zusammen = ["gifsicle", "--loopcount=forever", "-O3"]
        for name, (_, dauer) in zip(namen, bilder):
            subprocess.run(["convert", name + ".ppm", *groesse, "+dither", "-remap", palette, name + ".gif"], check=True,
                           timeout=120)
            zusammen += ["-d", str(max(MIN_DAUER_CS, round(dauer * 100))), name + ".gif"]
        subprocess.run([*zusammen, "-o", ziel], check=True, timeout=600)


def vorrang(*prozesse: int) -> None:
    """The program and its X server before other work on the machine, where that
    is allowed: the GIF keeps the run's real timing, which a busy machine stretches."""
    for prozess in prozesse:
        try:
            os.setpriority(os.PRIO_PROCESS, prozess, -10)
        except PermissionError:
            print("not allowed to raise the priority: the timing is as busy as the machine", file=sys.stderr)
            return


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--width", type=int, default=FENSTER_GROESSE[0], help="width of the GIF in pixels")
    parser.add_argument("--colors", type=int, default=128, help="colours in the GIF's one palette")
    argumente = parser.parse_args()

    with Sitzung(os.path.abspath(argumente.program)) as s:
        vorrang(s.prozess.pid, s.x.prozess.pid)
        s.feld_setzen("tempo", "1")
        # On to "Nachricht kodieren" (verschiebungskode, vertauschen, klartext, kodieren): its focus frame
        # shows where the run starts, and no text cursor blinks meanwhile.
        s.tasten("Tab", "Tab", "Tab", "Tab")
        time.sleep(0.5)
        bilder = aufnehmen(s)

    os.makedirs(os.path.dirname(os.path.abspath(argumente.out)), exist_ok=True)
    gif_schreiben(bilder, argumente.out, argumente.width, argumente.colors)
    dauer = sum(d for _, d in bilder)
    print(f"{argumente.out}: {len(bilder)} frames, {dauer:.1f} s, {os.path.getsize(argumente.out) / 1e6:.2f} MB")


if __name__ == "__main__":
    main()
