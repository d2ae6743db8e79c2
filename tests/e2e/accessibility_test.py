#!/usr/bin/env python3
"""What a screen reader hears of the cylinder, read from the AT-SPI tree.

    dbus-run-session -- accessibility_test.py --program PATH [unittest arguments]

The program runs on Xvfb with Qt's AT-SPI bridge on; this script reads the
accessibility tree through pyatspi (Debian: python3-pyatspi, at-spi2-core), as
a screen reader does: the picture's name and description (the chosen disk, its
letters in the reading and exit rows, the rows above and below the picture)
while keys choose
and turn disks, and its name and busy state while a run goes on and after it
has ended. Needs the debug build (it waits on the state read-out) and a
session bus of its own (dbus-run-session).
"""

from __future__ import annotations

import argparse
import os
import sys
import unittest

import pyatspi

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xsession import Session, wait_for  # noqa: E402

PROGRAM = ""


def cylinder():
    """The picture's accessible object in the program's tree, once the bridge shows it."""
    for application in pyatspi.Registry.getDesktop(0):
        if application is None or application.name != "zidiriraz":
            continue
        found = pyatspi.findDescendant(application, lambda o: o is not None and o.getRoleName() == "image")
        if found is not None:
            return found
    return None


def described(o, start: str):
    text = o.description
    return text if text.startswith(start) else None


class AccessibilityTest(unittest.TestCase):
    def setUp(self):
        pyatspi.Registry.getDesktop(0)  # starts the accessibility bus before the program looks for it
        self.session = Session(PROGRAM, {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"})
        self.session.__enter__()
        self.addCleanup(self.session.__exit__, None, None, None)
        self.picture = wait_for(cylinder, 30, "the picture in the AT-SPI tree")

    def test_the_chosen_disk_and_the_rows(self):
        s, picture = self.session, self.picture
        self.assertEqual(picture.name, "Walze")
        self.assertEqual(picture.description,
                         "Scheibe 1 von 25 gewählt, Scheibe B: Lesezeile A, Ausgangszeile E. "
                         "Eingang AAAAAAAAAAAAAAAAAAAAAAAAA, Ausgang EEOCQOJPSLMFJWVNYMJRKSWPN")
        s.focus()
        s.keys("F6", "Right", "Right", "Up")
        wait_for(lambda: picture.getState().contains(pyatspi.STATE_FOCUSED), 10, "the keyboard on the picture")
        # Disk D, ADKOM...: D in the reading row, M three rows on.
        wait_for(lambda: described(picture, "Scheibe 3 von 25 gewählt, Scheibe D: Lesezeile D, Ausgangszeile M. "
                                            "Eingang AADAAAAAAAAAAAAAAAAAAAAAA, Ausgang EEMCQOJPSLMFJWVNYMJRKSWPN"),
                 10, "the third disk turned in the description")
        s.keys("F6")
        wait_for(lambda: not picture.getState().contains(pyatspi.STATE_FOCUSED), 10, "the keyboard back on the fields")

    def test_a_run_going_and_ended(self):
        s, picture = self.session, self.picture
        s.set_field("speed", "10")
        s.button("encode")  # MATHEMATIK at speed 10: many seconds
        wait_for(lambda: picture.name == "Walze, ein Lauf läuft", 20, "the run told as going")
        self.assertTrue(picture.getState().contains(pyatspi.STATE_BUSY))
        s.button("encode")  # Abbruch
        wait_for(lambda: picture.name == "Walze", 20, "the run told as ended")
        self.assertFalse(picture.getState().contains(pyatspi.STATE_BUSY))
        state = s.idle()
        self.assertIsNotNone(state)


def main() -> None:
    global PROGRAM
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True)
    arguments, rest = parser.parse_known_args()
    PROGRAM = os.path.abspath(arguments.program)
    unittest.main(argv=[sys.argv[0], *rest], verbosity=2)


if __name__ == "__main__":
    main()
