#!/usr/bin/env python3
"""Random user actions against the real program on Xvfb, checked after every one.

    stress.py --program PATH [--actions N] [--seed S] [--profile short|long] [--verbose]

The actions are drawn from the seed before the program starts, so a seed names
one sequence of actions; only their timing against the program's runs varies.
After every action the program must be alive with its window, show at most one
error box (which is then closed with Return or a click on OK), and its state
read-out must hold; at rest (no handler running) positions lie in 0..25, every
turn offset is 0, ready is 1 and the run buttons carry their captions at rest;
handlers never nest deeper than 32. At the end the window is closed during a
run: the program must stop the run at once, exit by itself with code 0, and
print no sanitizer report.

Needs the debug build (its ZIDIRIRAZ_STATE read-out). Sections: the plan /
carrying out / checking / the end / main.
"""

from __future__ import annotations

import argparse
import os
import random
import string
import subprocess
import sys
import time
from dataclasses import dataclass, field

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from layout import FIELDS, CANVAS, ARROW_DOWN, ARROW_UP, MARGIN, column_left  # noqa: E402
from xsession import ABORT_CAPTION, Session, WaitTimeout, has_sanitizer_report, wait_for  # noqa: E402

DEFAULT_DISK_ORDER = "BCDEFGHIJKLMNOPQRSTUVWXYZ"

# --- The plan -------------------------------------------------------------------


@dataclass
class Action:
    kind: str
    data: dict = field(default_factory=dict)

    def __str__(self) -> str:
        return f"{self.kind} {self.data}" if self.data else self.kind


@dataclass
class Profile:
    speeds: list[str]          # texts typed into the speed field, drawn evenly
    message_length: int     # longest message typed for a run
    patience: float             # seconds a rest wait lets a run go on before aborting it
    burst: int                # most clicks in one burst


PROFILES = {
    # Mostly speed 0 (runs block input but end fast) and slow animations, so the
    # short run stays within a few minutes; every speed still comes up.
    "short": Profile(speeds=["0"] * 12 + ["1"] * 4 + ["2"] * 3 + ["3"] * 2
                   + [str(v) for v in range(4, 11)] + ["15", "-3", "abc", ""],
                   message_length=8, patience=6.0, burst=50),
    "long": Profile(speeds=[str(v) for v in range(0, 11)] * 2 + ["15", "-3", "99", "abc", "", "$A", " 4"],
                   message_length=30, patience=20.0, burst=120),
}

# Texts that a box must show literally and in bounds: markup, direction marks,
# control characters, and a text far longer than any screen.
MALICIOUS_CODES = ["<b>7", "<img src=/dev/zero>", "<table><tr><td>" * 30 + "7", "<a href='file:///'>3</a>",
               "\u202e12", "1\t2\n3", "7" * 100000, "x" * 5000 + " " + "y" * 5000]
SHIFT_CODES = ["3", "3", "-3", "0", "1", "7", "25", "26", "-26", "100", "2147483647", "-2147483648",
                  "2147483648", "-2147483649", "$1A", "$FFFFFFFF", "0x10", " 5", "+7", "5 ", "", "x", "3.5",
                  "1e3", "--1"]
PASTE_CHARACTERS = ("äöüÄÖÜßéèçñ€„“”‚‘’–—…\u00a0\u00ad漢字😀ΩЖ\t\n "
                    + string.ascii_letters + string.digits + string.punctuation)
KEYS = ["Tab", "shift+Tab", "Return", "space", "F1", "Up", "Down", "Escape", "BackSpace", "Delete",
          "Home", "End", "ctrl+z", "ctrl+a", "ctrl+x", "ctrl+v", "alt+F4", "Page_Up"]
BUTTON_WEIGHTS = {"encode": 6, "decode": 4, "cylinderForward": 3, "cylinderBackward": 3, "shuffle": 2,
                  "apply": 2}
OVER_THE_DISKS = (MARGIN + 1, column_left(25) - 1)  # the x over some disk, both ends included
KIND_WEIGHTS = {"disk": 22, "button": 20, "speed": 8, "message": 8, "type": 10, "shift": 6,
                "paste": 6, "diskOrder": 5, "key": 8, "idle": 7, "burst": 3, "malicious": 1}


