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
#include "analysis/line_codes.h"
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
  // On the M-94 set: `order` must be a usable disk order (usableDiskOrder);
  // std::invalid_argument if not.
  explicit ShiftCodeChooser(std::string_view order);
  // On any set, with one of its disks at each of its places (else std::invalid_argument).
  ShiftCodeChooser(const DiskSet& set, const DiskOrder& order);

  // Letters (0..25) that continue the message, as gatherLetters gives them,
  // read as one run across its lines until one code is left, or to the last
  // when `pastTheChoice`. Returns how many were read: all of them, or those up
  // to the one that decided.
  std::size_t addLetters(std::span<const std::uint8_t> letters, bool pastTheChoice = false);

  // One code is left: the choice is made, and further letters are not read.
  bool decided() const { return running_ == 1; }

  // The leader among the codes left; equal costs keep the smaller code. None
  // before the first letter.
  std::optional<ShiftCode> best() const;
  // What the message read so far costs under the leader.
  std::int64_t leaderCost() const;

private:
  void dropTrailing();

  // Per column and cipher letter, the letter each code N reads: [column][cipher][N - kFirstCode].
  std::array<std::array<std::array<std::uint8_t, kCodes>, kLetters>, kMostSetDisks> plain_{};
  std::size_t columns_ = 0;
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
// out, with one code for all of them or, where the message was written so,
// with a row of its own for every line. Which, it decides as the lines come,
// on one scale: each code a key holds costs the log2 of the rows it could have
// been, so that a row per line must read better than one code by more than
// what its freedom buys. The kind is taken once one side leads by kDropMargin,
// which a message of one code reaches in a dozen lines; until then the
// letters are held, at most kChoiceLetters of them.
class AutoDecoder {
public:
  // On the M-94 set: `order` must be a usable disk order (usableDiskOrder);
  // std::invalid_argument if not.
  explicit AutoDecoder(std::string_view order);
  // On any set, with one of its disks at each of its places (else
  // std::invalid_argument). A letter the set does not carry falls away.
  AutoDecoder(const DiskSet& set, const DiskOrder& order);

  // A piece of the message, cleaned as decode cleans it and split anywhere.
  // Until the kind and the code are chosen its letters are held and nothing
  // is written; from then on every piece's lines are appended to `out` as
  // decode writes them.
  void add(std::string_view piece, std::string& out);

  // The end of the message: chooses what is not chosen yet and writes what
  // is left, the shorter last line included. A message without letters
  // writes nothing and chooses no code.
  void end(std::string& out);

  // The code chosen for every line, or with a row per line the codes of the
  // lines written so far; none before the choice or for a message without letters.
  std::vector<ShiftCode> codes() const;
  bool perLine() const { return kind_ == Kind::perLine; }
  // Letters of A..Z that the set does not carry, which fell away.
  std::size_t droppedLetters() const { return dropped_; }
  // The one code, once chosen for the message.
  std::optional<ShiftCode> shiftCode() const { return kind_ == Kind::oneCode ? shiftCode_ : std::nullopt; }

private:
  enum class Kind { open, oneCode, perLine };

  void read(std::span<const std::uint8_t> letters, std::string& out);
  bool lineEnded() const { return held_.size() % order_.size() == 0; }
  void weigh(bool atEnd, std::string& out);
  void takeOneCode(std::string& out);

  DiskSet set_;
  DiskOrder order_;
  std::int64_t codeCost_;  // log2 of the set's codes, in costs
  ShiftCodeChooser chooser_;
  LineCodeReader lines_;
  Kind kind_ = Kind::open;
  std::optional<ShiftCode> shiftCode_;
  std::optional<LineCoder> coder_;  // with one code, from the choice on
  std::vector<std::uint8_t> held_;  // the letters read before the choice
  std::uint32_t carried_ = 0;       // bit i: the set carries 'A' + i
  std::vector<std::uint8_t> kept_;  // of a piece, the letters the set carries
  std::size_t dropped_ = 0;
  std::string perLineLines_;  // what a row per line has written meanwhile
  LetterReader reader_;
};

}  // namespace zw
