// The shift code of a whole message found by reading: every candidate code is
// scored over the message as it streams by, 25 running scores and histories and
// nothing else kept, and the code under which the message reads best wins.
// AutoDecoder decodes with it, in bounded memory: it scores the message's first
// kChoiceLetters letters (all of any shorter message), holds them meanwhile,
// then decodes them and streams the rest. Reading and writing are left to the caller.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "analysis/language_model.h"
#include "model/constants.h"
#include "model/letters.h"
#include "model/line_coder.h"

namespace zw {

// Letters scored before the shift code of a longer message is chosen: about
// 42,000 lines of 25, where the right code leads the others by some hundred
// thousand bits. AutoDecoder holds this many letters (a megabyte) at most.
inline constexpr std::uint64_t kChoiceLetters = std::uint64_t{1} << 20;

class ShiftCodeChooser {
public:
  // `order` must be a usable disk order (usableDiskOrder); std::invalid_argument if not.
  explicit ShiftCodeChooser(std::string_view order);

  // A piece of the message as decode reads it: raw text, cleaned as the
  // coder cleans it (model/letters.h), split anywhere, even inside a UTF-8
  // character. The message is scored as one run of letters across its lines.
  void add(std::string_view piece);

  // Letters (0..25) that continue the message, as gatherLetters gives them.
  void addLetters(std::span<const std::uint8_t> letters);

  // The code under which the message so far reads best; equal costs keep the
  // smaller code. None before the first letter.
  std::optional<ShiftCode> best() const;

  // The message so far decoded under shift code `shiftCode` (kFirstCode..kLastCode),
  // read; std::invalid_argument for another code.
  TextCost cost(ShiftCode shiftCode) const;

  std::uint64_t letterCount() const { return letters_; }

private:
  // Per column and cipher letter, the letter each code -N reads: [column][cipher][N - 1].
  std::array<std::array<std::array<std::uint8_t, kLetters - 1>, kLetters>, kDisks> plain_{};
  std::array<History, kLetters - 1> histories_{};
  std::array<TextCost, kLetters - 1> costs_{};
  std::uint64_t letters_ = 0;
  std::size_t column_ = 0;  // column of the next letter
  LetterReader reader_;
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

  // The end of the message: chooses the code if the message was shorter than
  // kChoiceLetters and writes what is left, the shorter last line included.
  // A message without letters writes nothing and chooses no code.
  void end(std::string& out);

  // The code chosen; none before the choice or for a message without letters.
  std::optional<ShiftCode> shiftCode() const { return shiftCode_; }

private:
  void decide(std::string& out);

  std::string order_;
  ShiftCodeChooser chooser_;
  std::optional<ShiftCode> shiftCode_;
  std::optional<LineCoder> coder_;  // from the choice on
  std::string held_;                // the letters before the choice, as capitals
  LetterReader reader_;
  char lastByte_ = 0;  // of the last piece that had one
};

}  // namespace zw