def random_text(z: random.Random, characters: str, at_most: int) -> str:
    return "".join(z.choice(characters) for _ in range(z.randint(0, at_most)))


def make_plan(seed: int, count: int, profile: Profile) -> list[Action]:
    z = random.Random(seed)
    kinds, weights = zip(*KIND_WEIGHTS.items())
    buttons, button_weights = zip(*BUTTON_WEIGHTS.items())
    plan = []
    for _ in range(count):
        kind = z.choices(kinds, weights)[0]
        if kind == "disk":
            # Mostly on the disks; now and then beside them, where a click does nothing.
            x = z.randint(*OVER_THE_DISKS) if z.random() < 0.9 else z.choice(
                [z.randint(0, MARGIN), z.randint(column_left(25), CANVAS[0] - 1)])
            data = {"x": x, "y": z.randint(0, CANVAS[1] - 1), "button": z.choices([1, 2, 3], [8, 1, 1])[0],
                     "times": z.choices([1, 2], [5, 1])[0]}
        elif kind == "burst":
            # An auto-clicker on one disk: far more clicks than nesting allows.
            data = {"x": z.randint(*OVER_THE_DISKS), "y": z.randint(0, CANVAS[1] - 1),
                     "times": z.randint(20, profile.burst)}
        elif kind == "malicious":
            data = {"text": z.choice(MALICIOUS_CODES), "show": z.random() < 0.8}
        elif kind == "button":
            data = {"name": z.choices(buttons, button_weights)[0]}
        elif kind == "speed":
            how = z.choices(["type", "arrow"], [4, 1])[0]
            data = {"how": how, "leave": z.random() < 0.6}
            if how == "type":
                data["text"] = z.choice(profile.speeds)
            else:
                data.update(up=z.random() < 0.4, times=z.randint(1, 3))
        elif kind == "message":
            letters = string.ascii_uppercase * 3 + string.ascii_lowercase + " 123.,"
            data = {"field": z.choice(["plainMessage", "secretMessage"]),
                     "text": random_text(z, letters, profile.message_length)}
        elif kind == "type":
            data = {"field": z.choice(list(FIELDS)), "text": random_text(z, string.printable[:95], 40),
                     "replace": z.random() < 0.7}
        elif kind == "shift":
            data = {"text": z.choice(SHIFT_CODES)}
        elif kind == "paste":
            data = {"field": z.choice(list(FIELDS)), "text": random_text(z, PASTE_CHARACTERS, 40),
                     "replace": z.random() < 0.7}
        elif kind == "diskOrder":
            valid = z.random() < 0.7
            text = ("".join(z.choice(DEFAULT_DISK_ORDER) for _ in range(25)) if valid
                    else random_text(z, "ABCDEFGHIJKLMNOPQRSTUVWXYZabc019 ", 30))
            data = {"text": text, "apply": z.random() < 0.7}
        elif kind == "key":
            data = {"key": z.choice(KEYS)}
        else:
            data = {}
        plan.append(Action(kind, data))
    return plan


# --- Carrying out ------------------------------------------------------------------


class Failure(AssertionError):
    pass


