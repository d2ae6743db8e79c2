#include "model/walze.h"

namespace zw {

namespace {

// Letter index brought into 0..25, whatever the sign or size of the input.
int buchstabenIndex(std::int64_t index) {
  const auto rest = static_cast<int>(index % kBuchstaben);
  return rest < 0 ? rest + kBuchstaben : rest;
}

}  // namespace

void Zustand::zuruecksetzen() {
  stellung.fill(0);
  drehwinkel.fill(0.0);
}

void Zustand::lesezeilenBauen(const Alphabete& alphabete, std::string_view reihenfolge, std::int64_t verschiebung) {
  eingang.clear();
  ausgang.clear();
  for (int k = 0; k < kScheiben; ++k) {
    const std::string_view alphabet = alphabetDerSpalte(alphabete, reihenfolge, k);
    const std::int32_t position = stellung[static_cast<std::size_t>(k)];
    eingang.push_back(zeilenBuchstabe(alphabet, position, 0));
    ausgang.push_back(ausgangsBuchstabe(alphabet, position, verschiebung));
  }
}

bool reihenfolgeGueltig(std::string_view text) {
  for (const char c : text) {
    if (c < 'B' || c > 'Z') return false;
  }
  return true;
}

bool reihenfolgeBrauchbar(std::string_view text) {
  return text.size() == static_cast<std::size_t>(kScheiben) && reihenfolgeGueltig(text);
}

bool kodeUmkehren(std::int32_t verschiebungskode, Betrieb betrieb) {
  return betrieb == Betrieb::kodieren ? verschiebungskode < 0 : verschiebungskode > 0;
}

std::int32_t laufkode(std::int32_t verschiebungskode, Betrieb betrieb) {
  if (!kodeUmkehren(verschiebungskode, betrieb)) return verschiebungskode;
  return static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(verschiebungskode));
}

std::int64_t effektiveVerschiebung(std::int32_t verschiebungskode) {
  return verschiebungskode < 0 ? std::int64_t{verschiebungskode} + kBuchstaben : verschiebungskode;
}

char zeilenBuchstabe(std::string_view alphabet, std::int32_t stellung, int zeile) {
  return alphabet[static_cast<std::size_t>(buchstabenIndex(std::int64_t{stellung} + zeile))];
}

char ausgangsBuchstabe(std::string_view alphabet, std::int32_t stellung, std::int64_t verschiebung) {
  return alphabet[static_cast<std::size_t>(buchstabenIndex(std::int64_t{stellung} + verschiebung))];
}

}  // namespace zw
