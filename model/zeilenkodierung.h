// Messages of any length, done as on the device: the letters are cut into lines
// of 25, and each line is set in the reading row from column 0 on and read off
// the exit row, with the same disk order and shift code for every line. Reading
// and writing the text, and reporting bad input, are left to the caller.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/konstanten.h"
#include "model/walze.h"

namespace zw {

class Textkodierer {
public:
  // `reihenfolge` must be a usable disk order (reihenfolgeBrauchbar);
  // `verschiebungskode` is taken as typed and signed as a run of `betrieb` signs it.
  Textkodierer(std::string_view reihenfolge, std::int32_t verschiebungskode, Betrieb betrieb);

  // Appends to `aus` what `stueck` yields: every letter that stays after
  // grossschreiben (model/buchstaben.h), only A..Z, is replaced by its
  // column's exit letter, and a line end follows every 25th. A text may come
  // in pieces of any size, split anywhere, even inside a UTF-8 character.
  void weiter(std::string_view stueck, std::string& aus);

  // Ends the last, shorter line, if there is one; the coder starts afresh.
  void ende(std::string& aus);

private:
  char* zeilenSchreiben(const std::uint8_t* buchstaben, std::size_t anzahl, char* p);

  std::array<std::array<char, kBuchstaben>, kScheiben> tafel_{};  // per column, the exit letter of A..Z
  int spalte_ = 0;                                                // column of the next letter
  std::uint8_t vorbyte_ = 0;          // a UTF-8 lead byte of ı or ſ that the last piece ended on
  std::vector<std::uint8_t> sammel_;  // the letters of one piece, as indices 0..25
};

// The lines of a whole text, as a Textkodierer makes them.
std::string textKodieren(std::string_view reihenfolge, std::int32_t verschiebungskode, Betrieb betrieb,
                         std::string_view text);

}  // namespace zw
