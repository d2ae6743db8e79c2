#include "analysis/rows.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "analysis/decode_table.h"
#include "model/alphabets.h"
#include "model/cylinder.h"

namespace zw {

RowRanker::RowRanker(std::string_view order) {
  if (!usableDiskOrder(order)) throw std::invalid_argument("not a usable disk order");
  for (int k = 0; k < kDisks; ++k) disks_[static_cast<std::size_t>(k)] = diskIndex(order[k]);
}

double RankedRow::readability() const { return zw::readability(cost.best(), row.size()); }

std::vector<RankedRow> RowRanker::rank(std::string_view cipherLine) const {
  if (cipherLine.size() > static_cast<std::size_t>(kDisks)) {
    throw std::invalid_argument("a line holds at most 25 letters");
  }
  if (!std::all_of(cipherLine.begin(), cipherLine.end(), [](char c) { return c >= 'A' && c <= 'Z'; })) {
    throw std::invalid_argument("a cipher line holds only the letters A to Z");
  }
  std::vector<RankedRow> rows;
  if (cipherLine.empty()) return rows;

  const DecodeTable& table = DecodeTable::builtIn();
  const LanguageModel& model = LanguageModel::builtIn();
  rows.reserve(kCodes);
  std::array<History, kCodes> histories{};
  for (std::int32_t n = kFirstCode; n <= kLastCode; ++n) {
    RankedRow& row = rows.emplace_back();
    row.shiftCode = ShiftCode(n);
    row.row.resize(cipherLine.size());
  }
  // Letter by letter, every row in turn, so the rows' history loads are in
  // flight together (each waits only on its own row's last one).
  for (std::size_t k = 0; k < cipherLine.size(); ++k) {
    for (int n = kFirstCode; n <= kLastCode; ++n) {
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