class Stress:
    def __init__(self, s: Session, profile: Profile, seed: int):
        self.s = s
        self.profile = profile
        # Reactions (how a box is closed, whether the shift code is mended after
        # it) come from a stream of their own, so the plan stays the seed's.
        self.reactions = random.Random(seed ^ 0x5EED)
        self.boxes_seen: set[int] = set()
        self.idle_checks = 0
        self.aborts = 0
        self.max_depth_seen = 0
        self.closed = {"Return": 0, "OK": 0, "OK verfehlt": 0}

    def perform(self, action: Action) -> None:
        s, d = self.s, action.data
        if action.kind == "disk":
            s.click(d["x"], d["y"], button=d["button"], repeat=d["times"])
        elif action.kind == "burst":
            s.click_burst(d["x"], d["y"], d["times"], gap_ms=1)
        elif action.kind == "malicious":
            s.paste("shiftCode", d["text"])
            if d["show"]:
                s.button("apply")  # its frame reads the code: the box comes
        elif action.kind == "button":
            s.button(d["name"])
        elif action.kind == "speed":
            if d["how"] == "type":
                s.set_field("speed", d["text"])
            else:
                s.click(*(ARROW_UP if d["up"] else ARROW_DOWN), repeat=d["times"])
            if d["leave"]:
                s.keys("Tab")
        elif action.kind in ("message", "type"):
            if d.get("replace", True):
                s.set_field(d["field"], d["text"])
            else:
                s.focus()
                s.click(*FIELDS[d["field"]])
                s.keys("End")
                s.type_text(d["text"])
        elif action.kind == "shift":
            s.set_field("shiftCode", d["text"])
        elif action.kind == "paste":
            s.paste(d["field"], d["text"], replace=d["replace"])
        elif action.kind == "diskOrder":
            s.set_field("diskOrder", d["text"])
            if d["apply"]:
                s.button("apply")
        elif action.kind == "key":
            s.focus()
            s.keys(d["key"])
        elif action.kind == "idle":
            self.wait_for_idle()

    # --- Checking ------------------------------------------------------------------

    def check(self, state=None) -> None:
        s = self.s
        if not s.alive():
            raise Failure(f"the program ended with code {s.process.returncode}")
        visible = s.visible_windows()
        if s.window not in visible:
            raise Failure("the main window is gone while the program runs")
        boxes = [f for f in visible if f != s.window]
        self.boxes_seen.update(boxes)
        if len(boxes) > 1:
            raise Failure(f"{len(boxes)} error boxes open at once")
        state = state or s.state()
        if state is not None:
            self.max_depth_seen = max(self.max_depth_seen, state.depth)
            if state.depth > 32:
                raise Failure(f"handlers nested {state.depth} deep")
            errors = state.errors()
            if errors:
                raise Failure("; ".join(errors) + f" in {state}")
        if boxes:
            self.close_box(boxes[0])

    def close_box(self, box: int) -> None:
        s = self.s
        x, y, width, height = s.position(box)
        if x < 0 or y < 0 or x + width > 1280 or y + height > 1024:
            raise Failure(f"an error box reaches off the screen: at {x},{y} size {width}x{height}")
        how = "Return" if self.reactions.random() < 0.5 else "OK"
        if how == "Return":
            s.focus(box)
            s.keys("Return")
        else:
            # OK sits at the box's lower right corner.
            _, _, width, height = s.position(box)
            s.xdotool("mousemove", "--window", str(box), str(width - 52), str(height - 24), "click", "1")
        try:
            wait_for(lambda: box not in s.visible_windows(), 3, "the box to close")
            self.closed[how] += 1
        except WaitTimeout:
            self.closed["OK verfehlt" if how == "OK" else "Return"] += 1
            s.focus(box)
            s.keys("Return")
            try:
                wait_for(lambda: box not in s.visible_windows(), 10, "the box to close")
            except WaitTimeout:
                raise Failure("an error box does not close on Return") from None
        s.focus()
        # Mostly mend the shift code, or every later frame brings the box back.
        if self.reactions.random() < 0.7:
            s.set_field("shiftCode", self.reactions.choice(["3", "-3", "0", "11"]))

    def wait_for_idle(self, total: float = 180):
        """Waits for rest, aborting a run that takes too long; checks the state there."""
        s = self.s
        end = time.monotonic() + total
        while time.monotonic() < end:
            try:
                state = s.idle(timeout=self.profile.patience, boxes_allowed=True)
            except WaitTimeout:
                self.aborts += 1
                s.button("cylinderForward")  # aborts a run; turns the cylinder when none runs
                self.check()
                continue
            if state is None:  # a box blocks the window
                self.check()
                continue
            self.idle_checks += 1
            self.check(state)
            return state
        raise Failure(f"no rest within {total:.0f} s: a run or step never ends")

    # --- The end ------------------------------------------------------------------------

    def close_during_run(self, letters: int) -> dict:
        """Closes the window during a run: the run stops at once, then the program ends."""
        s = self.s
        # A frame with a sound disk order and shift code, so the entry row is
        # what the run will compare with. A box still on its way from the last
        # actions can swallow the keys: then close it and set up again.
        for _ in range(5):
            closed = sum(self.closed.values())
            s.set_field("diskOrder", DEFAULT_DISK_ORDER)
            s.set_field("shiftCode", "3")
            s.button("apply")
            state = self.wait_for_idle()
            if (sum(self.closed.values()) == closed and not s.boxes() and s.read_field("shiftCode") == "3"
                    and len(state.entry_row) == 25):
                break
            self.check()
        else:
            raise Failure("the close test could not be set up")
        # One turn forwards: bringing the old letters back takes 25 steps each,
        # far longer than the close may take.
        message = state.entry_row[:letters]
        s.button("cylinderForward")
        s.set_field("speed", "1")
        s.set_field("plainMessage", message)
        s.button("encode")

        def running():
            z = s.request_readout()
            return z if z and z.depth >= 1 and z.encode_caption == ABORT_CAPTION["de"] else None

        try:
            wait_for(running, 60, "the closing run to be under way")
        except WaitTimeout:
            raise Failure(f"the run for {message} did not get under way: {s.state()}, "
                             f"boxes {s.boxes()}") from None
        code, seconds = s.close_and_wait(timeout=60)
        if code is None:
            raise Failure("the program did not end after the close request during a run")
        last = s.state()
        if code != 0:
            raise Failure(f"the program ended with code {code} after the close")
        if last is None or last.errors() or last.depth != 0:
            raise Failure(f"the program did not end at rest: {last}")
        return {"message": message, "end_after_s": round(seconds, 2)}


