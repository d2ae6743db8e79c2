// zidiriraz-text: the cylinder of the window for messages of any length, as a
// filter. Exit status 0 when done, 1 when reading or writing failed, 2 for a
// wrong command line (with nothing on standard output).
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "text/befehlszeile.h"
#include "text/strom.h"

namespace {

constexpr const char* kName = "zidiriraz-text";

int stromfehlerMelden(const char* was) {
  std::fprintf(stderr, "%s: cannot %s: %s\n", kName, was, std::strerror(errno));
  return 1;
}

int ausfuehren(const zw::Auftrag& auftrag) {
  if (auftrag.text) {
    const std::string zeilen =
        zw::textKodieren(auftrag.reihenfolge, auftrag.verschiebungskode, auftrag.betrieb, *auftrag.text);
    return zw::schreiben(stdout, zeilen) ? 0 : stromfehlerMelden("write standard output");
  }
  zw::Textkodierer kodierer(auftrag.reihenfolge, auftrag.verschiebungskode, auftrag.betrieb);
  switch (zw::stromKodieren(stdin, stdout, kodierer)) {
    case zw::Stromfehler::keiner: return 0;
    case zw::Stromfehler::lesen: return stromfehlerMelden("read standard input");
    case zw::Stromfehler::schreiben: return stromfehlerMelden("write standard output");
  }
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> argumente(argv + std::min(argc, 1), argv + argc);
  const zw::Aufruf aufruf = zw::aufrufLesen(argumente);

  if (const auto* fehler = std::get_if<zw::Fehleingabe>(&aufruf)) {
    std::fprintf(stderr, "%s: %s\n", kName, fehler->meldung.c_str());
    if (fehler->gebrauchZeigen) std::fwrite(zw::kGebrauch.data(), 1, zw::kGebrauch.size(), stderr);
    return 2;
  }
  if (std::holds_alternative<zw::Hilfe>(aufruf)) {
    return zw::schreiben(stdout, zw::kHilfe) ? 0 : stromfehlerMelden("write standard output");
  }
  if (std::holds_alternative<zw::Version>(aufruf)) {
    return zw::schreiben(stdout, std::string(kName) + " " + ZW_VERSION + "\n")
               ? 0
               : stromfehlerMelden("write standard output");
  }
  return ausfuehren(std::get<zw::Auftrag>(aufruf));
}
