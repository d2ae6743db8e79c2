// Sections: the decode table per column; pieces; the choice; decoding with the choice.
#include "analysis/shift_code.h"

#include <stdexcept>

#include "analysis/decode_table.h"
#include "model/alphabets.h"
#include "model/cylinder.h"
#include "model/letters.h"

namespace zw {

namespace {}  // namespace

// --- The decode table per column ------------------------------------------------------

ShiftCodeChooser::ShiftCodeChooser(std::string_view order) {
  if (!usableDiskOrder(order)) throw std::invalid_argument("not a usable disk order");
  const DecodeTable& table = DecodeTable::builtIn();
  for (std::size_t k = 0; k < kDisks; ++k) {
    const int disk = diskIndex(order[k]);
    for (std::size_t n = kFirstCode; n <= kLastCode; ++n) {
      const auto& letters = table.letters(disk, ShiftCode(static_cast<std::int32_t>(n)));
      for (std::size_t cipher = 0; cipher < kLetters; ++cipher) plain_[k][cipher][n - kFirstCode] = letters[cipher];
    }
  }
}

// --- Pieces ---------------------------------------------------------------------------------

void ShiftCodeChooser::add(std::string_view piece) { addLetters(reader_.read(piece)); }

// Letter by letter, every code in turn: each code's next history is a load
// that waits on the one before it, so the 25 codes' loads are in flight
// together rather than one code's after another's.
void ShiftCodeChooser::addLetters(std::span<const std::uint8_t> letters) {
  const LanguageModel& model = LanguageModel::builtIn();
  std::array<History, kCodes> histories = histories_;
  std::array<TextCost, kCodes> costs = costs_;
  std::size_t column = column_;
  for (const std::uint8_t letter : letters) {
    const auto& plain = plain_[column][letter];
    for (std::size_t c = 0; c < kCodes; ++c) {
      costs[c].add(model.costs(histories[c], plain[c]));
      histories[c] = model.next(histories[c], plain[c]);
    }
    if (++column == kDisks) column = 0;
  }
  histories_ = histories;
  costs_ = costs;
  letters_ += letters.size();
  column_ = column;
}

// --- The choice -------------------------------------------------------------------------

std::optional<ShiftCode> ShiftCodeChooser::best() const {
  if (letters_ == 0) return std::nullopt;
  std::size_t best = 0;
  for (std::size_t c = 1; c < kCodes; ++c) {
    if (costs_[c].best() < costs_[best].best()) best = c;
  }
  return ShiftCode(static_cast<std::int32_t>(best) + kFirstCode);
}

TextCost ShiftCodeChooser::cost(ShiftCode shiftCode) const {
  if (shiftCode.rows() < kFirstCode || shiftCode.rows() > kLastCode)
    throw std::invalid_argument("a shift code 1 to 25");
  return costs_[static_cast<std::size_t>(shiftCode.rows() - kFirstCode)];
}

// --- Decoding with the choice ---------------------------------------------------------------

AutoDecoder::AutoDecoder(std::string_view order) : order_(order), chooser_(order) {}

void AutoDecoder::add(std::string_view piece, std::string& out) {
  if (coder_) return coder_->feed(piece, out);
  const std::span<const std::uint8_t> letters = reader_.read(piece);
  chooser_.addLetters(letters);
  for (const std::uint8_t letter : letters) held_.push_back(static_cast<char>('A' + letter));
  if (!piece.empty()) lastByte_ = piece.back();
  if (chooser_.letterCount() >= kChoiceLetters) decide(out);
}

void AutoDecoder::end(std::string& out) {
  if (!coder_) decide(out);
  if (coder_) coder_->end(out);
}

void AutoDecoder::decide(std::string& out) {
  shiftCode_ = chooser_.best();
  if (!shiftCode_) return;
  coder_.emplace(order_, *shiftCode_, Mode::decode);
  coder_->feed(held_, out);
  // The last piece held ended on a lead byte of ı or ſ: given that byte alone,
  // the coder keeps it for the next piece, as if it had read the piece itself.
  if (reader_.midCharacter()) coder_->feed(std::string_view(&lastByte_, 1), out);
  held_.clear();
  held_.shrink_to_fit();
}

}  // namespace zw