# --- Main --------------------------------------------------------------------------


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--actions", type=int, default=300)
    parser.add_argument("--seed", type=int, default=None)
    parser.add_argument("--profile", choices=sorted(PROFILES), default="short")
    parser.add_argument("--verbose", action="store_true")
    arguments = parser.parse_args()
    seed = arguments.seed if arguments.seed is not None else int(time.time()) % 1_000_000
    profile = PROFILES[arguments.profile]
    plan = make_plan(seed, arguments.actions, profile)
    print(f"stress: {len(plan)} actions, seed {seed}, profile {arguments.profile}", flush=True)

    start_time = time.monotonic()
    errors = None
    close_result = {}
    with Session(os.path.abspath(arguments.program)) as s:
        stress = Stress(s, profile, seed)
        number = -1
        try:
            stress.wait_for_idle()
            for number, action in enumerate(plan):
                if arguments.verbose:
                    print(f"{number:5d} {action}", flush=True)
                stress.perform(action)
                stress.check()
                if number % 100 == 99:
                    print(f"  {number + 1} actions, {time.monotonic() - start_time:.0f} s, "
                          f"{len(stress.boxes_seen)} boxes", flush=True)
            number = len(plan)
            close_result = stress.close_during_run(4 if arguments.profile == "long" else 3)
        except (AssertionError, subprocess.TimeoutExpired) as f:
            errors = f"action {number} ({plan[number] if 0 <= number < len(plan) else 'closing'}): {f}"
        output = s.stderr_output()
        if errors is None and has_sanitizer_report(output):
            errors = "sanitizer report"
        if errors and output.strip():
            print("--- the program's stderr (end) ---\n" + output[-6000:], file=sys.stderr)

    duration = time.monotonic() - start_time
    print(f"stress: actions {len(plan)}, seed {seed}, duration {duration:.0f} s, boxes seen "
          f"{len(stress.boxes_seen)} (closed {stress.closed}), rest checks {stress.idle_checks}, "
          f"aborted waits {stress.aborts}, "
          f"deepest nesting {stress.max_depth_seen}, close during run {close_result or '-'}")
    if errors:
        print(f"stress: FAILED at {errors}\n  reproduce: {sys.argv[0]} --program {arguments.program} "
              f"--actions {arguments.actions} --seed {seed} --profile {arguments.profile} --verbose")
        return 1
    print("stress: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
