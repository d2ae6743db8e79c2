// The parts of a break, each on its own: the beam search, the local search's
// incremental reading, the placements of words and their bounds, the pool
// that weighs keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "analysis/beam_search.h"
#include "analysis/certainty.h"
#include "analysis/local_search.h"
#include "analysis/placements.h"
#include "model/alphabets.h"
#include "model/line_coder.h"
#include "tests/analysis/quality.h"

namespace zw {
namespace {

constexpr const char* kKey = "YNXWSZJGFQRDVMTOHUPLEKICB";
constexpr const char* kProse =
    "Am Abend kam der Bote mit einer Nachricht aus der Stadt, die niemand lesen konnte. Der alte Lehrer nahm das "
    "Blatt, stellte die Scheiben der Walze nach der Reihenfolge des Tages und drehte sie Zeile um Zeile.";

Order orderOf(std::string_view letters) {
  Order order{};
  for (std::size_t k = 0; k < std::size_t{kDisks}; ++k) order[k] = static_cast<std::int8_t>(diskIndex(letters[k]));
  return order;
}

Cipher cipherOf(std::string_view plain, std::int32_t code, std::size_t letters) {
  Cipher cipher;
  cipher.letters = lettersOf(codeText(kKey, code, Mode::encode, test::cleaned(plain).substr(0, letters)));
  cipher.searched = cipher.letters.size();
  return cipher;
}

// --- The local search ----------------------------------------------------------------------------

// After any sequence of moves, the reading's costs are those of the order
// read afresh: the incremental rescoring misses no n-gram, across line ends too.
TEST(LocalSearch, IncrementalReadingEqualsAFreshOne) {
  for (const std::size_t letters : {std::size_t{7}, std::size_t{40}, std::size_t{137}}) {
    const Cipher cipher = cipherOf(kProse, 6, letters);
    Reading reading(cipher, ShiftCode(6), orderOf(kKey));
    std::uint64_t state = 3;
    for (int i = 0; i < 300; ++i) {
      Rotation rotation;
      rotation.count = 2 + static_cast<int>(test::draw(state, 2));
      std::vector<int> places(kDisks);
      std::iota(places.begin(), places.end(), 0);
      for (int j = 0; j < rotation.count; ++j) {
        std::swap(places[static_cast<std::size_t>(j)],
                  places[j + test::draw(state, static_cast<std::uint32_t>(kDisks - j))]);
        rotation.places[static_cast<std::size_t>(j)] = places[static_cast<std::size_t>(j)];
      }
      const Costs predicted = reading.with(rotation);
      reading.make(rotation);
      const Reading fresh(cipher, ShiftCode(6), reading.order());
      ASSERT_EQ(predicted, fresh.costs()) << letters << " letters, move " << i;
      ASSERT_EQ(reading.costs(), fresh.costs()) << letters << " letters, move " << i;
    }
  }
}

// Climbing never makes a reading worse, and keeps what the start allows.
TEST(LocalSearch, ClimbingOnlyImprovesAndKeepsTheAllowedDisks) {
  const Cipher cipher = cipherOf(kProse, 6, 100);
  Start start = Start::open(ShiftCode(6), kDisks);
  start.allowed[3] = diskBit(diskIndex(kKey[3]));
  Order order = orderOf(kKey);
  std::reverse(order.begin() + 5, order.end());
  Reading reading(cipher, ShiftCode(6), order);
  const Cost before = reading.cost();
  StopPoll stop;
  std::vector<Cost> seen;
  const Climber climber(start, stop, [&](const Reading& r) { seen.push_back(r.cost()); });
  climber.polish(reading);
  EXPECT_LT(reading.cost(), before);
  EXPECT_TRUE(std::is_sorted(seen.rbegin(), seen.rend()));
  EXPECT_EQ(reading.order()[3], diskIndex(kKey[3]));
}

// --- The beam search -----------------------------------------------------------------------------

// A wide beam under the true code finds the true order of a long message;
// its complete orders use every disk once and come best first.
TEST(BeamSearch, FindsTheOrderOfALongMessage) {
  const Cipher cipher = cipherOf(std::string(kProse) + kProse, 11, 250);
  const ColumnLetters columns(cipher, ShiftCode(11), 0, cipher.searched);
  BeamSearch search(cipher, columns);
  StopPoll running;
  const std::vector<Complete> complete = search.run(Start::open(ShiftCode(11), kDisks), 200, 5, nullptr, running);
  ASSERT_EQ(complete.size(), 5u);
  EXPECT_EQ(orderText(complete.front().order), kKey);
  for (std::size_t i = 0; i < complete.size(); ++i) {
    Order sorted = complete[i].order;
    std::sort(sorted.begin(), sorted.begin() + kDisks);
    for (int d = 0; d < kDisks; ++d) EXPECT_EQ(sorted[static_cast<std::size_t>(d)], d);
    if (i > 0) {
      EXPECT_LE(cheaper(complete[i - 1].costs), cheaper(complete[i].costs));
    }
  }
  std::stop_source stop;
  stop.request_stop();
  StopPoll stopped(stop.get_token());
  EXPECT_TRUE(search.run(Start::open(ShiftCode(11), kDisks), 200, 5, nullptr, stopped).empty());
}

// --- Placements ----------------------------------------------------------------------------------

// The true placement of a word stands and fixes its disks; a word that stands
// at more places than are kept says so, and no more are kept.
TEST(Placements, TheTruePlacementStandsAndTheCountIsBounded) {
  const Cipher cipher = cipherOf(kProse, 9, 175);
  StopPoll poll;
  const Placements messenger = placementsOf(cipher, lettersOf("BOTE"), kMostPlacements, poll);
  EXPECT_FALSE(messenger.more);
  const auto truth = std::find_if(messenger.found.begin(), messenger.found.end(),
                                  [](const Placement& p) { return p.at == 13 && p.start.code.rows() == 9; });
  ASSERT_NE(truth, messenger.found.end());
  for (int k = 13; k < 17; ++k) {
    EXPECT_NE(truth->start.allowed[static_cast<std::size_t>(k)] & diskBit(diskIndex(kKey[k])), 0u) << k;
  }
  const Placements e = placementsOf(cipher, lettersOf("E"), 100, poll);
  EXPECT_TRUE(e.more);
  EXPECT_EQ(e.found.size(), 100u);
}

// A word that stands everywhere tells nothing and is searched as no word; a
// long message's words are sought in its first letters only, so their cost
// does not grow with the message.
TEST(Placements, WordsThatTellNothingGiveNoStarts) {
  std::string prose;
  for (int i = 0; i < 6; ++i) prose += kProse;
  const Cipher cipher = cipherOf(prose, 9, 1000);
  StopPoll stop;
  const WordStarts starts = startsFromWords(cipher, {lettersOf("E"), lettersOf("N")}, nullptr, stop);
  EXPECT_EQ(starts.status, BreakStatus::broken);
  EXPECT_TRUE(starts.starts.empty());
  const WordStarts telling = startsFromWords(cipher, {lettersOf("NACHRICHTAUS"), lettersOf("E")}, nullptr, stop);
  EXPECT_EQ(telling.status, BreakStatus::broken);
  EXPECT_FALSE(telling.starts.empty());
  EXPECT_LE(telling.starts.size(), kMostStartsPerCode * 25);
}

// --- The pool ------------------------------------------------------------------------------------

// A key far ahead of every other settles everything; a rival as good as it
// unsettles the places where they differ, and one under another code the code.
TEST(KeyPool, RivalsUnsettleWhereTheyDiffer) {
  const Order key = orderOf(kKey);
  Order swapped = key;
  std::swap(swapped[2], swapped[9]);
  KeyPool alone;
  alone.add(Key{key, {ShiftCode(4)}}, 800);
  alone.add(Key{swapped, {ShiftCode(4)}}, 800 + 30 * kCostUnitsPerBit);
  const Certainty sure = alone.certainty(Key{key, {ShiftCode(4)}}, kDisks, 0, 200);
  EXPECT_EQ(sure.codesSettled, std::vector<bool>{true});
  EXPECT_EQ(sure.settled, everyOf(kDisks));

  KeyPool close = alone;
  close.add(Key{swapped, {ShiftCode(4)}}, 801);
  const Certainty unsure = close.certainty(Key{key, {ShiftCode(4)}}, kDisks, 0, 200);
  EXPECT_EQ(unsure.codesSettled, std::vector<bool>{true});
  EXPECT_EQ(unsure.settled, everyOf(kDisks) & ~placeBit(2) & ~placeBit(9));

  KeyPool codes = alone;
  codes.add(Key{key, {ShiftCode(5)}}, 801);
  const Certainty neither = codes.certainty(Key{key, {ShiftCode(4)}}, kDisks, placeBit(0), 200);
  EXPECT_EQ(neither.codesSettled, std::vector<bool>{false});
  EXPECT_EQ(neither.settled, 0u);

  // Letters that read worse than random ones under their best key settle nothing.
  EXPECT_EQ(alone.certainty(Key{key, {ShiftCode(4)}}, kDisks, 0, 10).settled, 0u);
}

}  // namespace
}  // namespace zw
