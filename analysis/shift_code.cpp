// Sections: the decode table per column; reading and dropping; decoding with the choice.
#include "analysis/shift_code.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "analysis/decode_table.h"

namespace zw {

// --- The decode table per column ------------------------------------------------------

ShiftCodeChooser::ShiftCodeChooser(std::string_view order) : ShiftCodeChooser(DiskSet::m94(), m94Disks(order)) {}

ShiftCodeChooser::ShiftCodeChooser(const DiskSet& set, const DiskOrder& order) : columns_(order.size()) {
  const std::array<int, kMostSetDisks> disks = columnDisks(set, order);
  const std::shared_ptr<const DecodeTable> table = DecodeTable::of(set);
  for (std::size_t k = 0; k < columns_; ++k) {
    for (std::size_t n = kFirstCode; n <= static_cast<std::size_t>(table->lastCode()); ++n) {
      const auto& letters = table->letters(disks[k], ShiftCode(static_cast<std::int32_t>(n)));
      for (std::size_t cipher = 0; cipher < kLetters; ++cipher) plain_[k][cipher][n - kFirstCode] = letters[cipher];
    }
  }
  running_ = table->codes();
  for (std::size_t c = 0; c < running_; ++c) codes_[c] = static_cast<std::uint8_t>(c);
}

// --- Reading and dropping ---------------------------------------------------------------

// Letter by letter, every code left in turn: each code's next history is a
// load that waits on the one before it, so the codes' loads are in flight
// together rather than one code's after another's.
std::size_t ShiftCodeChooser::addLetters(std::span<const std::uint8_t> letters, bool pastTheChoice) {
  const LanguageModel& model = LanguageModel::builtIn();
  std::size_t read = 0;
  while (read < letters.size() && (pastTheChoice || !decided())) {
    const auto& plain = plain_[column_][letters[read++]];
    for (std::size_t i = 0; i < running_; ++i) {
      const std::size_t c = codes_[i];
      costs_[c].add(model.read(histories_[c], plain[c]));
    }
    if (++column_ == columns_) column_ = 0;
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

std::int64_t ShiftCodeChooser::leaderCost() const {
  std::int64_t leader = costs_[codes_.front()].best();
  for (const std::size_t c : std::span(codes_).first(running_)) leader = std::min(leader, costs_[c].best());
  return leader;
}

std::optional<ShiftCode> ShiftCodeChooser::best() const {
  if (!read_) return std::nullopt;
  const auto codes = std::span(codes_).first(running_);
  const auto best = std::min_element(codes.begin(), codes.end(),
                                     [&](std::size_t a, std::size_t b) { return costs_[a].best() < costs_[b].best(); });
  return ShiftCode(static_cast<std::int32_t>(*best) + kFirstCode);
}

// --- Decoding with the choice ---------------------------------------------------------------

AutoDecoder::AutoDecoder(std::string_view order) : AutoDecoder(DiskSet::m94(), m94Disks(order)) {}

AutoDecoder::AutoDecoder(const DiskSet& set, const DiskOrder& order)
    : set_(set),
      order_(order),
      codeCost_(std::llround(std::log2(static_cast<double>(set.letters().size() - 1)) * kCostUnitsPerBit)),
      chooser_(set, order),
      lines_(set, order) {
  for (const char letter : set.letters()) carried_ |= std::uint32_t{1} << (letter - 'A');
}

std::vector<ShiftCode> AutoDecoder::codes() const {
  if (kind_ == Kind::perLine) return lines_.codes();
  return shiftCode_ ? std::vector{*shiftCode_} : std::vector<ShiftCode>{};
}

void AutoDecoder::add(std::string_view piece, std::string& out) {
  read(carriedLetters(reader_.read(piece), carried_, kept_, dropped_), out);
}

void AutoDecoder::read(std::span<const std::uint8_t> letters, std::string& out) {
  if (kind_ == Kind::oneCode) return coder_->feedLetters(letters, out);
  if (kind_ == Kind::perLine) return lines_.addLetters(letters, out);
  // Line by line, both ways, so that they are weighed over the same letters.
  while (!letters.empty() && kind_ == Kind::open) {
    const std::size_t toLineEnd = order_.size() - held_.size() % order_.size();
    const std::span<const std::uint8_t> line = letters.first(std::min(letters.size(), toLineEnd));
    letters = letters.subspan(line.size());
    chooser_.addLetters(line, true);
    lines_.addLetters(line, perLineLines_);
    held_.insert(held_.end(), line.begin(), line.end());
    if (lineEnded()) weigh(false, out);
  }
  if (kind_ != Kind::open) read(letters, out);
}

void AutoDecoder::end(std::string& out) {
  if (kind_ == Kind::open) {
    lines_.end(perLineLines_);  // a row per line reads its shorter last line before it is weighed
    weigh(true, out);
    if (kind_ == Kind::perLine) return;
  }
  if (kind_ == Kind::oneCode) coder_->end(out);
  if (kind_ == Kind::perLine) lines_.end(out);
}

// One code against a row per line, each with the log2 of the rows its codes
// could have been; decided when one leads by kDropMargin, the one code being
// chosen by then, or at the end, or when the letters held reach kChoiceLetters.
void AutoDecoder::weigh(bool atEnd, std::string& out) {
  if (held_.empty()) return;
  const std::int64_t oneCode = chooser_.leaderCost() + codeCost_;
  const std::int64_t perLine =
      lines_.cost().best() + codeCost_ * static_cast<std::int64_t>((held_.size() + order_.size() - 1) / order_.size());
  const bool full = held_.size() >= kChoiceLetters;
  if (perLine + kDropMargin <= oneCode || ((atEnd || full) && perLine < oneCode)) {
    kind_ = Kind::perLine;
    lines_.stopKeepingCosts();
    out += perLineLines_;
    perLineLines_ = {};
    held_ = {};
    return;
  }
  if ((oneCode + kDropMargin <= perLine && chooser_.decided()) || atEnd || full) takeOneCode(out);
}

void AutoDecoder::takeOneCode(std::string& out) {
  kind_ = Kind::oneCode;
  shiftCode_ = chooser_.best();
  coder_.emplace(set_, order_, *shiftCode_, Mode::decode);
  coder_->feedLetters(held_, out);
  held_ = {};
  perLineLines_ = {};
}

}  // namespace zw
