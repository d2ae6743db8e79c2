// Sections: the decode table per column; reading and dropping; decoding with the choice.
#include "analysis/shift_code.h"

#include <algorithm>
#include <stdexcept>

#include "analysis/decode_table.h"
#include "model/alphabets.h"
#include "model/cylinder.h"

namespace zw {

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
  for (std::size_t c = 0; c < kCodes; ++c) codes_[c] = static_cast<std::uint8_t>(c);
  running_ = kCodes;
}

// --- Reading and dropping ---------------------------------------------------------------

// Letter by letter, every code left in turn: each code's next history is a
// load that waits on the one before it, so the codes' loads are in flight
// together rather than one code's after another's.
std::size_t ShiftCodeChooser::addLetters(std::span<const std::uint8_t> letters) {
  const LanguageModel& model = LanguageModel::builtIn();
  std::size_t read = 0;
  while (read < letters.size() && !decided()) {
    const auto& plain = plain_[column_][letters[read++]];
    for (std::size_t i = 0; i < running_; ++i) {
      const std::size_t c = codes_[i];
      costs_[c].add(model.read(histories_[c], plain[c]));
    }
    if (++column_ == kDisks) column_ = 0;
    read_ = true;
    dropTrailing();
  }
  return read;
}

void ShiftCodeChooser::dropTrailing() {
  const auto codes = std::span(codes_).first(running_);
  std::int64_t leader = costs_[codes.front()].best();
  for (const std::size_t c : codes) leader = std::min(leader, costs_[c].best());
  const auto left = std::remove_if(codes.begin(), codes.end(),
                                   [&](std::size_t c) { return costs_[c].best() - leader >= kDropMargin; });
  running_ = static_cast<std::size_t>(left - codes.begin());
}

std::optional<ShiftCode> ShiftCodeChooser::best() const {
  if (!read_) return std::nullopt;
  const auto codes = std::span(codes_).first(running_);
  const auto best = std::min_element(codes.begin(), codes.end(),
                                     [&](std::size_t a, std::size_t b) { return costs_[a].best() < costs_[b].best(); });
  return ShiftCode(static_cast<std::int32_t>(*best) + kFirstCode);
}

// --- Decoding with the choice ---------------------------------------------------------------

AutoDecoder::AutoDecoder(std::string_view order) : order_(order), chooser_(order) {}

void AutoDecoder::add(std::string_view piece, std::string& out) {
  const std::span<const std::uint8_t> letters = reader_.read(piece);
  if (coder_) return coder_->feedLetters(letters, out);
  const std::size_t room = kChoiceLetters - held_.size();
  const std::size_t read = chooser_.addLetters(letters.first(std::min(letters.size(), room)));
  held_.insert(held_.end(), letters.begin(), letters.begin() + static_cast<std::ptrdiff_t>(read));
  if (!chooser_.decided() && held_.size() < kChoiceLetters) return;
  decide(out);
  coder_->feedLetters(letters.subspan(read), out);
}

void AutoDecoder::end(std::string& out) {
  if (!coder_) decide(out);
  if (coder_) coder_->end(out);
}

void AutoDecoder::decide(std::string& out) {
  shiftCode_ = chooser_.best();
  if (!shiftCode_) return;
  coder_.emplace(order_, *shiftCode_, Mode::decode);
  coder_->feedLetters(held_, out);
  held_ = {};
}

}  // namespace zw
