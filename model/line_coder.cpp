#include "model/line_coder.h"

#include <stdexcept>
#include <utility>

#include "model/alphabets.h"
#include "model/cylinder.h"
#include "model/letters.h"

namespace zw {

LineCoder::LineCoder(std::string_view diskOrder, std::int32_t shiftCode, Mode mode)
    : LineCoder(diskOrder, ShiftCode::ofRun(shiftCode, mode), mode) {}

LineCoder::LineCoder(std::string_view diskOrder, ShiftCode code, Mode mode) : order_(diskOrder), mode_(mode) {
  if (!usableDiskOrder(diskOrder)) throw std::invalid_argument("not a usable disk order");
  table_ = &tableOf(code);
}

LineCoder::LineCoder(std::string_view diskOrder, CodeOfLine codeOf, Mode mode)
    : order_(diskOrder), mode_(mode), codeOf_(std::move(codeOf)) {
  if (!usableDiskOrder(diskOrder)) throw std::invalid_argument("not a usable disk order");
}

const LineCoder::Table& LineCoder::tableOf(ShiftCode code) {
  const auto rows = static_cast<std::size_t>(code.rows());
  Table& table = tables_[rows];
  if ((built_ >> rows & 1) != 0) return table;
  built_ |= std::uint32_t{1} << rows;
  // A run turns the disk until the letter stands in the reading row and reads
  // the exit row at that position: the secret letter `rows` below the plain
  // one when encoding, the plain letter as many above the secret one when decoding.
  const std::int64_t shift = code.signedFor(mode_);
  for (int k = 0; k < kDisks; ++k) {
    const std::string_view alphabet = diskAlphabets()[static_cast<std::size_t>(diskIndex(order_[k]))];
    auto& column = table[static_cast<std::size_t>(k)];
    for (std::int32_t position = 0; position < kLetters; ++position) {
      const char letter = rowLetter(alphabet, position, 0);
      column[static_cast<std::size_t>(letter - 'A')] = exitLetter(alphabet, position, shift);
    }
  }
  return table;
}

void LineCoder::beginLine() {
  if (codeOf_) table_ = &tableOf(codeOf_(line_));
}

void LineCoder::feed(std::string_view chunk, std::string& out) { feedLetters(reader_.read(chunk), out); }

void LineCoder::feedLetters(std::span<const std::uint8_t> letters, std::string& out) {
  const std::size_t count = letters.size();
  const std::size_t oldSize = out.size();
  out.resize(oldSize + count + (static_cast<std::size_t>(column_) + count) / kDisks);
  char* const end = writeLines(letters.data(), count, out.data() + oldSize);
  out.resize(static_cast<std::size_t>(end - out.data()));
}

char* LineCoder::writeLines(const std::uint8_t* letters, std::size_t count, char* p) {
  std::size_t j = 0;
  if (j < count && column_ == 0) beginLine();
  for (; column_ != 0 && j < count; ++j) {  // the line the pieces before had begun
    *p++ = (*table_)[static_cast<std::size_t>(column_)][letters[j]];
    if (++column_ == kDisks) {
      *p++ = '\n';
      column_ = 0;
      ++line_;
      if (j + 1 < count) beginLine();
    }
  }
  // Whole lines, spelt out column by column so that every table sits at a fixed place.
  for (; j + kDisks <= count; j += kDisks) {
    const Table& table = *table_;
    [&]<std::size_t... k>(std::index_sequence<k...>) { ((p[k] = table[k][letters[j + k]]), ...); }
    (std::make_index_sequence<kDisks>{});
    p[kDisks] = '\n';
    p += kDisks + 1;
    ++line_;
    if (j + kDisks < count) beginLine();
  }
  for (; j < count; ++j) *p++ = (*table_)[static_cast<std::size_t>(column_++)][letters[j]];
  return p;
}

void LineCoder::end(std::string& out) {
  if (column_ > 0) out.push_back('\n');
  column_ = 0;
  line_ = 0;
  reader_.reset();
}

std::string codeText(std::string_view diskOrder, std::int32_t shiftCode, Mode mode, std::string_view text) {
  LineCoder coder(diskOrder, shiftCode, mode);
  std::string lines;
  coder.feed(text, lines);
  coder.end(lines);
  return lines;
}

std::string codeText(std::string_view diskOrder, ShiftCode code, Mode mode, std::string_view text) {
  LineCoder coder(diskOrder, code, mode);
  std::string lines;
  coder.feed(text, lines);
  coder.end(lines);
  return lines;
}

std::string codeText(std::string_view diskOrder, const LineCodes& codes, Mode mode, std::string_view text) {
  LineCoder coder(
      diskOrder,
      [&](std::size_t line) { return codes.empty() ? ShiftCode() : codes[std::min(line, codes.size() - 1)]; }, mode);
  std::string lines;
  coder.feed(text, lines);
  coder.end(lines);
  return lines;
}

}  // namespace zw
