#!/usr/bin/env python3
"""Random user actions against the real program on Xvfb, checked after every one.

    stress.py --program PATH [--actions N] [--seed S] [--profile kurz|lang] [--verbose]

The actions are drawn from the seed before the program starts, so a seed names
one sequence of actions; only their timing against the program's runs varies.
After every action the program must be alive with its window, show at most one
error box (which is then closed with Return or a click on OK), and its state
read-out must hold; at rest (no handler running) positions lie in 0..25, every
turn offset is 0, bereit is 1 and the run buttons carry their captions at rest;
handlers never nest deeper than 32. At the end the window is closed during a
run: the program must stop the run at once, exit by itself with code 0, and
print no sanitizer report.

Needs the debug build (its ZIDIRIRAZ_ZUSTAND read-out). Sections: the plan /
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
from layout import FELDER, MALFLAECHE, PFEIL_AB, PFEIL_AUF, RAND, spalte_links  # noqa: E402
from xsitzung import Sitzung, Zeitueberschreitung, sanitizer_bericht, warten  # noqa: E402

STANDARD_REIHENFOLGE = "BCDEFGHIJKLMNOPQRSTUVWXYZ"

# --- The plan -------------------------------------------------------------------


@dataclass
class Aktion:
    art: str
    daten: dict = field(default_factory=dict)

    def __str__(self) -> str:
        return f"{self.art} {self.daten}" if self.daten else self.art


@dataclass
class Profil:
    tempi: list[str]          # texts typed into the speed field, drawn evenly
    nachricht_laenge: int     # longest message typed for a run
    geduld: float             # seconds a rest wait lets a run go on before aborting it
    salve: int                # most clicks in one burst


PROFILE = {
    # Mostly speed 0 (runs block input but end fast) and slow animations, so the
    # short run stays within a few minutes; every speed still comes up.
    "kurz": Profil(tempi=["0"] * 12 + ["1"] * 4 + ["2"] * 3 + ["3"] * 2
                   + [str(v) for v in range(4, 11)] + ["15", "-3", "abc", ""],
                   nachricht_laenge=8, geduld=6.0, salve=50),
    "lang": Profil(tempi=[str(v) for v in range(0, 11)] * 2 + ["15", "-3", "99", "abc", "", "$A", " 4"],
                   nachricht_laenge=30, geduld=20.0, salve=120),
}

# Texts that a box must show literally and in bounds: markup, direction marks,
# control characters, and a text far longer than any screen.
BOESE_KODES = ["<b>7", "<img src=/dev/zero>", "<table><tr><td>" * 30 + "7", "<a href='file:///'>3</a>",
               "\u202e12", "1\t2\n3", "7" * 100000, "x" * 5000 + " " + "y" * 5000]
VERSCHIEBUNGEN = ["3", "3", "-3", "0", "1", "7", "25", "26", "-26", "100", "2147483647", "-2147483648",
                  "2147483648", "-2147483649", "$1A", "$FFFFFFFF", "0x10", " 5", "+7", "5 ", "", "x", "3.5",
                  "1e3", "--1"]
EINFUEGE_ZEICHEN = ("äöüÄÖÜßéèçñ€„“”‚‘’–—…\u00a0\u00ad漢字😀ΩЖ\t\n "
                    + string.ascii_letters + string.digits + string.punctuation)
TASTEN = ["Tab", "shift+Tab", "Return", "space", "F1", "Up", "Down", "Escape", "BackSpace", "Delete",
          "Home", "End", "ctrl+z", "ctrl+a", "ctrl+x", "ctrl+v", "alt+F4", "Page_Up"]
KNOPF_GEWICHTE = {"kodieren": 6, "dekodieren": 4, "walzeVorwaerts": 3, "walzeRueckwaerts": 3, "vertauschen": 2,
                  "uebernehmen": 2}
AUF_DEN_SCHEIBEN = (RAND + 1, spalte_links(25) - 1)  # the x over some disk, both ends included
ART_GEWICHTE = {"scheibe": 22, "knopf": 20, "tempo": 8, "nachricht": 8, "tippen": 10, "verschiebung": 6,
                "einfuegen": 6, "reihenfolge": 5, "taste": 8, "ruhe": 7, "salve": 3, "boese": 1}


def zufallstext(z: random.Random, zeichen: str, hoechstens: int) -> str:
    return "".join(z.choice(zeichen) for _ in range(z.randint(0, hoechstens)))


def planen(seed: int, anzahl: int, profil: Profil) -> list[Aktion]:
    z = random.Random(seed)
    arten, gewichte = zip(*ART_GEWICHTE.items())
    knoepfe, knopf_gewichte = zip(*KNOPF_GEWICHTE.items())
    plan = []
    for _ in range(anzahl):
        art = z.choices(arten, gewichte)[0]
        if art == "scheibe":
            # Mostly on the disks; now and then beside them, where a click does nothing.
            x = z.randint(*AUF_DEN_SCHEIBEN) if z.random() < 0.9 else z.choice(
                [z.randint(0, RAND), z.randint(spalte_links(25), MALFLAECHE[0] - 1)])
            daten = {"x": x, "y": z.randint(0, MALFLAECHE[1] - 1), "knopf": z.choices([1, 2, 3], [8, 1, 1])[0],
                     "mal": z.choices([1, 2], [5, 1])[0]}
        elif art == "salve":
            # An auto-clicker on one disk: far more clicks than nesting allows.
            daten = {"x": z.randint(*AUF_DEN_SCHEIBEN), "y": z.randint(0, MALFLAECHE[1] - 1),
                     "mal": z.randint(20, profil.salve)}
        elif art == "boese":
            daten = {"text": z.choice(BOESE_KODES), "zeigen": z.random() < 0.8}
        elif art == "knopf":
            daten = {"name": z.choices(knoepfe, knopf_gewichte)[0]}
        elif art == "tempo":
            weg = z.choices(["tippen", "pfeil"], [4, 1])[0]
            daten = {"weg": weg, "verlassen": z.random() < 0.6}
            if weg == "tippen":
                daten["text"] = z.choice(profil.tempi)
            else:
                daten.update(auf=z.random() < 0.4, mal=z.randint(1, 3))
        elif art == "nachricht":
            buchstaben = string.ascii_uppercase * 3 + string.ascii_lowercase + " 123.,"
            daten = {"feld": z.choice(["klartext", "geheimtext"]),
                     "text": zufallstext(z, buchstaben, profil.nachricht_laenge)}
        elif art == "tippen":
            daten = {"feld": z.choice(list(FELDER)), "text": zufallstext(z, string.printable[:95], 40),
                     "ersetzen": z.random() < 0.7}
        elif art == "verschiebung":
            daten = {"text": z.choice(VERSCHIEBUNGEN)}
        elif art == "einfuegen":
            daten = {"feld": z.choice(list(FELDER)), "text": zufallstext(z, EINFUEGE_ZEICHEN, 40),
                     "ersetzen": z.random() < 0.7}
        elif art == "reihenfolge":
            gueltig = z.random() < 0.7
            text = ("".join(z.choice(STANDARD_REIHENFOLGE) for _ in range(25)) if gueltig
                    else zufallstext(z, "ABCDEFGHIJKLMNOPQRSTUVWXYZabc019 ", 30))
            daten = {"text": text, "uebernehmen": z.random() < 0.7}
        elif art == "taste":
            daten = {"taste": z.choice(TASTEN)}
        else:
            daten = {}
        plan.append(Aktion(art, daten))
    return plan


# --- Carrying out ------------------------------------------------------------------


class Fehlschlag(AssertionError):
    pass


class Stress:
    def __init__(self, s: Sitzung, profil: Profil, seed: int):
        self.s = s
        self.profil = profil
        # Reactions (how a box is closed, whether the shift code is mended after
        # it) come from a stream of their own, so the plan stays the seed's.
        self.reaktion = random.Random(seed ^ 0x5EED)
        self.boxen_gesehen: set[int] = set()
        self.ruhe_pruefungen = 0
        self.abbrueche = 0
        self.groesste_tiefe = 0
        self.geschlossen = {"Return": 0, "OK": 0, "OK verfehlt": 0}

    def ausfuehren(self, aktion: Aktion) -> None:
        s, d = self.s, aktion.daten
        if aktion.art == "scheibe":
            s.klick(d["x"], d["y"], knopf=d["knopf"], wiederholen=d["mal"])
        elif aktion.art == "salve":
            s.klickserie(d["x"], d["y"], d["mal"], abstand_ms=1)
        elif aktion.art == "boese":
            s.einfuegen("verschiebungskode", d["text"])
            if d["zeigen"]:
                s.knopf("uebernehmen")  # its frame reads the code: the box comes
        elif aktion.art == "knopf":
            s.knopf(d["name"])
        elif aktion.art == "tempo":
            if d["weg"] == "tippen":
                s.feld_setzen("tempo", d["text"])
            else:
                s.klick(*(PFEIL_AUF if d["auf"] else PFEIL_AB), wiederholen=d["mal"])
            if d["verlassen"]:
                s.tasten("Tab")
        elif aktion.art in ("nachricht", "tippen"):
            if d.get("ersetzen", True):
                s.feld_setzen(d["feld"], d["text"])
            else:
                s.fokussieren()
                s.klick(*FELDER[d["feld"]])
                s.tasten("End")
                s.tippen(d["text"])
        elif aktion.art == "verschiebung":
            s.feld_setzen("verschiebungskode", d["text"])
        elif aktion.art == "einfuegen":
            s.einfuegen(d["feld"], d["text"], ersetzen=d["ersetzen"])
        elif aktion.art == "reihenfolge":
            s.feld_setzen("reihenfolge", d["text"])
            if d["uebernehmen"]:
                s.knopf("uebernehmen")
        elif aktion.art == "taste":
            s.fokussieren()
            s.tasten(d["taste"])
        elif aktion.art == "ruhe":
            self.zur_ruhe()

    # --- Checking ------------------------------------------------------------------

    def pruefen(self, zustand=None) -> None:
        s = self.s
        if not s.lebt():
            raise Fehlschlag(f"the program ended with code {s.prozess.returncode}")
        sichtbar = s.sichtbare_fenster()
        if s.fenster not in sichtbar:
            raise Fehlschlag("the main window is gone while the program runs")
        boxen = [f for f in sichtbar if f != s.fenster]
        self.boxen_gesehen.update(boxen)
        if len(boxen) > 1:
            raise Fehlschlag(f"{len(boxen)} error boxes open at once")
        zustand = zustand or s.zustand()
        if zustand is not None:
            self.groesste_tiefe = max(self.groesste_tiefe, zustand.tiefe)
            if zustand.tiefe > 32:
                raise Fehlschlag(f"handlers nested {zustand.tiefe} deep")
            fehler = zustand.fehler()
            if fehler:
                raise Fehlschlag("; ".join(fehler) + f" in {zustand}")
        if boxen:
            self.box_schliessen(boxen[0])

    def box_schliessen(self, box: int) -> None:
        s = self.s
        x, y, breite, hoehe = s.lage(box)
        if x < 0 or y < 0 or x + breite > 1280 or y + hoehe > 1024:
            raise Fehlschlag(f"an error box reaches off the screen: at {x},{y} size {breite}x{hoehe}")
        weg = "Return" if self.reaktion.random() < 0.5 else "OK"
        if weg == "Return":
            s.fokussieren(box)
            s.tasten("Return")
        else:
            # OK sits at the box's lower right corner.
            _, _, breite, hoehe = s.lage(box)
            s.xdotool("mousemove", "--window", str(box), str(breite - 52), str(hoehe - 24), "click", "1")
        try:
            warten(lambda: box not in s.sichtbare_fenster(), 3, "the box to close")
            self.geschlossen[weg] += 1
        except Zeitueberschreitung:
            self.geschlossen["OK verfehlt" if weg == "OK" else "Return"] += 1
            s.fokussieren(box)
            s.tasten("Return")
            try:
                warten(lambda: box not in s.sichtbare_fenster(), 10, "the box to close")
            except Zeitueberschreitung:
                raise Fehlschlag("an error box does not close on Return") from None
        s.fokussieren()
        # Mostly mend the shift code, or every later frame brings the box back.
        if self.reaktion.random() < 0.7:
            s.feld_setzen("verschiebungskode", self.reaktion.choice(["3", "-3", "0", "11"]))

    def zur_ruhe(self, gesamt: float = 180):
        """Waits for rest, aborting a run that takes too long; checks the state there."""
        s = self.s
        ende = time.monotonic() + gesamt
        while time.monotonic() < ende:
            try:
                zustand = s.ruhe(timeout=self.profil.geduld, boxen_erlaubt=True)
            except Zeitueberschreitung:
                self.abbrueche += 1
                s.knopf("walzeVorwaerts")  # aborts a run; turns the cylinder when none runs
                self.pruefen()
                continue
            if zustand is None:  # a box blocks the window
                self.pruefen()
                continue
            self.ruhe_pruefungen += 1
            self.pruefen(zustand)
            return zustand
        raise Fehlschlag(f"no rest within {gesamt:.0f} s: a run or step never ends")

    # --- The end ------------------------------------------------------------------------

    def schliessen_waehrend_lauf(self, buchstaben: int) -> dict:
        """Closes the window during a run: the run stops at once, then the program ends."""
        s = self.s
        # A frame with a sound disk order and shift code, so the entry row is
        # what the run will compare with. A box still on its way from the last
        # actions can swallow the keys: then close it and set up again.
        for _ in range(5):
            geschlossen = sum(self.geschlossen.values())
            s.feld_setzen("reihenfolge", STANDARD_REIHENFOLGE)
            s.feld_setzen("verschiebungskode", "3")
            s.knopf("uebernehmen")
            zustand = self.zur_ruhe()
            if (sum(self.geschlossen.values()) == geschlossen and not s.boxen() and s.feld_lesen("verschiebungskode") == "3"
                    and len(zustand.eingang) == 25):
                break
            self.pruefen()
        else:
            raise Fehlschlag("the close test could not be set up")
        # One turn forwards: bringing the old letters back takes 25 steps each,
        # far longer than the close may take.
        nachricht = zustand.eingang[:buchstaben]
        s.knopf("walzeVorwaerts")
        s.feld_setzen("tempo", "1")
        s.feld_setzen("klartext", nachricht)
        s.knopf("kodieren")

        def laeuft():
            z = s.melden_lassen()
            return z if z and z.tiefe >= 1 and z.kodieren == "Abbruch" else None

        try:
            warten(laeuft, 60, "the closing run to be under way")
        except Zeitueberschreitung:
            raise Fehlschlag(f"the run for {nachricht} did not get under way: {s.zustand()}, "
                             f"boxes {s.boxen()}") from None
        code, sekunden = s.schliessen_und_warten(timeout=60)
        if code is None:
            raise Fehlschlag("the program did not end after the close request during a run")
        letzter = s.zustand()
        if code != 0:
            raise Fehlschlag(f"the program ended with code {code} after the close")
        if letzter is None or letzter.fehler() or letzter.tiefe != 0:
            raise Fehlschlag(f"the program did not end at rest: {letzter}")
        return {"nachricht": nachricht, "ende_nach_s": round(sekunden, 2)}


# --- Main --------------------------------------------------------------------------


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--actions", type=int, default=300)
    parser.add_argument("--seed", type=int, default=None)
    parser.add_argument("--profile", choices=sorted(PROFILE), default="kurz")
    parser.add_argument("--verbose", action="store_true")
    argumente = parser.parse_args()
    seed = argumente.seed if argumente.seed is not None else int(time.time()) % 1_000_000
    profil = PROFILE[argumente.profile]
    plan = planen(seed, argumente.actions, profil)
    print(f"stress: {len(plan)} actions, seed {seed}, profile {argumente.profile}", flush=True)

    beginn = time.monotonic()
    fehler = None
    schluss = {}
    with Sitzung(os.path.abspath(argumente.program)) as s:
        stress = Stress(s, profil, seed)
        nummer = -1
        try:
            stress.zur_ruhe()
            for nummer, aktion in enumerate(plan):
                if argumente.verbose:
                    print(f"{nummer:5d} {aktion}", flush=True)
                stress.ausfuehren(aktion)
                stress.pruefen()
                if nummer % 100 == 99:
                    print(f"  {nummer + 1} actions, {time.monotonic() - beginn:.0f} s, "
                          f"{len(stress.boxen_gesehen)} boxes", flush=True)
            nummer = len(plan)
            schluss = stress.schliessen_waehrend_lauf(4 if argumente.profile == "lang" else 3)
        except (AssertionError, subprocess.TimeoutExpired) as f:
            fehler = f"action {nummer} ({plan[nummer] if 0 <= nummer < len(plan) else 'closing'}): {f}"
        ausgabe = s.fehlerausgabe()
        if fehler is None and sanitizer_bericht(ausgabe):
            fehler = "sanitizer report"
        if fehler and ausgabe.strip():
            print("--- the program's stderr (end) ---\n" + ausgabe[-6000:], file=sys.stderr)

    dauer = time.monotonic() - beginn
    print(f"stress: actions {len(plan)}, seed {seed}, duration {dauer:.0f} s, boxes seen "
          f"{len(stress.boxen_gesehen)} (closed {stress.geschlossen}), rest checks {stress.ruhe_pruefungen}, "
          f"aborted waits {stress.abbrueche}, "
          f"deepest nesting {stress.groesste_tiefe}, close during run {schluss or '-'}")
    if fehler:
        print(f"stress: FAILED at {fehler}\n  reproduce: {sys.argv[0]} --program {argumente.program} "
              f"--actions {argumente.actions} --seed {seed} --profile {argumente.profile} --verbose")
        return 1
    print("stress: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
