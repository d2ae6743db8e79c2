// The sieve against the rows read one by one: for every code, the letters
// decode gives, and what each costs after the letter, or the two letters,
// before it.
#include "analysis/row_sieve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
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

// Every row of `rows` decoded with the set's table and each letter costed
// after as many letters before it as `context` (1 or 2) says, the first ones
// after `before`, the last letter of the line before last.
Expected rowByRow(const DiskSet& set, std::span<const int> disks, std::span<const std::uint8_t> cipher,
                  std::uint32_t rows, std::size_t context, std::array<int, 2> before) {
  const LanguageModel& model = LanguageModel::builtIn();
  const DecodeTable table(set);
  std::vector<std::array<std::int64_t, kLanguageCount>> costs(table.codes());
  std::vector<int> plain;
  for (std::size_t c = 0; c < costs.size(); ++c) {
    if ((rows >> c & 1) == 0) continue;
    plain.assign(before.begin(), before.end());
    for (std::size_t k = 0; k < cipher.size(); ++k) {
      plain.push_back(table.letters(disks[k], ShiftCode(static_cast<std::int32_t>(c) + kFirstCode))[cipher[k]]);
      History history;
      for (std::size_t back = context; back > 0; --back) {
        const int letter = plain[plain.size() - 1 - back];
        if (letter != kNoLetterBefore) history = model.next(history, letter);
      }
      const LetterCosts letter = model.costs(history, plain.back());
      for (std::size_t language = 0; language < kLanguageCount; ++language) costs[c][language] += letter[language];
    }
  }
  const auto better = [](const auto& row) { return std::min(row[0], row[1]); };
  std::size_t leader = static_cast<std::size_t>(std::countr_zero(rows));
  for (std::size_t c = 0; c < costs.size(); ++c) {
    if ((rows >> c & 1) != 0 && better(costs[c]) < better(costs[leader])) leader = c;
  }
  Expected expected;
  expected.bestCosts = costs[leader];
  for (std::size_t c = 0; c < costs.size(); ++c) {
    if ((rows >> c & 1) != 0 && better(costs[c]) < better(costs[leader]) + kSieveMargin)
      expected.near |= std::uint32_t{1} << c;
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

// Random lines, whole and short, after no letter, one or two, on the M-94 set and on sets of 36 and of 20 disks of 25
// letters: every wrap round a disk, at both ends of a pair, is met many times.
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
      std::array<int, 2> before{kNoLetterBefore, kNoLetterBefore};
      if (round % 4 != 0) before[1] = letters[random() % letters.size()] - 'A';
      if (round % 4 > 1) before[0] = letters[random() % letters.size()] - 'A';
      const std::uint32_t every = (std::uint32_t{1} << (letters.size() - 1)) - 1;
      const Expected pairs = rowByRow(*set, disks, cipher, every, 1, before);
      const RowSieve::Sifted sifted = sieve.sift(cipher, before[1]);
      ASSERT_EQ(sifted.near, pairs.near) << set->disks() << " disks, round " << round;
      ASSERT_EQ(sifted.bestCosts, pairs.bestCosts) << set->disks() << " disks, round " << round;
      // Looked at again by their triples: the rows the pairs leave, or
      // some others, as many as a line of prose leaves or a third of all.
      std::uint32_t again = round % 2 == 0 ? sifted.near : 0;
      while (again == 0) {
        for (std::size_t c = 0; c + 1 < letters.size(); ++c) again |= std::uint32_t{random() % 3 == 0} << c;
      }
      const Expected triples = rowByRow(*set, disks, cipher, again, 2, before);
      const RowSieve::Sifted triplesSifted = sieve.siftTriples(cipher, again, before);
      ASSERT_EQ(triplesSifted.near, triples.near) << set->disks() << " disks, round " << round;
      ASSERT_EQ(triplesSifted.bestCosts, triples.bestCosts) << set->disks() << " disks, round " << round;
    }
  }
}

}  // namespace
}  // namespace zw
