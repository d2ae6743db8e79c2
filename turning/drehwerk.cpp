// Sections: the step arithmetic; the animated step; pointer; runs;
// whole-cylinder turns; disk order buttons.
#include "turning/drehwerk.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "model/ganzzahl.h"
#include "model/geometrie.h"
#include "model/konstanten.h"
#include "turning/beim_verlassen.h"
#include "turning/schrittrechnung.h"

namespace zw {

namespace {

// --- The step arithmetic ------------------------------------------------------
// One row spans pi/14. The bound, the step width and every next offset are
// rounded to a 64-bit significand (turning/schrittrechnung.h); the offset itself
// is kept as a double, and the loop compares that double with the bound exactly.
// Doing it all in double gives speed 7 one frame too many.

// The offsets of a step only move away from 0, in the step's direction, so the
// next one is the sum of two magnitudes.
double naechsterWinkel(double winkel, Erweitert schritt, Richtung richtung) {
  const double betrag = weiter(std::abs(winkel), schritt);
  return richtung == Richtung::aufwaerts ? -betrag : betrag;
}

bool innerhalb(double winkel, Richtung richtung) {
  return nichtUeber(richtung == Richtung::aufwaerts ? -winkel : winkel, kSchrittGrenze);
}

const char* ruheBeschriftung(Betrieb betrieb) {
  return betrieb == Betrieb::kodieren ? "Nachricht kodieren" : "Nachricht dekodieren";
}

// Only the bytes 'A'..'Z' survive, so UTF-8 sequences (umlauts) fall away whole.
std::string nachrichtReinigen(const std::string& text) {
  std::string nachricht;
  for (const char c : text) {
    if (c >= 'A' && c <= 'Z') nachricht.push_back(c);
  }
  if (nachricht.size() > static_cast<std::size_t>(kMaxNachricht)) nachricht.resize(kMaxNachricht);
  return nachricht;
}

}  // namespace

Drehwerk::Drehwerk(Fenster& fenster, Zustand& zustand, std::chrono::nanoseconds halten)
    : fenster_(fenster), zustand_(zustand), halten_(halten) {}

// --- The animated step --------------------------------------------------------

void Drehwerk::drehschritt(int k, Richtung richtung, int v) {
  const auto spalte = static_cast<std::size_t>(k);
  double& winkel = zustand_.drehwinkel[spalte];
  // A frame that fails must not leave the disk drawn half-turned for good.
  const BeimVerlassen inRuhe([&winkel] { winkel = 0.0; });
  if (v >= 1) {
    const Erweitert schritt = geteilt(kSchrittGrenze, v);
    double offset = 0.0;
    for (;;) {
      winkel = offset;
      const double naechster = naechsterWinkel(offset, schritt, richtung);
      fenster_.bildZeigen();
      // Any handler of the window may run here, nested, to its end: further
      // steps (of this disk too, which leave its offset at 0), runs, aborts,
      // shuffles and whole-cylinder turns. Positions, the disk order, the
      // shift code, bereit and other columns' offsets may all have changed
      // when this returns; this step only goes on from its own offset.
      fenster_.nachrichtenVerarbeiten(halten_);
      // Closing cuts the animation short, however slow it was set: the disk
      // takes its letter at once, as if the last frame had been shown.
      if (!innerhalb(naechster, richtung) || fenster_.schliesst()) break;
      offset = naechster;
    }
  }
  winkel = 0.0;
  std::int32_t& stellung = zustand_.stellung[spalte];
  stellung =
      richtung == Richtung::aufwaerts ? (stellung + 1) % kBuchstaben : (stellung - 1 + kBuchstaben) % kBuchstaben;
  fenster_.bildZeigen();
}

// --- Pointer ------------------------------------------------------------------

void Drehwerk::scheibeAngeklickt(int x, int y, int breite, int hoehe) {
  const Geometrie g = Geometrie::aus(breite, hoehe);
  const auto spalte = g.spalteBei(x);
  if (!spalte) return;
  // The speed field may hold a larger number still being typed; it is used as it is.
  const int v = std::max(fenster_.geschwindigkeit(), kKlickMindestTempo);
  drehschritt(*spalte, y <= g.achse ? Richtung::aufwaerts : Richtung::abwaerts, v);
}

bool Drehwerk::zeigerUeberScheibe(int x, int breite) { return Geometrie::aus(breite, 0).spalteBei(x).has_value(); }

// --- Runs ---------------------------------------------------------------------

void Drehwerk::lauf(Betrieb betrieb) {
  if (!zustand_.bereit) {
    zustand_.bereit = true;  // the abort: the running run stops after its step
    return;
  }
  const bool kodieren = betrieb == Betrieb::kodieren;
  const Feld eingabe = kodieren ? Feld::klartext : Feld::geheimtext;
  const Feld ausgabe = kodieren ? Feld::geheimtext : Feld::klartext;

  const int v = fenster_.geschwindigkeit();
  // A shift code that is no number ends the run here, before anything changed.
  const std::int32_t kode = ganzzahl(fenster_.text(Feld::verschiebungskode));
  // Written back only when its sign is wrong, so a code that is right stays as
  // typed (" 3", "$1D"). -2147483648 comes back as itself and still reads.
  if (kodeUmkehren(kode, betrieb)) fenster_.setzeText(Feld::verschiebungskode, std::to_string(laufkode(kode, betrieb)));

  fenster_.setzeBeschriftung(betrieb, "Abbruch");
  // However the run ends, by a failing frame too (the shift code stopped being
  // a number), the positions reached stay, but the window must not be left
  // waiting for an abort.
  const BeimVerlassen ende([this, betrieb] {
    fenster_.setzeBeschriftung(betrieb, ruheBeschriftung(betrieb));
    zustand_.bereit = true;
  });
  const std::string nachricht = nachrichtReinigen(fenster_.text(eingabe));
  if (!nachricht.empty()) {
    fenster_.setzeText(eingabe, nachricht);
    zustand_.bereit = false;
    bool abgebrochen = false;
    for (std::size_t j = 0; j < nachricht.size() && !abgebrochen; ++j) {
      // eingang is read afresh after every step: nested clicks and shuffles count.
      while (!abgebrochen && (j >= zustand_.eingang.size() || zustand_.eingang[j] != nachricht[j])) {
        drehschritt(static_cast<int>(j), Richtung::aufwaerts, v);
        // A close request ends the run as an abort would.
        abgebrochen = zustand_.bereit || fenster_.schliesst();
      }
    }
  }
  fenster_.bildZeigen();
  fenster_.setzeText(ausgabe, zustand_.ausgang.substr(0, nachricht.size()));
}

// --- Whole-cylinder turns -------------------------------------------------------

void Drehwerk::walzeDrehen(Richtung richtung) {
  if (!zustand_.bereit) {
    zustand_.bereit = true;  // aborts the run in progress; the cylinder stays
    return;
  }
  zustand_.bereit = false;
  const BeimVerlassen ende([this] { zustand_.bereit = true; });
  const int schritt = richtung == Richtung::aufwaerts ? 1 : -1;
  for (std::int32_t& stellung : zustand_.stellung) {
    stellung = (stellung + schritt + kBuchstaben) % kBuchstaben;
  }
  fenster_.bildZeigen();
}

// --- Disk order buttons ---------------------------------------------------------

std::string Drehwerk::reihenfolgeLesen() {
  std::string reihenfolge = fenster_.text(Feld::reihenfolge);
  if (!reihenfolgeBrauchbar(reihenfolge)) {
    reihenfolge = kStandardReihenfolge;
    fenster_.setzeText(Feld::reihenfolge, reihenfolge);
  }
  return reihenfolge;
}

void Drehwerk::mischen() {
  std::string reihenfolge = reihenfolgeLesen();
  vertauschen(reihenfolge, zustand_.zufall);
  fenster_.setzeText(Feld::reihenfolge, reihenfolge);
  fenster_.bildZeigen();
}

void Drehwerk::uebernehmen() {
  reihenfolgeLesen();
  fenster_.bildZeigen();
}

}  // namespace zw
