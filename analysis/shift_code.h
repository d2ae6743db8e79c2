// The shift code of a whole message found by reading, decided as the letters
// come: every code still in the running is scored over the message so far,
// and a code is dropped once it trails the leader by a margin it could make up
// only by a negligible chance. Once one code is left the choice is made, after
// a few dozen letters of prose. AutoDecoder decodes with it: it holds the
// letters read until the choice, then decodes them and streams the rest.
// Reading and writing are left to the caller.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/language_model.h"
#include "model/constants.h"
#include "model/letters.h"
#include "model/line_coder.h"
#include "model/shift_code.h"

namespace zw {

// Were the message drawn from the model under its true code C, then for any
// other code L the odds P(message read under L) / P(message read under C)
// would be a martingale of mean 1 as the letters come (a likelihood ratio, with
// L's reading taken as the mixture of the two languages), and by Ville's
// inequality they ever reach 2^m only with a chance of at most 2^-m. A score
// keeps the better of the two languages, which flatters L by at most one bit
// against that mixture, and C stands against 24 other codes: C is ever dropped
// with a chance of at most 24 * 2^-(m - 1). For m = 46 bits that is below 2^-40.
inline constexpr Cost kDropMargin = 46 * kCostUnitsPerBit;

// Letters held at most before the choice (a megabyte): should no code pull
// ahead by then, as no prose allows, the leader is taken.
inline constexpr std::size_t kChoiceLetters = std::size_t{1} << 20;

class ShiftCodeChooser {
public:
  // `order` must be a usable disk order (usableDiskOrder); std::invalid_argument if not.
  explicit ShiftCodeChooser(std::string_view order);

  // Letters (0..25) that continue the message, as gatherLetters gives them,
  // read as one run across its lines until one code is left. Returns how many
  // were read: all of them, or those up to the one that decided.
  std::size_t addLetters(std::span<const std::uint8_t> letters);

  // One code is left: the choice is made, and further letters are not read.
  bool decided() const { return running_ == 1; }

  // The leader among the codes left; equal costs keep the smaller code. None
  // before the first letter.
  std::optional<ShiftCode> best() const;

private:
  void dropTrailing();

  // Per column and cipher letter, the letter each code N reads: [column][cipher][N - kFirstCode].
  std::array<std::array<std::array<std::uint8_t, kLetters - 1>, kLetters>, kDisks> plain_{};
  // The codes still in the running, as indices N - kFirstCode in ascending
  // order; the first running_ of them count.
  std::array<std::uint8_t, kLetters - 1> codes_{};
  std::size_t running_ = 0;
  std::array<History, kLetters - 1> histories_{};  // by code index
  std::array<TextCost, kLetters - 1> costs_{};     // by code index
  bool read_ = false;                              // a letter was read
  std::size_t column_ = 0;                         // column of the next letter
};

// `decode --code auto` without the streams: the message in, its lines decoded
// with the chosen code out.
class AutoDecoder {
public:
  // `order` must be a usable disk order (usableDiskOrder); std::invalid_argument if not.
  explicit AutoDecoder(std::string_view order);

  // A piece of the message, cleaned as decode cleans it and split anywhere.
  // Until the code is chosen its letters are held and nothing is written; from
  // then on every piece's lines are appended to `out` as decode writes them.
  void add(std::string_view piece, std::string& out);

  // The end of the message: chooses the code if no code has pulled ahead yet
  // and writes what is left, the shorter last line included. A message
  // without letters writes nothing and chooses no code.
  void end(std::string& out);

  // The code chosen; none before the choice or for a message without letters.
  std::optional<ShiftCode> shiftCode() const { return shiftCode_; }

private:
  void decide(std::string& out);

  std::string order_;
  ShiftCodeChooser chooser_;
  std::optional<ShiftCode> shiftCode_;
  std::optional<LineCoder> coder_;  // from the choice on
  std::vector<std::uint8_t> held_;  // the letters read before the choice
  LetterReader reader_;
};

}  // namespace zw
