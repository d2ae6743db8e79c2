#include "analysis/rows.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "analysis/decode_table.h"

namespace zw {

RowRanker::RowRanker(std::string_view order) : RowRanker(DiskSet::m94(), m94Disks(order)) {}

RowRanker::RowRanker(const DiskSet& set, const DiskOrder& order)
    : table_(DecodeTable::of(set)), disks_(columnDisks(set, order)) {}

double RankedRow::readability() const { return zw::readability(cost.best(), row.size()); }

std::vector<RankedRow> RowRanker::rank(std::string_view cipherLine) const {
  const DecodeTable& table = *table_;
  if (cipherLine.size() > static_cast<std::size_t>(table.disks())) {
    throw std::invalid_argument("a line holds at most a letter a disk");
  }
  if (!std::all_of(cipherLine.begin(), cipherLine.end(),
                   [&](char c) { return c >= 'A' && c <= 'Z' && (table.carried() >> (c - 'A') & 1) != 0; })) {
    throw std::invalid_argument("a cipher line holds only the letters of the disks");
  }
  std::vector<RankedRow> rows;
  if (cipherLine.empty()) return rows;

  const LanguageModel& model = LanguageModel::builtIn();
  const std::int32_t lastCode = table.lastCode();
  rows.reserve(table.codes());
  std::array<History, kCodes> histories{};
  for (std::int32_t n = kFirstCode; n <= lastCode; ++n) {
    RankedRow& row = rows.emplace_back();
    row.shiftCode = ShiftCode(n);
    row.row.resize(cipherLine.size());
  }
  // Letter by letter, every row in turn, so the rows' history loads are in
  // flight together (each waits only on its own row's last one).
  for (std::size_t k = 0; k < cipherLine.size(); ++k) {
    for (int n = kFirstCode; n <= lastCode; ++n) {
      RankedRow& row = rows[static_cast<std::size_t>(n - kFirstCode)];
      History& history = histories[static_cast<std::size_t>(n - kFirstCode)];
      const int letter = table.letters(disks_[k], ShiftCode(n))[static_cast<std::size_t>(cipherLine[k] - 'A')];
      row.row[k] = static_cast<char>('A' + letter);
      row.cost.add(model.read(history, letter));
    }
  }
  std::stable_sort(rows.begin(), rows.end(),
                   [](const RankedRow& a, const RankedRow& b) { return a.cost.best() < b.cost.best(); });
  return rows;
}

}  // namespace zw
