#include "model/zeilenkodierung.h"

#include <stdexcept>
#include <utility>

#include "model/alphabete.h"
#include "model/buchstaben.h"
#include "model/walze.h"

namespace zw {

Textkodierer::Textkodierer(std::string_view reihenfolge, std::int32_t verschiebungskode, Betrieb betrieb) {
  if (!reihenfolgeBrauchbar(reihenfolge)) throw std::invalid_argument("not a usable disk order");
  const std::int64_t verschiebung = effektiveVerschiebung(laufkode(verschiebungskode, betrieb));
  for (int k = 0; k < kScheiben; ++k) {
    const std::string_view alphabet = scheibenAlphabete()[static_cast<std::size_t>(scheibenNummer(reihenfolge[k]))];
    auto& spalte = tafel_[static_cast<std::size_t>(k)];
    // A run turns the disk until the letter stands in the reading row and
    // reads the exit row at that position.
    for (std::int32_t stellung = 0; stellung < kBuchstaben; ++stellung) {
      const char buchstabe = zeilenBuchstabe(alphabet, stellung, 0);
      spalte[static_cast<std::size_t>(buchstabe - 'A')] = ausgangsBuchstabe(alphabet, stellung, verschiebung);
    }
  }
}

void Textkodierer::weiter(std::string_view stueck, std::string& aus) {
  if (sammel_.size() < stueck.size()) sammel_.resize(stueck.size());
  const std::size_t anzahl = buchstabenSammeln(stueck, sammel_.data(), vorbyte_);
  const std::size_t alt = aus.size();
  aus.resize(alt + anzahl + (static_cast<std::size_t>(spalte_) + anzahl) / kScheiben);
  char* const ende = zeilenSchreiben(sammel_.data(), anzahl, aus.data() + alt);
  aus.resize(static_cast<std::size_t>(ende - aus.data()));
}

char* Textkodierer::zeilenSchreiben(const std::uint8_t* buchstaben, std::size_t anzahl, char* p) {
  std::size_t j = 0;
  for (; spalte_ != 0 && j < anzahl; ++j) {  // the line the pieces before had begun
    *p++ = tafel_[static_cast<std::size_t>(spalte_)][buchstaben[j]];
    if (++spalte_ == kScheiben) {
      *p++ = '\n';
      spalte_ = 0;
    }
  }
  // Whole lines, spelt out column by column so that every table sits at a fixed place.
  for (; j + kScheiben <= anzahl; j += kScheiben) {
    [&]<std::size_t... k>(std::index_sequence<k...>) { ((p[k] = tafel_[k][buchstaben[j + k]]), ...); }
    (std::make_index_sequence<kScheiben>{});
    p[kScheiben] = '\n';
    p += kScheiben + 1;
  }
  for (; j < anzahl; ++j) *p++ = tafel_[static_cast<std::size_t>(spalte_++)][buchstaben[j]];
  return p;
}

void Textkodierer::ende(std::string& aus) {
  if (spalte_ > 0) aus.push_back('\n');
  spalte_ = 0;
  vorbyte_ = 0;
}

std::string textKodieren(std::string_view reihenfolge, std::int32_t verschiebungskode, Betrieb betrieb,
                         std::string_view text) {
  Textkodierer kodierer(reihenfolge, verschiebungskode, betrieb);
  std::string zeilen;
  kodierer.weiter(text, zeilen);
  kodierer.ende(zeilen);
  return zeilen;
}

}  // namespace zw
