#include "text/befehlszeile.h"

#include "model/buchstaben.h"
#include "model/ganzzahl.h"
#include "model/konstanten.h"
#include "model/walze.h"

namespace zw {

const std::string_view kGebrauch =
    "Usage: zidiriraz-text kodieren|dekodieren [--reihenfolge ORDER] [--kode CODE] [TEXT...]\n"
    "       zidiriraz-text --help | --version\n"
    "Try 'zidiriraz-text --help' for more information.\n";

const std::string_view kHilfe =
    "Usage: zidiriraz-text kodieren|dekodieren [--reihenfolge ORDER] [--kode CODE] [TEXT...]\n"
    "       zidiriraz-text --help | --version\n"
    "\n"
    "Encodes (kodieren) or decodes (dekodieren) a message of any length on the\n"
    "cylinder of Zidiriraz-Walze, as on the device: the letters are cut into lines\n"
    "of 25, and each line is done as a run of the window does it, with the same\n"
    "disk order and shift code. It prints one line for each line of 25 letters.\n"
    "\n"
    "The text is the TEXT arguments, joined by blanks, or else standard input\n"
    "(UTF-8). Letters are upper-cased as the window's fields do it; only A to Z\n"
    "count, and everything else (umlauts, digits, blanks, punctuation) falls away.\n"
    "\n"
    "  --reihenfolge ORDER  the disk order: 25 disk letters B to Z, naming the\n"
    "                       disks from the left column to the right\n"
    "                       (default BCDEFGHIJKLMNOPQRSTUVWXYZ)\n"
    "  --kode CODE          the shift code (default 3): a whole number, decimal or\n"
    "                       hexadecimal after $, x, X, 0x or 0X; kodieren takes it\n"
    "                       as zero or positive, dekodieren as zero or negative\n"
    "  --help               show this help and exit\n"
    "  --version            show the version and exit\n"
    "\n"
    "Exit status: 0 when done, 1 when reading or writing failed, 2 for a wrong\n"
    "command line, disk order or shift code (then nothing is written to standard\n"
    "output).\n";

namespace {

// A UTF-8 continuation byte belongs to the character before it.
bool fortsetzung(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// The first character that is no disk letter, or else the length; a typo must
// be shown, never mended into another key. Every character before the first
// bad one is a one-byte letter, so its place is its byte index + 1.
std::optional<std::string> reihenfolgeFehler(std::string_view reihenfolge, std::string_view wieGegeben) {
  const std::string zitat = "disk order '" + std::string(wieGegeben) + "': ";
  for (std::size_t i = 0; i < reihenfolge.size(); ++i) {
    if (reihenfolgeGueltig(reihenfolge.substr(i, 1))) continue;
    std::size_t ende = i + 1;
    if (static_cast<unsigned char>(reihenfolge[i]) >= 0xC0) {
      while (ende < reihenfolge.size() && fortsetzung(reihenfolge[ende])) ++ende;
    }
    return zitat + "'" + std::string(reihenfolge.substr(i, ende - i)) + "' at place " + std::to_string(i + 1) +
           " names no disk; the disk letters are B to Z";
  }
  if (reihenfolgeBrauchbar(reihenfolge)) return std::nullopt;
  const std::size_t laenge = reihenfolge.size();
  return zitat + std::to_string(laenge) + (laenge == 1 ? " letter" : " letters") + ", but the cylinder has " +
         std::to_string(kScheiben) + " disks";
}

Fehleingabe formfehler(std::string meldung) { return {std::move(meldung), true}; }

}  // namespace

Aufruf aufrufLesen(std::span<const std::string_view> argumente) {
  std::optional<std::string_view> betrieb;
  std::string_view reihenfolge = kStandardReihenfolge;
  std::string_view kode = "3";
  std::optional<std::string> text;
  bool nurText = false;  // after "--", a word that begins with '-' is text too

  for (std::size_t i = 0; i < argumente.size(); ++i) {
    const std::string_view wort = argumente[i];
    if (!nurText && wort == "--") {
      nurText = true;
      continue;
    }
    if (nurText || wort.size() < 2 || wort[0] != '-') {
      if (!betrieb) {
        betrieb = wort;
      } else {
        if (text) {
          text->push_back(' ');
        } else {
          text.emplace();
        }
        text->append(wort);
      }
      continue;
    }
    if (wort == "--help") return Hilfe{};
    if (wort == "--version") return Version{};

    const std::size_t gleich = wort.find('=');
    const std::string_view name = wort.substr(0, gleich);
    std::string_view* ziel = name == "--reihenfolge" ? &reihenfolge : name == "--kode" ? &kode : nullptr;
    if (!ziel) return formfehler("unknown option '" + std::string(wort) + "'");
    if (gleich != std::string_view::npos) {
      *ziel = wort.substr(gleich + 1);
    } else if (i + 1 < argumente.size()) {
      *ziel = argumente[++i];  // whatever it is, "-3" included
    } else {
      return formfehler("option '" + std::string(name) + "' needs a value");
    }
  }

  Auftrag auftrag;
  if (!betrieb) return formfehler("no mode given; it is kodieren or dekodieren");
  if (*betrieb == "kodieren") {
    auftrag.betrieb = Betrieb::kodieren;
  } else if (*betrieb == "dekodieren") {
    auftrag.betrieb = Betrieb::dekodieren;
  } else {
    return formfehler("unknown mode '" + std::string(*betrieb) + "'; it is kodieren or dekodieren");
  }

  auftrag.reihenfolge = grossschreiben(reihenfolge);
  if (auto fehler = reihenfolgeFehler(auftrag.reihenfolge, reihenfolge)) return Fehleingabe{std::move(*fehler)};

  const auto wert = ganzzahlVersuchen(kode);
  // The same words as the window's error box.
  if (!wert) return Fehleingabe{KonvertierungsFehler::meldung(kode) + "."};
  auftrag.verschiebungskode = *wert;
  auftrag.text = std::move(text);
  return auftrag;
}

}  // namespace zw
