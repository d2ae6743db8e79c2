#include "text/strom.h"

#include <string>
#include <vector>

namespace zw {

bool schreiben(std::FILE* aus, std::string_view text) {
  if (!text.empty() && std::fwrite(text.data(), 1, text.size(), aus) != text.size()) return false;
  return std::fflush(aus) == 0;
}

Stromfehler stromKodieren(std::FILE* ein, std::FILE* aus, Textkodierer& kodierer) {
  std::vector<char> stueck(kStueckGroesse);
  std::string zeilen;
  for (;;) {
    const std::size_t gelesen = std::fread(stueck.data(), 1, stueck.size(), ein);
    if (gelesen < stueck.size() && std::ferror(ein)) return Stromfehler::lesen;  // errno still tells why
    zeilen.clear();
    kodierer.weiter({stueck.data(), gelesen}, zeilen);
    if (!zeilen.empty() && std::fwrite(zeilen.data(), 1, zeilen.size(), aus) != zeilen.size()) {
      return Stromfehler::schreiben;
    }
    if (gelesen < stueck.size()) break;
  }
  zeilen.clear();
  kodierer.ende(zeilen);
  return schreiben(aus, zeilen) ? Stromfehler::keiner : Stromfehler::schreiben;
}

}  // namespace zw
