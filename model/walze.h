// The cylinder's state and the rules that turn it into letters: disk order,
// effective shift, the letter in a row, the exit letter, the two reading rows.
// Reading the fields and drawing are left to the window and the view.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/alphabete.h"
#include "model/konstanten.h"
#include "model/zufall.h"

namespace zw {

// Everything the program remembers between handlers. main owns it, the window
// and the turning layer work on it.
struct Zustand {
  std::array<std::int32_t, kScheiben> stellung{};  // letter index in the reading row, 0..25
  std::array<double, kScheiben> drehwinkel{};      // extra angle while a step animates, radians
  std::string eingang;                             // entry row of the last complete frame
  std::string ausgang;                             // exit row of the last complete frame
  bool bereit = true;                              // false while a run goes on
  Zufall zufall;                                   // the shuffle's generator; only a shuffle advances it

  void zuruecksetzen();  // every position and offset to 0

  // Rebuilds eingang and ausgang as a frame does: for every column, left to
  // right, the letter in the reading row and the exit letter `verschiebung`
  // (the effective shift) places on. The order must be usable.
  void lesezeilenBauen(const Alphabete& alphabete, std::string_view reihenfolge, std::int64_t verschiebung);
};

// True when every character is a disk letter B..Z; an empty text is true.
bool reihenfolgeGueltig(std::string_view text);

// A disk order is usable when it is 25 characters long and reihenfolgeGueltig.
bool reihenfolgeBrauchbar(std::string_view text);

// What a run does: encoding sets the plain message in the reading row and reads
// the secret one off the exit row; decoding does the reverse.
enum class Betrieb { kodieren, dekodieren };

// True when a run of `betrieb` turns the shift code's sign: encoding works with
// zero or a positive code, decoding with zero or a negative one.
bool kodeUmkehren(std::int32_t verschiebungskode, Betrieb betrieb);

// The shift code a run works with: the code, its sign turned where kodeUmkehren
// says so. The negation wraps at 32 bits, so -2147483648 stays itself.
std::int32_t laufkode(std::int32_t verschiebungskode, Betrieb betrieb);

// The shift code as the exit row uses it: negative codes are raised by 26 once.
std::int64_t effektiveVerschiebung(std::int32_t verschiebungskode);

// Letter in row `zeile` (-7..7) of a disk standing at `stellung` (0..25).
char zeilenBuchstabe(std::string_view alphabet, std::int32_t stellung, int zeile);

// Letter `verschiebung` places on from the reading-row letter, cyclically.
char ausgangsBuchstabe(std::string_view alphabet, std::int32_t stellung, std::int64_t verschiebung);

// Alphabet of the disk standing in column k under the given (usable) order.
inline std::string_view alphabetDerSpalte(const Alphabete& alphabete, std::string_view reihenfolge, int k) {
  return alphabete[static_cast<std::size_t>(scheibenNummer(reihenfolge[static_cast<std::size_t>(k)]))];
}

}  // namespace zw
