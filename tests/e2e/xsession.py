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

from layout import FIELDS, WINDOW_SIZE, BUTTONS, MARGIN, BOTTOM

TITLE = "Zidiriraz-Walze"


def has_sanitizer_report(text: str) -> bool:
    return any(marker in text for marker in ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:"))


class WaitTimeout(AssertionError):
    pass


def wait_for(condition, timeout: float, what: str, interval: float = 0.02):
    """Polls condition() until it returns something true; its value is returned."""
    end = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() >= end:
            raise WaitTimeout(f"timed out after {timeout:.0f} s waiting for {what}")
        time.sleep(interval)


# --- The X server -------------------------------------------------------------


class XServer:
    """Xvfb on a free display of a random number, reported through -displayfd.

    The lowest free number, which Xvfb picks by itself, is often one another
    test's server has just given up; a server still shutting down there can
    unlink the new one's socket, and the program then cannot connect. A random
    number far from the low ones makes that reuse rare.

    -noreset: by default the server resets whenever its last client leaves, and
    a reset hangs up on a client whose connection it has just accepted. The
    polls for the main window are short-lived clients, so without it about one
    start in thirty lost its display while the program was connecting.
    """

    def __init__(self, log: str, width: int = 1280, height: int = 1024, attempts: int = 20):
        self.log = log
        for _ in range(attempts):
            number = random.SystemRandom().randint(100, 29999)
            if os.path.exists(f"/tmp/.X{number}-lock"):
                continue
            read, write = os.pipe()
            try:
                with open(log, "wb") as output:
                    self.process = subprocess.Popen(
                        ["Xvfb", f":{number}", "-displayfd", str(write), "-screen", "0",
                         f"{width}x{height}x24", "-nolisten", "tcp", "-noreset"],
                        pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=output)
            finally:
                os.close(write)
            with os.fdopen(read, "rb") as pipe:
                line = pipe.readline()
            if line.strip().isdigit():
                self.number = int(line.strip())
                self.display = f":{self.number}"
                return
            # Taken after all (another server won the race for it): try another.
            self.stop()
        raise RuntimeError(f"Xvfb did not start on any of {attempts} displays; see {log}")

    def stop(self) -> None:
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()


def start_program(program: str, work_dir: str, environment, started, width: int = 1280, height: int = 1024,
                  attempts: int = 3, arguments: tuple[str, ...] = ()):
    """Xvfb of width x height, and the program on it, once started(x, process) holds.

    environment(display) gives the program's environment; its standard error goes
    to work_dir/stderr.txt, Xvfb's to work_dir/xvfb.txt. started is polled
    for up to a minute and raises AssertionError when the start has failed;
    what it returns (true) is returned with the server and the process. Other X
    servers on this machine come and go: when the display is lost before the
    program reached it, the start is repeated on a fresh server. Any other
    failure counts, and both are stopped before it is raised.
    """
    stderr_file = os.path.join(work_dir, "stderr.txt")
    for attempt in range(attempts):
        x = XServer(os.path.join(work_dir, "xvfb.txt"), width, height)
        with open(stderr_file, "wb") as errors:
            process = subprocess.Popen([program, *arguments], env=environment(x.display), stdin=subprocess.DEVNULL,
                                       stdout=subprocess.DEVNULL, stderr=errors)
        try:
            return x, process, wait_for(lambda: started(x, process), 60, "the main window")
        except AssertionError:
            if process.poll() is None:
                process.kill()
            process.wait()
            x.stop()
            with open(stderr_file, encoding="utf-8", errors="replace") as file:
                # Qt says it one way; the program, which watches its start, the other.
                errors = file.read()
                lost = "could not connect to display" in errors or "cannot connect to the display" in errors
            if attempt + 1 == attempts or not lost:
                raise
            print(f"display {x.display} was lost at start; starting again", file=sys.stderr)
    raise AssertionError("no start was tried")


# --- The read-out ---------------------------------------------------------------

# The run buttons' captions at rest, by the window's language.
REST_CAPTIONS = {"de": ("Nachricht kodieren", "Nachricht dekodieren"), "en": ("Encipher message", "Decipher message")}
# The caption of a run's button while the run goes on.
ABORT_CAPTION = {"de": "Abbruch", "en": "Stop"}


@dataclass
class State:
    """One line of the debug build's state read-out."""

    depth: int
    boxes: int
    ready: bool
    encode_caption: str
    decode_caption: str
    positions: list[int]
    turn_offsets: list[float]
    entry_row: str
    exit_row: str
    texts: dict[str, str]  # every label's and button's text by the control's name

    @staticmethod
    def read(line: str) -> State:
        values = dict(part.split("=", 1) for part in line.split())
        return State(
            depth=int(values["depth"]),
            boxes=int(values["boxes"]),
            ready=values["ready"] == "1",
            encode_caption=values["encode"].replace("_", " "),
            decode_caption=values["decode"].replace("_", " "),
            positions=[int(s) for s in values["positions"].split(",")],
            turn_offsets=[float(w) for w in values["turn_offsets"].split(",")],
            entry_row=values["entry_row"],
            exit_row=values["exit_row"],
            texts=dict(item.replace("_", " ").split(":", 1) for item in values["texts"].split("|")),
        )

    def errors(self, rest_captions: tuple[str, str] = REST_CAPTIONS["de"], disks: int = 25) -> list[str]:
        """What is wrong with this state of a cylinder of `disks` disks of A to Z;
        at rest (depth 0) more must hold, the run buttons among it showing
        `rest_captions`."""
        errors = []
        if len(self.positions) != disks or any(not 0 <= s <= 25 for s in self.positions):
            errors.append(f"positions out of 0..25: {self.positions}")
        if len(self.turn_offsets) != disks or any(abs(w) > 3.14159265358979 / 14 + 1e-12 for w in self.turn_offsets):
            errors.append(f"turn offsets beyond one row: {self.turn_offsets}")
        if self.boxes > 1:
            errors.append(f"{self.boxes} error boxes open at once")
        if self.depth < 0:
            errors.append(f"handler depth {self.depth}")
        for name, row in (("entry row", self.entry_row), ("exit row", self.exit_row)):
            if row and (len(row) != disks or not all("A" <= c <= "Z" for c in row)):
                errors.append(f"{name} is not {disks} letters: {row!r}")
        if self.depth == 0:
            if any(w != 0.0 for w in self.turn_offsets):
                errors.append(f"turn offsets not 0 at rest: {self.turn_offsets}")
            if not self.ready:
                errors.append("ready=0 at rest")
            if (self.encode_caption, self.decode_caption) != rest_captions:
                errors.append(f"captions at rest: {self.encode_caption!r}, {self.decode_caption!r}")
        return errors


# --- The program session ----------------------------------------------------------


class Session:
    """Xvfb, the program on it with the state read-out, and the means to drive it.

    Use as a context manager: the program and Xvfb are stopped on the way out,
    on failure too.
    """

    def __init__(self, program: str, extra_environment: dict[str, str] | None = None,
                 arguments: tuple[str, ...] = (), screen: tuple[int, int] = (1280, 1024)):
        self.program = program
        self.screen = screen
        self.arguments = tuple(arguments)
        # The window's language, as --language or --sprache names it.
        self.language = next((b for a, b in zip(self.arguments, self.arguments[1:]) if a in ("--language", "--sprache")),
                             "de")
        self.rest_captions = REST_CAPTIONS[self.language]
        self.work_dir = tempfile.mkdtemp(prefix="zw-e2e-")
        self.runtime_dir = os.path.join(self.work_dir, "xdg")
        os.mkdir(self.runtime_dir, 0o700)
        self.state_file = os.path.join(self.work_dir, "state")
        self.stderr_file = os.path.join(self.work_dir, "stderr.txt")
        self.x: XServer | None = None
        self.process: subprocess.Popen | None = None
        self.window = 0
        self._extra_environment = extra_environment or {}
        self._marker = 0
        self._pointer = 0
        self._old_handlers = {}

    # -- lifecycle

    def __enter__(self) -> Session:
        # ctest ends a test that runs over its time with a signal: leave no Xvfb behind.
        for number in (signal.SIGTERM, signal.SIGINT):
            self._old_handlers[number] = signal.signal(number, self._signal)
        try:
            self.start()
        except BaseException:
            self.clean_up()
            raise
        return self

    def __exit__(self, *_):
        self.clean_up()

    def _signal(self, number, _frame):
        print(f"stopped by signal {number}; Xvfb and the program are stopped too", file=sys.stderr, flush=True)
        self.clean_up()
        raise SystemExit(128 + number)

    def environment(self, display: str) -> dict[str, str]:
        environment = {k: v for k, v in os.environ.items() if k not in ("QT_QPA_PLATFORM", "WAYLAND_DISPLAY")}
        environment.update(DISPLAY=display, XDG_RUNTIME_DIR=self.runtime_dir, ZIDIRIRAZ_STATE=self.state_file)
        # Qt keeps process-lifetime allocations that LeakSanitizer would report at
        # exit; memory errors and undefined behaviour still end the program.
        asan = environment.get("ASAN_OPTIONS", "")
        environment["ASAN_OPTIONS"] = (asan + ":" if asan else "") + "detect_leaks=0"
        environment.setdefault("UBSAN_OPTIONS", "print_stacktrace=1:halt_on_error=1")
        environment.update(self._extra_environment)
        return environment

    def start(self) -> None:
        def started(x: XServer, process: subprocess.Popen) -> int:
            self.x, self.process = x, process
            return self._find_main_window()

        self.x, self.process, self.window = start_program(self.program, self.work_dir, self.environment, started,
                                                          *self.screen, arguments=self.arguments)
        self.focus()

    def clean_up(self) -> None:
        if self.process is not None and self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        if self.x is not None:
            self.x.stop()
        for number, previous in self._old_handlers.items():
            signal.signal(number, previous)
        self._old_handlers = {}
        shutil.rmtree(self.work_dir, ignore_errors=True)

    def stderr_output(self) -> str:
        try:
            with open(self.stderr_file, encoding="utf-8", errors="replace") as file:
                return file.read()
        except OSError:
            return ""

    def alive(self) -> bool:
        return self.process is not None and self.process.poll() is None

    # -- X tools

    def xdotool(self, *arguments: str, timeout: float = 30) -> str:
        result = subprocess.run(["xdotool", *arguments], env=self._x_environment(), capture_output=True,
                                  text=True, timeout=timeout)
        return result.stdout

    def _x_environment(self) -> dict[str, str]:
        return dict(os.environ, DISPLAY=self.x.display)

    def visible_windows(self) -> list[int]:
        """Visible windows titled like the program: the main window and any error box."""
        output = self.xdotool("search", "--onlyvisible", "--name", f"^{TITLE}$")
        return [int(z) for z in output.split()]

    def boxes(self) -> list[int]:
        return [f for f in self.visible_windows() if f != self.window]

    def window_present(self) -> bool:
        return self.window in self.visible_windows()

    def _find_main_window(self) -> int:
        if not self.alive():
            with open(self.x.log, encoding="utf-8", errors="replace") as xvfb:
                raise AssertionError(f"the program ended at start:\n{self.stderr_output()}\n"
                                     f"Xvfb {'runs' if self.x.process.poll() is None else 'ended'}:\n{xvfb.read()}")
        for window in self.visible_windows():
            if self.size(window) == WINDOW_SIZE:
                return window
        return 0

    def size(self, window: int) -> tuple[int, int]:
        values = dict(line.split("=", 1) for line in
                     self.xdotool("getwindowgeometry", "--shell", str(window)).split() if "=" in line)
        return int(values.get("WIDTH", 0)), int(values.get("HEIGHT", 0))

    def position(self, window: int) -> tuple[int, int, int, int]:
        values = dict(line.split("=", 1) for line in
                     self.xdotool("getwindowgeometry", "--shell", str(window)).split() if "=" in line)
        return tuple(int(values.get(k, 0)) for k in ("X", "Y", "WIDTH", "HEIGHT"))

    def focus(self, window: int | None = None) -> None:
        """Without a window manager nobody gives the focus back: take it by hand."""
        self.xdotool("windowfocus", str(window or self.window))

    # -- pointer and keys

    def click(self, x: int, y: int, button: int = 1, repeat: int = 1) -> None:
        self.xdotool("mousemove", "--window", str(self.window), str(x), str(y),
                     "click", "--repeat", str(repeat), "--delay", "30", str(button))

    def button(self, name: str) -> None:
        self.click(*BUTTONS[name])

    def click_burst(self, x: int, y: int, count: int, gap_ms: int = 1) -> None:
        """A burst of clicks as an auto-clicker makes them, `gap_ms` apart."""
        self.xdotool("mousemove", "--window", str(self.window), str(x), str(y),
                     "click", "--repeat", str(count), "--delay", str(gap_ms), "1",
                     timeout=60 + count * (gap_ms + 5) / 1000)

    def keys(self, *keys: str) -> None:
        self.xdotool("key", "--delay", "5", *keys)

    def type_text(self, text: str) -> None:
        """ASCII only: xdotool garbles other characters; paste those instead."""
        if text:
            self.xdotool("type", "--delay", "4", "--", text)

    def set_field(self, field: str, text: str) -> None:
        self.focus()
        self.click(*FIELDS[field])
        self.keys("ctrl+a", "BackSpace")
        self.type_text(text)

    def paste(self, field: str, text: str, replace: bool = True) -> None:
        self.set_clipboard(text)
        self.focus()
        self.click(*FIELDS[field])
        if replace:
            self.keys("ctrl+a")
        self.keys("ctrl+v")

    # -- clipboard

    def set_clipboard(self, text: str) -> None:
        # xclip stays in the background as the owner until someone else takes the
        # clipboard; it goes at the latest with the X server.
        subprocess.run(["xclip", "-i", "-selection", "clipboard"], input=text.encode("utf-8"),
                       env=self._x_environment(), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=10)

    def clipboard(self) -> str | None:
        try:
            result = subprocess.run(["xclip", "-o", "-selection", "clipboard"], env=self._x_environment(),
                                      capture_output=True, timeout=5)
        except subprocess.TimeoutExpired:
            return None  # the owner is busy, a run at speed 0 for instance
        return result.stdout.decode("utf-8", errors="replace") if result.returncode == 0 else None

    def read_field(self, field: str, timeout: float = 30, empty_after: float = 2.0) -> str:
        """The field's text, copied with ctrl+a ctrl+c.

        A marker goes into the clipboard first, so an answer can be told from the
        old content. Copying an empty field leaves the clipboard alone, so the
        marker staying means an empty field, once the program has taken the keys:
        a read-out written after them says so. Without a read-out (a release
        build) the marker must stay for empty_after seconds.
        """
        self._marker += 1
        marker = f"zw-e2e-marker-{self._marker}"
        self.set_clipboard(marker)
        self.focus()
        self.click(*FIELDS[field])
        self.keys("ctrl+a", "ctrl+c")
        end = time.monotonic() + timeout
        # X delivers the pointer move after the keys, and the copy takes the
        # clipboard while the key is handled.
        taken = False
        if os.path.exists(self.state_file):
            while not taken and time.monotonic() < end:
                taken = self.request_readout() is not None
        marker_since = None
        while time.monotonic() < end:
            content = self.clipboard()
            if content is not None and content != marker:
                return content
            if content == marker:
                if taken:
                    return ""
                marker_since = marker_since or time.monotonic()
                if time.monotonic() - marker_since >= empty_after:
                    return ""
            else:
                marker_since = None
            time.sleep(0.05)
        raise WaitTimeout(f"reading {field} through the clipboard timed out")

    # -- the read-out

    def state(self) -> State | None:
        try:
            with open(self.state_file, encoding="utf-8") as file:
                line = file.read().strip()
        except FileNotFoundError:
            return None
        return State.read(line) if line else None

    def request_readout(self, timeout: float = 1.0) -> State | None:
        """A read-out written after this call: the pointer moves over the paint box,
        whose handler rewrites the file when it returns. None while the program
        is busy without processing input (a run at speed 0) or a box blocks it."""
        try:
            os.remove(self.state_file)
        except FileNotFoundError:
            pass
        self._pointer ^= 1
        self.xdotool("mousemove", "--window", str(self.window), str(MARGIN // 2 + self._pointer), str(BOTTOM))
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            state = self.state()
            if state is not None:
                return state
            time.sleep(0.01)
        return None

    def idle(self, timeout: float = 60, boxes_allowed: bool = False) -> State | None:
        """Waits until no handler runs and returns that state. With boxes_allowed
        it returns None when an error box blocks the window."""
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            if not self.alive():
                raise AssertionError(f"the program ended:\n{self.stderr_output()[-4000:]}")
            state = self.request_readout()
            if state is not None and state.depth == 0:
                return state
            if state is None and self.boxes():
                if boxes_allowed:
                    return None
                raise AssertionError("an error box is open")
        raise WaitTimeout(f"the program did not come to rest within {timeout:.0f} s")

    # -- closing

    def request_close(self) -> None:
        close_window(self.x.number, self.window)

    def close_and_wait(self, timeout: float = 30) -> tuple[int | None, float]:
        """Asks to close as the close box does; the exit code (None: still running
        after `timeout`) and the seconds from the request to the end."""
        start_time = time.monotonic()
        self.request_close()
        try:
            code = self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            code = None
        return code, time.monotonic() - start_time

    def memory_kib(self) -> int:
        """The program's resident memory (VmRSS) in KiB."""
        with open(f"/proc/{self.process.pid}/status", encoding="ascii") as status:
            for line in status:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
        raise AssertionError("no VmRSS for the program")

    def screenshot(self, file: str) -> None:
        """The window as the screen shows it, cut out of the root window."""
        x, y, width, height = self.position(self.window)
        subprocess.run(["import", "-window", "root", "-crop", f"{width}x{height}+{x}+{y}", "+repage", file],
                       env=self._x_environment(), check=True, timeout=60)


# --- Closing by the window protocol -------------------------------------------------


def _exactly(connection: socket.socket, count: int) -> bytes:
    data = b""
    while len(data) < count:
        chunk = connection.recv(count - len(data))
        if not chunk:
            raise ConnectionError("the X server closed the connection")
        data += chunk
    return data


def close_window(display: int, window: int) -> None:
    """Sends the WM_DELETE_WINDOW message that a window manager's close box sends.

    xdotool of Debian 12 can only destroy a window, which is no close request,
    and without a window manager nothing turns Alt+F4 into one; so this speaks
    the few requests of the X protocol it needs over the server's socket.
    """
    with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as connection:
        connection.settimeout(10)
        connection.connect(f"/tmp/.X11-unix/X{display}")
        connection.sendall(struct.pack("<BxHHHHxx", 0x6C, 11, 0, 0, 0))
        header = _exactly(connection, 8)
        if header[0] != 1:
            raise ConnectionError("the X server refused the connection")
        _exactly(connection, 4 * struct.unpack_from("<H", header, 6)[0])

        def reply() -> bytes:
            packet = _exactly(connection, 32)
            if packet[0] == 0:
                raise RuntimeError(f"X error {packet[1]}")
            if packet[0] == 1:
                _exactly(connection, 4 * struct.unpack_from("<I", packet, 4)[0])
            return packet

        def atom(name: str) -> int:
            raw = name.encode()
            padding = (-len(raw)) % 4
            connection.sendall(struct.pack("<BBHHxx", 16, 0, 2 + (len(raw) + padding) // 4, len(raw))
                               + raw + b"\0" * padding)
            return struct.unpack_from("<I", reply(), 8)[0]

        wm_protocols = atom("WM_PROTOCOLS")
        wm_delete_window = atom("WM_DELETE_WINDOW")
        event = struct.pack("<BBHII5I", 33, 32, 0, window, wm_protocols, wm_delete_window, 0, 0, 0, 0)
        connection.sendall(struct.pack("<BBHII", 25, 0, 11, window, 0) + event)
        # A round trip: its answer comes after any error the SendEvent caused.
        connection.sendall(struct.pack("<BxH", 43, 1))
        reply()
