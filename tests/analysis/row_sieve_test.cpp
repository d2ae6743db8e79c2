// The sieve's diagonals against the rows read one by one: for every code,
// the letters decode gives, and what each costs after the letter before it.
#include "analysis/row_sieve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "analysis/decode_table.h"
#include "model/random.h"

namespace zw {
namespace {

struct Expected {
  std::uint32_t near = 0;
  std::array<std::int64_t, kLanguageCount> bestCosts{};
};

// Every row decoded with the set's table and its pairs costed one at a time.
Expected rowByRow(const DiskSet& set, std::span<const int> disks, std::span<const std::uint8_t> cipher, int before) {
  const LanguageModel& model = LanguageModel::builtIn();
  const DecodeTable table(set);
  std::vector<std::array<std::int64_t, kLanguageCount>> costs(table.codes());
  for (std::size_t c = 0; c < costs.size(); ++c) {
    int letterBefore = before;
    for (std::size_t k = 0; k < cipher.size(); ++k) {
      const int plain = table.letters(disks[k], ShiftCode(static_cast<std::int32_t>(c) + kFirstCode))[cipher[k]];
      const History history = letterBefore == kNoLetterBefore ? History{} : model.next(History{}, letterBefore);
      const LetterCosts letter = model.costs(history, plain);
      for (std::size_t language = 0; language < kLanguageCount; ++language) costs[c][language] += letter[language];
      letterBefore = plain;
    }
  }
  const auto better = [](const auto& row) { return std::min(row[0], row[1]); };
  std::size_t leader = 0;
  for (std::size_t c = 1; c < costs.size(); ++c) {
    if (better(costs[c]) < better(costs[leader])) leader = c;
  }
  Expected expected;
  expected.bestCosts = costs[leader];
  for (std::size_t c = 0; c < costs.size(); ++c) {
    if (better(costs[c]) < better(costs[leader]) + kSieveMargin) expected.near |= std::uint32_t{1} << c;
  }
  return expected;
}

DiskSet withoutW(std::mt19937& random) {
  std::string text;
  for (int disk = 0; disk < 20; ++disk) {
    std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVXYZ";
    std::shuffle(alphabet.begin(), alphabet.end(), random);
    text += alphabet + "\n";
  }
  return std::get<DiskSet>(parseDiskSet(text));
}

// Random lines, whole and short, after no letter and after each kind of
// letter, on the M-94 set and on sets of 36 and of 20 disks of 25 letters:
// every wrap round a disk, at both ends of a pair, is met many times.
TEST(RowSieve, SiftsAsEveryRowReadByItself) {
  std::mt19937 random(1917);
  SeededRandom draw(36);
  const DiskSet thirtySix = randomDiskSet(36, draw);
  const DiskSet twenty = withoutW(random);
  for (const DiskSet* set : {&DiskSet::m94(), &thirtySix, &twenty}) {
    std::vector<int> disks(static_cast<std::size_t>(set->disks()));
    std::iota(disks.begin(), disks.end(), 0);
    std::shuffle(disks.begin(), disks.end(), random);
    const RowSieve sieve(*set, disks);
    const std::string_view letters = set->letters();
    for (int round = 0; round < 300; ++round) {
      const std::size_t length = round % 3 == 0 ? 1 + random() % disks.size() : disks.size();
      std::vector<std::uint8_t> cipher(length);
      for (std::uint8_t& letter : cipher) letter = static_cast<std::uint8_t>(letters[random() % letters.size()] - 'A');
      const int before = round % 4 == 0 ? kNoLetterBefore : letters[random() % letters.size()] - 'A';
      const Expected expected = rowByRow(*set, disks, cipher, before);
      const RowSieve::Sifted sifted = sieve.sift(cipher, before);
      ASSERT_EQ(sifted.near, expected.near) << set->disks() << " disks, round " << round;
      ASSERT_EQ(sifted.bestCosts, expected.bestCosts) << set->disks() << " disks, round " << round;
    }
  }
}

}  // namespace
}  // namespace zw
