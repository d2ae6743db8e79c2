"""Drives the built program on a private X server (Xvfb) from outside.

Shared by the end-to-end tests and the stress test: starting and stopping Xvfb
and the program, pointer and keys through xdotool, field texts through the
clipboard (xclip), the debug build's state read-out, and the close request a
window manager would send. Every wait polls with a timeout; there is no window
manager, so the main window is focused by hand before keys are sent.

Sections: the X server / the read-out / the program session / closing by the
window protocol.
"""

from __future__ import annotations

import os
import random
import shutil
import signal
import socket
import struct
import subprocess
import sys
import tempfile
import time
from dataclasses import dataclass

from layout import FELDER, FENSTER_GROESSE, KNOEPFE, RAND, UNTEN

TITEL = "Zidiriraz-Walze"


def sanitizer_bericht(text: str) -> bool:
    return any(marke in text for marke in ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:"))


class Zeitueberschreitung(AssertionError):
    pass


def warten(bedingung, timeout: float, was: str, takt: float = 0.02):
    """Polls bedingung() until it returns something true; its value is returned."""
    ende = time.monotonic() + timeout
    while True:
        wert = bedingung()
        if wert:
            return wert
        if time.monotonic() >= ende:
            raise Zeitueberschreitung(f"timed out after {timeout:.0f} s waiting for {was}")
        time.sleep(takt)


# --- The X server -------------------------------------------------------------


class XServer:
    """Xvfb on a free display of a random number, reported through -displayfd.

    The lowest free number, which Xvfb picks by itself, is often one another
    test's server has just given up; a server still shutting down there can
    unlink the new one's socket, and the program then cannot connect. A random
    number far from the low ones makes that reuse rare.
    """

    def __init__(self, protokoll: str, breite: int = 1280, hoehe: int = 1024, versuche: int = 20):
        self.protokoll = protokoll
        for _ in range(versuche):
            nummer = random.SystemRandom().randint(100, 29999)
            if os.path.exists(f"/tmp/.X{nummer}-lock"):
                continue
            lesen, schreiben = os.pipe()
            try:
                with open(protokoll, "wb") as ausgabe:
                    self.prozess = subprocess.Popen(
                        ["Xvfb", f":{nummer}", "-displayfd", str(schreiben), "-screen", "0",
                         f"{breite}x{hoehe}x24", "-nolisten", "tcp"],
                        pass_fds=(schreiben,), stdout=subprocess.DEVNULL, stderr=ausgabe)
            finally:
                os.close(schreiben)
            with os.fdopen(lesen, "rb") as rohr:
                zeile = rohr.readline()
            if zeile.strip().isdigit():
                self.nummer = int(zeile.strip())
                self.display = f":{self.nummer}"
                return
            # Taken after all (another server won the race for it): try another.
            self.stoppen()
        raise RuntimeError(f"Xvfb did not start on any of {versuche} displays; see {protokoll}")

    def stoppen(self) -> None:
        if self.prozess.poll() is None:
            self.prozess.terminate()
            try:
                self.prozess.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.prozess.kill()
                self.prozess.wait()


def programm_starten(programm: str, verzeichnis: str, umgebung, fertig, breite: int = 1280, hoehe: int = 1024,
                     versuche: int = 3):
    """Xvfb of breite x hoehe, and the program on it, once fertig(x, prozess) holds.

    umgebung(display) gives the program's environment; its standard error goes
    to verzeichnis/stderr.txt, Xvfb's to verzeichnis/xvfb.txt. fertig is polled
    for up to a minute and raises AssertionError when the start has failed;
    what it returns (true) is returned with the server and the process. Other X
    servers on this machine come and go: when the display is lost before the
    program reached it, the start is repeated on a fresh server. Any other
    failure counts, and both are stopped before it is raised.
    """
    fehlerdatei = os.path.join(verzeichnis, "stderr.txt")
    for versuch in range(versuche):
        x = XServer(os.path.join(verzeichnis, "xvfb.txt"), breite, hoehe)
        with open(fehlerdatei, "wb") as fehler:
            prozess = subprocess.Popen([programm], env=umgebung(x.display), stdin=subprocess.DEVNULL,
                                       stdout=subprocess.DEVNULL, stderr=fehler)
        try:
            return x, prozess, warten(lambda: fertig(x, prozess), 60, "the main window")
        except AssertionError:
            if prozess.poll() is None:
                prozess.kill()
            prozess.wait()
            x.stoppen()
            with open(fehlerdatei, encoding="utf-8", errors="replace") as datei:
                verloren = "could not connect to display" in datei.read()
            if versuch + 1 == versuche or not verloren:
                raise
            print(f"display {x.display} was lost at start; starting again", file=sys.stderr)
    raise AssertionError("no start was tried")


# --- The read-out ---------------------------------------------------------------


@dataclass
class Zustand:
    """One line of the debug build's state read-out."""

    tiefe: int
    boxen: int
    bereit: bool
    kodieren: str
    dekodieren: str
    stellung: list[int]
    drehwinkel: list[float]
    eingang: str
    ausgang: str

    @staticmethod
    def lesen(zeile: str) -> Zustand:
        werte = dict(teil.split("=", 1) for teil in zeile.split())
        return Zustand(
            tiefe=int(werte["tiefe"]),
            boxen=int(werte["boxen"]),
            bereit=werte["bereit"] == "1",
            kodieren=werte["kodieren"].replace("_", " "),
            dekodieren=werte["dekodieren"].replace("_", " "),
            stellung=[int(s) for s in werte["stellung"].split(",")],
            drehwinkel=[float(w) for w in werte["drehwinkel"].split(",")],
            eingang=werte["eingang"],
            ausgang=werte["ausgang"],
        )

    def fehler(self) -> list[str]:
        """What is wrong with this state; at rest (tiefe 0) more must hold."""
        fehler = []
        if len(self.stellung) != 25 or any(not 0 <= s <= 25 for s in self.stellung):
            fehler.append(f"positions out of 0..25: {self.stellung}")
        if len(self.drehwinkel) != 25 or any(abs(w) > 3.14159265358979 / 14 + 1e-12 for w in self.drehwinkel):
            fehler.append(f"turn offsets beyond one row: {self.drehwinkel}")
        if self.boxen > 1:
            fehler.append(f"{self.boxen} error boxes open at once")
        if self.tiefe < 0:
            fehler.append(f"handler depth {self.tiefe}")
        for name, reihe in (("eingang", self.eingang), ("ausgang", self.ausgang)):
            if reihe and (len(reihe) != 25 or not all("A" <= c <= "Z" for c in reihe)):
                fehler.append(f"{name} is not 25 letters: {reihe!r}")
        if self.tiefe == 0:
            if any(w != 0.0 for w in self.drehwinkel):
                fehler.append(f"turn offsets not 0 at rest: {self.drehwinkel}")
            if not self.bereit:
                fehler.append("bereit=0 at rest")
            if (self.kodieren, self.dekodieren) != ("Nachricht kodieren", "Nachricht dekodieren"):
                fehler.append(f"captions at rest: {self.kodieren!r}, {self.dekodieren!r}")
        return fehler


# --- The program session ----------------------------------------------------------


class Sitzung:
    """Xvfb, the program on it with the state read-out, and the means to drive it.

    Use as a context manager: the program and Xvfb are stopped on the way out,
    on failure too.
    """

    def __init__(self, programm: str, zusatz_umgebung: dict[str, str] | None = None):
        self.programm = programm
        self.verzeichnis = tempfile.mkdtemp(prefix="zw-e2e-")
        self.laufzeit = os.path.join(self.verzeichnis, "xdg")
        os.mkdir(self.laufzeit, 0o700)
        self.zustandsdatei = os.path.join(self.verzeichnis, "zustand")
        self.fehlerdatei = os.path.join(self.verzeichnis, "stderr.txt")
        self.x: XServer | None = None
        self.prozess: subprocess.Popen | None = None
        self.fenster = 0
        self._zusatz = zusatz_umgebung or {}
        self._marke = 0
        self._zeiger = 0
        self._alte_signale = {}

    # -- lifecycle

    def __enter__(self) -> Sitzung:
        # ctest ends a test that runs over its time with a signal: leave no Xvfb behind.
        for nummer in (signal.SIGTERM, signal.SIGINT):
            self._alte_signale[nummer] = signal.signal(nummer, self._signal)
        try:
            self.starten()
        except BaseException:
            self.aufraeumen()
            raise
        return self

    def __exit__(self, *_):
        self.aufraeumen()

    def _signal(self, nummer, _rahmen):
        print(f"stopped by signal {nummer}; Xvfb and the program are stopped too", file=sys.stderr, flush=True)
        self.aufraeumen()
        raise SystemExit(128 + nummer)

    def umgebung(self, display: str) -> dict[str, str]:
        umgebung = {k: v for k, v in os.environ.items() if k not in ("QT_QPA_PLATFORM", "WAYLAND_DISPLAY")}
        umgebung.update(DISPLAY=display, XDG_RUNTIME_DIR=self.laufzeit, ZIDIRIRAZ_ZUSTAND=self.zustandsdatei)
        # Qt keeps process-lifetime allocations that LeakSanitizer would report at
        # exit; memory errors and undefined behaviour still end the program.
        asan = umgebung.get("ASAN_OPTIONS", "")
        umgebung["ASAN_OPTIONS"] = (asan + ":" if asan else "") + "detect_leaks=0"
        umgebung.setdefault("UBSAN_OPTIONS", "print_stacktrace=1:halt_on_error=1")
        umgebung.update(self._zusatz)
        return umgebung

    def starten(self) -> None:
        def fertig(x: XServer, prozess: subprocess.Popen) -> int:
            self.x, self.prozess = x, prozess
            return self._hauptfenster_finden()

        self.x, self.prozess, self.fenster = programm_starten(self.programm, self.verzeichnis, self.umgebung, fertig)
        self.fokussieren()

    def aufraeumen(self) -> None:
        if self.prozess is not None and self.prozess.poll() is None:
            self.prozess.kill()
            self.prozess.wait()
        if self.x is not None:
            self.x.stoppen()
        for nummer, alt in self._alte_signale.items():
            signal.signal(nummer, alt)
        self._alte_signale = {}
        shutil.rmtree(self.verzeichnis, ignore_errors=True)

    def fehlerausgabe(self) -> str:
        try:
            with open(self.fehlerdatei, encoding="utf-8", errors="replace") as datei:
                return datei.read()
        except OSError:
            return ""

    def lebt(self) -> bool:
        return self.prozess is not None and self.prozess.poll() is None

    # -- X tools

    def xdotool(self, *argumente: str, timeout: float = 30) -> str:
        ergebnis = subprocess.run(["xdotool", *argumente], env=self._x_umgebung(), capture_output=True,
                                  text=True, timeout=timeout)
        return ergebnis.stdout

    def _x_umgebung(self) -> dict[str, str]:
        return dict(os.environ, DISPLAY=self.x.display)

    def sichtbare_fenster(self) -> list[int]:
        """Visible windows titled like the program: the main window and any error box."""
        ausgabe = self.xdotool("search", "--onlyvisible", "--name", f"^{TITEL}$")
        return [int(z) for z in ausgabe.split()]

    def boxen(self) -> list[int]:
        return [f for f in self.sichtbare_fenster() if f != self.fenster]

    def fenster_vorhanden(self) -> bool:
        return self.fenster in self.sichtbare_fenster()

    def _hauptfenster_finden(self) -> int:
        if not self.lebt():
            with open(self.x.protokoll, encoding="utf-8", errors="replace") as xvfb:
                raise AssertionError(f"the program ended at start:\n{self.fehlerausgabe()}\n"
                                     f"Xvfb {'runs' if self.x.prozess.poll() is None else 'ended'}:\n{xvfb.read()}")
        for fenster in self.sichtbare_fenster():
            if self.groesse(fenster) == FENSTER_GROESSE:
                return fenster
        return 0

    def groesse(self, fenster: int) -> tuple[int, int]:
        werte = dict(zeile.split("=", 1) for zeile in
                     self.xdotool("getwindowgeometry", "--shell", str(fenster)).split() if "=" in zeile)
        return int(werte.get("WIDTH", 0)), int(werte.get("HEIGHT", 0))

    def lage(self, fenster: int) -> tuple[int, int, int, int]:
        werte = dict(zeile.split("=", 1) for zeile in
                     self.xdotool("getwindowgeometry", "--shell", str(fenster)).split() if "=" in zeile)
        return tuple(int(werte.get(k, 0)) for k in ("X", "Y", "WIDTH", "HEIGHT"))

    def fokussieren(self, fenster: int | None = None) -> None:
        """Without a window manager nobody gives the focus back: take it by hand."""
        self.xdotool("windowfocus", str(fenster or self.fenster))

    # -- pointer and keys

    def klick(self, x: int, y: int, knopf: int = 1, wiederholen: int = 1) -> None:
        self.xdotool("mousemove", "--window", str(self.fenster), str(x), str(y),
                     "click", "--repeat", str(wiederholen), "--delay", "30", str(knopf))

    def knopf(self, name: str) -> None:
        self.klick(*KNOEPFE[name])

    def klickserie(self, x: int, y: int, anzahl: int, abstand_ms: int = 1) -> None:
        """A burst of clicks as an auto-clicker makes them, `abstand_ms` apart."""
        self.xdotool("mousemove", "--window", str(self.fenster), str(x), str(y),
                     "click", "--repeat", str(anzahl), "--delay", str(abstand_ms), "1",
                     timeout=60 + anzahl * (abstand_ms + 5) / 1000)

    def tasten(self, *tasten: str) -> None:
        self.xdotool("key", "--delay", "5", *tasten)

    def tippen(self, text: str) -> None:
        """ASCII only: xdotool garbles other characters; paste those instead."""
        if text:
            self.xdotool("type", "--delay", "4", "--", text)

    def feld_setzen(self, feld: str, text: str) -> None:
        self.fokussieren()
        self.klick(*FELDER[feld])
        self.tasten("ctrl+a", "BackSpace")
        self.tippen(text)

    def einfuegen(self, feld: str, text: str, ersetzen: bool = True) -> None:
        self.zwischenablage_setzen(text)
        self.fokussieren()
        self.klick(*FELDER[feld])
        if ersetzen:
            self.tasten("ctrl+a")
        self.tasten("ctrl+v")

    # -- clipboard

    def zwischenablage_setzen(self, text: str) -> None:
        # xclip stays in the background as the owner until someone else takes the
        # clipboard; it goes at the latest with the X server.
        subprocess.run(["xclip", "-i", "-selection", "clipboard"], input=text.encode("utf-8"),
                       env=self._x_umgebung(), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=10)

    def zwischenablage(self) -> str | None:
        try:
            ergebnis = subprocess.run(["xclip", "-o", "-selection", "clipboard"], env=self._x_umgebung(),
                                      capture_output=True, timeout=5)
        except subprocess.TimeoutExpired:
            return None  # the owner is busy, a run at speed 0 for instance
        return ergebnis.stdout.decode("utf-8", errors="replace") if ergebnis.returncode == 0 else None

    def feld_lesen(self, feld: str, timeout: float = 30, leer_nach: float = 2.0) -> str:
        """The field's text, copied with ctrl+a ctrl+c.

        A marker goes into the clipboard first, so an answer can be told from the
        old content. Copying an empty field leaves the clipboard alone, so the
        marker staying means an empty field, once the program has taken the keys:
        a read-out written after them says so. Without a read-out (a release
        build) the marker must stay for leer_nach seconds.
        """
        self._marke += 1
        marke = f"zw-e2e-marke-{self._marke}"
        self.zwischenablage_setzen(marke)
        self.fokussieren()
        self.klick(*FELDER[feld])
        self.tasten("ctrl+a", "ctrl+c")
        ende = time.monotonic() + timeout
        # X delivers the pointer move after the keys, and the copy takes the
        # clipboard while the key is handled.
        genommen = False
        if os.path.exists(self.zustandsdatei):
            while not genommen and time.monotonic() < ende:
                genommen = self.melden_lassen() is not None
        marke_seit = None
        while time.monotonic() < ende:
            inhalt = self.zwischenablage()
            if inhalt is not None and inhalt != marke:
                return inhalt
            if inhalt == marke:
                if genommen:
                    return ""
                marke_seit = marke_seit or time.monotonic()
                if time.monotonic() - marke_seit >= leer_nach:
                    return ""
            else:
                marke_seit = None
            time.sleep(0.05)
        raise Zeitueberschreitung(f"reading {feld} through the clipboard timed out")

    # -- the read-out

    def zustand(self) -> Zustand | None:
        try:
            with open(self.zustandsdatei, encoding="utf-8") as datei:
                zeile = datei.read().strip()
        except FileNotFoundError:
            return None
        return Zustand.lesen(zeile) if zeile else None

    def melden_lassen(self, timeout: float = 1.0) -> Zustand | None:
        """A read-out written after this call: the pointer moves over the paint box,
        whose handler rewrites the file when it returns. None while the program
        is busy without processing input (a run at speed 0) or a box blocks it."""
        try:
            os.remove(self.zustandsdatei)
        except FileNotFoundError:
            pass
        self._zeiger ^= 1
        self.xdotool("mousemove", "--window", str(self.fenster), str(RAND // 2 + self._zeiger), str(UNTEN))
        ende = time.monotonic() + timeout
        while time.monotonic() < ende:
            zustand = self.zustand()
            if zustand is not None:
                return zustand
            time.sleep(0.01)
        return None

    def ruhe(self, timeout: float = 60, boxen_erlaubt: bool = False) -> Zustand | None:
        """Waits until no handler runs and returns that state. With boxen_erlaubt
        it returns None when an error box blocks the window."""
        ende = time.monotonic() + timeout
        while time.monotonic() < ende:
            if not self.lebt():
                raise AssertionError(f"the program ended:\n{self.fehlerausgabe()[-4000:]}")
            zustand = self.melden_lassen()
            if zustand is not None and zustand.tiefe == 0:
                return zustand
            if zustand is None and self.boxen():
                if boxen_erlaubt:
                    return None
                raise AssertionError("an error box is open")
        raise Zeitueberschreitung(f"the program did not come to rest within {timeout:.0f} s")

    # -- closing

    def schliessen_anfordern(self) -> None:
        fenster_schliessen(self.x.nummer, self.fenster)

    def schliessen_und_warten(self, timeout: float = 30) -> tuple[int | None, float]:
        """Asks to close as the close box does; the exit code (None: still running
        after `timeout`) and the seconds from the request to the end."""
        beginn = time.monotonic()
        self.schliessen_anfordern()
        try:
            code = self.prozess.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            code = None
        return code, time.monotonic() - beginn

    def speicher_kib(self) -> int:
        """The program's resident memory (VmRSS) in KiB."""
        with open(f"/proc/{self.prozess.pid}/status", encoding="ascii") as status:
            for zeile in status:
                if zeile.startswith("VmRSS:"):
                    return int(zeile.split()[1])
        raise AssertionError("no VmRSS for the program")

    def bild(self, datei: str) -> None:
        """The window as the screen shows it, cut out of the root window."""
        x, y, breite, hoehe = self.lage(self.fenster)
        subprocess.run(["import", "-window", "root", "-crop", f"{breite}x{hoehe}+{x}+{y}", "+repage", datei],
                       env=self._x_umgebung(), check=True, timeout=60)


# --- Closing by the window protocol -------------------------------------------------


def _genau(verbindung: socket.socket, anzahl: int) -> bytes:
    daten = b""
    while len(daten) < anzahl:
        stueck = verbindung.recv(anzahl - len(daten))
        if not stueck:
            raise ConnectionError("the X server closed the connection")
        daten += stueck
    return daten


def fenster_schliessen(display: int, fenster: int) -> None:
    """Sends the WM_DELETE_WINDOW message that a window manager's close box sends.

    xdotool of Debian 12 can only destroy a window, which is no close request,
    and without a window manager nothing turns Alt+F4 into one; so this speaks
    the few requests of the X protocol it needs over the server's socket.
    """
    with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as verbindung:
        verbindung.settimeout(10)
        verbindung.connect(f"/tmp/.X11-unix/X{display}")
        verbindung.sendall(struct.pack("<BxHHHHxx", 0x6C, 11, 0, 0, 0))
        kopf = _genau(verbindung, 8)
        if kopf[0] != 1:
            raise ConnectionError("the X server refused the connection")
        _genau(verbindung, 4 * struct.unpack_from("<H", kopf, 6)[0])

        def antwort() -> bytes:
            paket = _genau(verbindung, 32)
            if paket[0] == 0:
                raise RuntimeError(f"X error {paket[1]}")
            if paket[0] == 1:
                _genau(verbindung, 4 * struct.unpack_from("<I", paket, 4)[0])
            return paket

        def atom(name: str) -> int:
            roh = name.encode()
            fuellung = (-len(roh)) % 4
            verbindung.sendall(struct.pack("<BBHHxx", 16, 0, 2 + (len(roh) + fuellung) // 4, len(roh))
                               + roh + b"\0" * fuellung)
            return struct.unpack_from("<I", antwort(), 8)[0]

        protokolle = atom("WM_PROTOCOLS")
        loeschen = atom("WM_DELETE_WINDOW")
        ereignis = struct.pack("<BBHII5I", 33, 32, 0, fenster, protokolle, loeschen, 0, 0, 0, 0)
        verbindung.sendall(struct.pack("<BBHII", 25, 0, 11, fenster, 0) + ereignis)
        # A round trip: its answer comes after any error the SendEvent caused.
        verbindung.sendall(struct.pack("<BxH", 43, 1))
        antwort()
