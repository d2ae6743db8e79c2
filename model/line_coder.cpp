#include "model/line_coder.h"

#include <stdexcept>
#include <utility>

#include "model/alphabets.h"
#include "model/cylinder.h"
#include "model/disk_set.h"
#include "model/letters.h"

namespace zw {

namespace {

constexpr std::uint32_t kEveryLetter = (std::uint32_t{1} << kLetters) - 1;

// The disks of an M-94 order of disk letters, which may repeat one.
DiskOrder m94Order(std::string_view diskOrder) {
  if (!usableDiskOrder(diskOrder)) throw std::invalid_argument("not a usable disk order");
  DiskOrder order;
  for (const char disk : diskOrder) order.push_back(diskIndex(disk));
  return order;
}

}  // namespace

LineCoder::LineCoder(std::string_view diskOrder, std::int32_t shiftCode, Mode mode)
    : LineCoder(DiskSet::m94(), m94Order(diskOrder), shiftCode, mode) {}

LineCoder::LineCoder(std::string_view diskOrder, ShiftCode code, Mode mode)
    : LineCoder(DiskSet::m94(), m94Order(diskOrder), code, mode) {}

LineCoder::LineCoder(std::string_view diskOrder, CodeOfLine codeOf, Mode mode)
    : LineCoder(DiskSet::m94(), m94Order(diskOrder), std::move(codeOf), mode) {}

LineCoder::LineCoder(const DiskSet& set, const DiskOrder& order, std::int32_t shiftCode, Mode mode)
    : LineCoder(set, order, ShiftCode::ofRun(shiftCode, mode, static_cast<int>(set.letters().size())), mode) {}

LineCoder::LineCoder(const DiskSet& set, const DiskOrder& order, ShiftCode code, Mode mode)
    : LineCoder(set, order, mode) {
  table_ = &tableOf(code);
}

LineCoder::LineCoder(const DiskSet& set, const DiskOrder& order, CodeOfLine codeOf, Mode mode)
    : LineCoder(set, order, mode) {
  codeOf_ = std::move(codeOf);
}

LineCoder::LineCoder(const DiskSet& set, const DiskOrder& order, Mode mode)
    : columns_(set.disks()), letters_(static_cast<int>(set.letters().size())), carried_(0), mode_(mode) {
  if (order.size() != static_cast<std::size_t>(columns_)) throw std::invalid_argument("not a disk in every column");
  for (const int disk : order) {
    if (disk < 0 || disk >= set.disks()) throw std::invalid_argument("a disk the set does not have");
    alphabets_ += set.alphabet(disk);
  }
  for (const char letter : set.letters()) carried_ |= std::uint32_t{1} << (letter - 'A');
}

const LineCoder::Table& LineCoder::tableOf(ShiftCode code) {
  const auto rows = static_cast<std::size_t>(code.rows());
  Table& table = tables_[rows];
  if ((built_ >> rows & 1) != 0) return table;
  built_ |= std::uint32_t{1} << rows;
  // A run turns the disk until the letter stands in the reading row and reads
  // the exit row at that position: the secret letter `rows` below the plain
  // one when encoding, the plain letter as many above the secret one when decoding.
  const std::int64_t shift = code.signedFor(mode_) % letters_;
  const auto letters = static_cast<std::size_t>(letters_);
  for (std::size_t k = 0; k < static_cast<std::size_t>(columns_); ++k) {
    const std::string_view alphabet = std::string_view(alphabets_).substr(k * letters, letters);
    auto& column = table[k];
    for (std::size_t position = 0; position < letters; ++position) {
      const std::int64_t exit = (static_cast<std::int64_t>(position) + shift + letters_) % letters_;
      column[static_cast<std::size_t>(alphabet[position] - 'A')] = alphabet[static_cast<std::size_t>(exit)];
    }
  }
  return table;
}

void LineCoder::beginLine() {
  if (codeOf_) table_ = &tableOf(codeOf_(line_));
}

void LineCoder::feed(std::string_view chunk, std::string& out) { feedLetters(reader_.read(chunk), out); }

std::span<const std::uint8_t> LineCoder::keepCarried(std::span<const std::uint8_t> letters) {
  if (kept_.size() < letters.size()) kept_.resize(letters.size());
  std::size_t kept = 0;
  for (const std::uint8_t letter : letters) {  // written always, kept only when carried, as gatherLetters does
    kept_[kept] = letter;
    kept += carried_ >> letter & 1u;
  }
  dropped_ += letters.size() - kept;
  return {kept_.data(), kept};
}

void LineCoder::feedLetters(std::span<const std::uint8_t> letters, std::string& out) {
  if (carried_ != kEveryLetter) letters = keepCarried(letters);
  const std::size_t count = letters.size();
  const std::size_t oldSize = out.size();
  out.resize(oldSize + count + (static_cast<std::size_t>(column_) + count) / static_cast<std::size_t>(columns_));
  char* const end = writeLines(letters.data(), count, out.data() + oldSize);
  out.resize(static_cast<std::size_t>(end - out.data()));
}

char* LineCoder::writeLines(const std::uint8_t* letters, std::size_t count, char* p) {
  const auto columns = static_cast<std::size_t>(columns_);
  std::size_t j = 0;
  if (j < count && column_ == 0) beginLine();
  for (; column_ != 0 && j < count; ++j) {  // the line the pieces before had begun
    *p++ = (*table_)[static_cast<std::size_t>(column_)][letters[j]];
    if (++column_ == columns_) {
      *p++ = '\n';
      column_ = 0;
      ++line_;
      if (j + 1 < count) beginLine();
    }
  }
  // Whole lines. On 25 disks spelt out column by column, so that every table
  // sits at a fixed place: the M-94 set's lines, the most coded, go fastest.
  if (columns == kDisks) {
    for (; j + kDisks <= count; j += kDisks) {
      const Table& table = *table_;
      [&]<std::size_t... k>(std::index_sequence<k...>) { ((p[k] = table[k][letters[j + k]]), ...); }
      (std::make_index_sequence<kDisks>{});
      p[kDisks] = '\n';
      p += kDisks + 1;
      ++line_;
      if (j + kDisks < count) beginLine();
    }
  } else {
    for (; j + columns <= count; j += columns) {
      const Table& table = *table_;
      for (std::size_t k = 0; k < columns; ++k) p[k] = table[k][letters[j + k]];
      p[columns] = '\n';
      p += columns + 1;
      ++line_;
      if (j + columns < count) beginLine();
    }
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
