// The break, step by step:
//   Step 1. Where the probable words stand: the starts they give.
//   Step 2. A quick narrow beam from every shift code and placement.
//   Step 3. Wide beams from the starts that read best.
//   Step 4. With a row per line: a beam that reads every line under its rows.
//   Step 5. The best keys polished, the best of all wandered.
//   Step 6. One code or a row per line, on one scale.
//   Step 7. Each result challenged place by place, line by line.
//   Step 8. The results, with what the message settles of them.
// Each step reports its own stage; which steps run follows from the request
// and, when the break decides between one code and a row per line, from how
// the message reads after step 2.
#include "analysis/breaker.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>
#include <tuple>

#include "analysis/beam_search.h"
#include "analysis/certainty.h"
#include "analysis/decode_table.h"
#include "analysis/line_codes.h"
#include "analysis/local_search.h"
#include "analysis/per_line_beam.h"
#include "analysis/placements.h"
#include "model/letters.h"

namespace zw {

namespace {

constexpr std::size_t kSearchedLines = 40;  // a longer message adds nothing the order needs

// How a message reads under its best code after step 2, in bits a letter,
// tells one code from a row per line. Measured on the held-out prose: a
// message of one code reads at 2.1 to 3.3 where the quick beams find its key
// (at 2 to 5 lines), and at 3.7 to 3.9 where they do not; a message with a
// row per line at 3.0 to 3.3 over 2 lines, 4.0 to 4.3 over 3 and 4.8 to 5.1
// over 5, since a narrow beam makes short noise read well. From 4 lines on:
constexpr std::size_t kLettersToTellTheKind = 100;
// Two lines with a row each have too little to break: a message that short
// is taken for one code unless told otherwise.
std::size_t leastLettersPerLine(const Cipher& cipher) { return 2 * cipher.lineLength() + 1; }
constexpr double kOneCodeReads = 3.5;  // one code, unquestioned
constexpr double kOneCodeFails = 4.2;  // no one code: a row per line
// Below 4 lines, one code goes unquestioned only below what noise reads at.
constexpr double kOneCodeReadsShort = 2.9;

// What the caller watches: the trace, the stop and how far the break has come.
// The stages to run are planned, each with a share of the whole by the work it
// takes; a plan that changes shares out what is left, so progress never falls.
class Watch {
public:
  Watch(BreakTrace* trace, StopPoll& stop, const Cipher& cipher)
      : trace_(trace), stop_(stop), cipher_(cipher), letters_(cipher.searched) {}

  BreakTrace* trace() const { return trace_; }
  StopPoll& stop() const { return stop_; }
  bool stopped() const { return stop_.asked(); }

  // The stages still to come, from now on.
  void plan(std::initializer_list<BreakStage> stages) {
    static constexpr std::array<double, kBreakStages> kWork = {0.05, 0.2, 0.5, 1.0, 0.25, 0.05};
    double total = 0;
    for (const BreakStage stage : stages) total += kWork[static_cast<std::size_t>(stage)];
    double at = done_;
    spans_.clear();
    for (const BreakStage stage : stages) {
      const double share = (1 - done_) * kWork[static_cast<std::size_t>(stage)] / total;
      spans_[stage] = {at, at + share};
      at += share;
    }
  }

  // `done` of `total` of `stage`.
  void progress(BreakStage stage, std::size_t done, std::size_t total) {
    const auto span = spans_.find(stage);
    if (trace_ == nullptr || span == spans_.end()) return;
    const double share = total == 0 ? 1 : std::min(1.0, static_cast<double>(done) / static_cast<double>(total));
    const double now = span->second.first + (span->second.second - span->second.first) * share;
    if (now < done_ || (now == done_ && stage == shown_)) return;
    done_ = now;
    shown_ = stage;
    trace_->progress({stage, now});
  }

  // A complete key found; the trace hears when the best few change.
  void consider(const Key& key, Cost cost) {
    if (trace_ == nullptr) return;
    const std::string text = cipher_.orderText(key.order, cipher_.everyDisk());
    const double bits = bitsOf(cost);
    for (const BreakLeader& leader : leaders_) {
      if (leader.codes == key.codes && leader.order == text) return;
    }
    const auto at = std::find_if(leaders_.begin(), leaders_.end(), [&](const BreakLeader& l) { return l.bits < bits; });
    if (at == leaders_.end() && leaders_.size() >= kLeaders) return;
    leaders_.insert(at, {text, key.codes, bits, readability(cost, letters_)});
    if (leaders_.size() > kLeaders) leaders_.pop_back();
    trace_->leadersChanged(leaders_);
  }

private:
  BreakTrace* trace_;
  StopPoll& stop_;
  const Cipher& cipher_;
  std::size_t letters_;  // read under each key
  double done_ = 0;
  BreakStage shown_ = BreakStage::placingWords;
  std::map<BreakStage, std::pair<double, double>> spans_;
  std::vector<BreakLeader> leaders_;
};

using Words = std::vector<std::vector<std::uint8_t>>;

// Whether the letters the search reads, decoded with a key, hold every word
// somewhere, running on across line ends as the text does.
bool holdsWords(const Cipher& cipher, const Key& key, const Words& words) {
  if (words.empty()) return true;
  const DecodeTable& table = *cipher.table;
  const std::size_t length = cipher.lineLength();
  std::vector<std::uint8_t> plain(cipher.searched);
  for (std::size_t t = 0; t < plain.size(); ++t) {
    plain[t] = table.letters(key.order[t % length], key.codeOf(t / length))[cipher.letters[t]];
  }
  return std::all_of(words.begin(), words.end(), [&](const std::vector<std::uint8_t>& word) {
    return std::search(plain.begin(), plain.end(), word.begin(), word.end()) != plain.end();
  });
}

// What a key's codes cost to tell: each code one of the set's codes, so one
// code for the message costs log2 25 bits on the M-94 set and a row per line
// that much a line.
Cost codesCost(const Cipher& cipher, const Key& key) {
  const auto codeCost =
      static_cast<Cost>(std::lround(std::log2(static_cast<double>(cipher.table->codes())) * kCostUnitsPerBit));
  return codeCost * static_cast<Cost>(key.codes.size());
}

struct Found {
  Reading reading;
  std::size_t start;
};

// One break's state, its steps in the order they run.
class Search {
public:
  Search(Cipher cipher, Words words, BreakTrace* trace, StopPoll& stop)
      : cipher_(std::move(cipher)), words_(std::move(words)), trace_(trace), watch_(trace, stop, cipher_) {}

  Watch& watch() { return watch_; }
  const Cipher& cipher() const { return cipher_; }

  // --- Step 2: a quick narrow beam from every start --------------------------------------------
  // A wrong code or a wrong placement reads far worse than the true one even
  // through a narrow beam, so the wide searches are spent where the key can
  // be. A beam's cost grows with its width times the runs it reads, so a
  // short message gets wider beams for the same time.
  static constexpr std::size_t kQuickRunWidths = 600;  // a quick beam's width times its runs
  static constexpr std::size_t kLeastQuickWidth = 8;
  static constexpr std::size_t kMostQuickWidth = 300;
  static constexpr std::size_t kQuickLines = 10;
  static constexpr std::size_t kQuickBudget = 25 * 300;  // partial orders all quick beams keep together, at most
  // Starts that get wide beams: kWideSearches, and on a message of fewer than
  // kLettersToTellTheKind letters more, up to every code. Few letters tell a
  // quick beam little: on 50 letters of the held-out prose the true code's
  // quick reading ranked below the sixth in a third of the messages, whose
  // true key the search then never saw. On longer messages more wide searches
  // found rivals that read nearly as well, and left fewer places settled.
  static constexpr std::size_t kWideSearches = 6;
  static constexpr std::size_t kWideSearchLetters = 1250;  // wide searches times the letters searched
  std::size_t wideSearches() const {
    if (cipher_.searched >= kLettersToTellTheKind) return kWideSearches;
    return std::clamp(kWideSearchLetters / std::max<std::size_t>(1, cipher_.searched), kWideSearches,
                      cipher_.table->codes());
  }

  // The starts that read best after a quick beam from each, at most wideSearches();
  // all of them when there are no more. Returns the cost of the best quick reading.
  Cost quickSearch(std::vector<Start> starts, BreakStage stage);

  // --- Step 3: wide beams --------------------------------------------------------------------
  // From three first places for a start without words, spread over the
  // places (0, 12 and 6 on 25): the first places of a search are chosen with
  // the least to read by.
  static constexpr std::size_t kWideRunWidths = 3000;  // a wide beam's width times its runs
  static constexpr std::size_t kLeastWideWidth = 150;
  static constexpr std::size_t kMostWideWidth = 1500;
  std::array<int, 3> firstPlaces() const { return {0, cipher_.places() / 2, cipher_.places() / 4}; }
  static constexpr std::size_t kKeptPerSearch = 4;  // complete orders a wide search hands on

  void wideSearch(BreakStage stage);

  // --- Step 4: a row per line -------------------------------------------------------------------
  // Few places tell little of a line whose row is free: measured on the
  // held-out prose, the true partial order of 10 lines ranks up to 6,000th
  // of the 13,800 after three places, up to 3,400th after four, and first
  // from six on; fewer lines need the wider beams. So every partial order of
  // three places is kept, and then a width that holds node-lines below a
  // bound each step: the width is that over the lines read.
  static constexpr std::array<std::size_t, 3> kPerLineWork = {60000, 15000, 10000};  // places 4, 5, the rest
  static constexpr std::size_t kLeastPerLineWidth = 200;
  static constexpr std::size_t kPerLineKept = 8;
  // A beam that found no key under which the message reads as language may
  // have lost the true one in its first places: another beam from another
  // first place reads other letters first. Prose reads at 2.3 to 2.7 bits a
  // letter, a key the beam lost at 4.5 and more.
  std::array<int, 5> perLineFirstPlaces() const {
    const int places = cipher_.places();
    return {0, places / 2, places / 4, places * 3 / 4, places / 8};
  }
  static constexpr double kLanguageBitsPerLetter = 3.5;

  void perLineSearch();

  // --- Step 5: the best keys polished --------------------------------------------------------
  // The best keys of each kind swap pairs of disks while the message reads
  // better; the best few move disks through three places too, and the best
  // of all wanders.
  static constexpr std::size_t kPolishedKeys = 8;         // of each kind, at least, or as many as results are asked for
  static constexpr std::size_t kCycledKeys = 2;           // the best of them move disks through three places too
  static constexpr std::size_t kWanderedLetters = 20000;  // letters read in wandering, over all rounds
  static constexpr int kMostWanderRounds = 400;
  static constexpr int kPerLineWanderShare = 4;

  void polish(std::size_t count);

  // --- Step 6: one code or a row per line ------------------------------------------------------
  void chooseKind(LineRows rows);

  // --- Step 7: each result challenged --------------------------------------------------------
  static constexpr std::size_t kChallengers = 4;  // rival disks climbed from at each place of a result

  void challenge(std::size_t count);

  // --- Step 8: the results -----------------------------------------------------------------
  std::vector<BreakResult> results(std::size_t count) const;

  // The words told nothing: keys need not hold them.
  void forgetWords() { words_.clear(); }
  // What the best key found so far costs.
  Cost bestFound() const {
    Cost best = std::numeric_limits<Cost>::max();
    for (const Found& f : found_) best = std::min(best, f.reading.cost());
    return best;
  }

private:
  void keep(const Key& key, std::size_t start);
  void sortFound();
  Climber climber(const Start& start);
  const ColumnLetters& columnsOf(const Start& start, std::size_t searched);
  LineCodes codesOfEveryLine(const Key& key, std::vector<bool>& settled) const;

  Cipher cipher_;
  Words words_;
  BreakTrace* trace_;
  Watch watch_;
  std::vector<Start> starts_;      // every start searched, from any step
  std::vector<std::size_t> wide_;  // the starts that get wide beams
  std::map<std::tuple<ShiftCode, int, std::size_t>, ColumnLetters> columns_;
  KeyPool pool_;
  std::vector<Found> found_;
  bool perLineSearched_ = false;
};

const ColumnLetters& Search::columnsOf(const Start& start, std::size_t searched) {
  const auto key = std::make_tuple(start.code, start.first, searched);
  auto it = columns_.find(key);
  if (it == columns_.end()) it = columns_.emplace(key, ColumnLetters(cipher_, start.code, start.first, searched)).first;
  return it->second;
}

void Search::keep(const Key& key, std::size_t start) {
  Reading reading(cipher_, key);
  if (starts_[start].narrowed == 0 && !holdsWords(cipher_, reading.key(), words_)) return;
  pool_.add(reading.key(), reading.cost());
  watch_.consider(reading.key(), reading.cost());
  found_.push_back({std::move(reading), start});
}

Climber Search::climber(const Start& start) {
  return Climber(start, watch_.stop(), [this](const Reading& r) {
    if (trace_ != nullptr) {
      trace_->orderImproved({r.code(), r.key().perLine(), cipher_.places(),
                             cipher_.orderText(r.order(), cipher_.everyDisk()), bitsOf(r.cost()), ""});
    }
    watch_.consider(r.key(), r.cost());
  });
}

Cost Search::quickSearch(std::vector<Start> starts, BreakStage stage) {
  const std::size_t first = starts_.size();
  starts_.insert(starts_.end(), starts.begin(), starts.end());
  const std::size_t length = cipher_.lineLength();
  const auto runsOf = [length](std::size_t letters) {
    return std::max<std::size_t>(1, (letters + length - 1) / length);
  };
  if (starts.size() <= wideSearches()) {
    for (std::size_t s = first; s < starts_.size(); ++s) wide_.push_back(s);
    return std::numeric_limits<Cost>::max();
  }
  std::vector<std::pair<Cost, std::size_t>> quick;
  const std::size_t searched = std::min(cipher_.searched, kQuickLines * length);
  const std::size_t width = std::clamp(std::min(kQuickRunWidths / runsOf(searched), kQuickBudget / starts.size()),
                                       kLeastQuickWidth, kMostQuickWidth);
  for (std::size_t s = 0; s < starts.size(); ++s) {
    watch_.progress(stage, s, starts.size());
    const Start& start = starts_[first + s];
    BeamSearch search(cipher_, columnsOf(start, searched));
    for (const Complete& c : search.run(start, width, 1, nullptr, watch_.stop())) {
      quick.emplace_back(Reading(cipher_, start.code, c.order).cost(), first + s);
    }
    if (watch_.stopped()) return 0;
  }
  std::sort(quick.begin(), quick.end());
  for (std::size_t i = 0; i < std::min(wideSearches(), quick.size()); ++i) wide_.push_back(quick[i].second);
  return quick.empty() ? std::numeric_limits<Cost>::max() : quick.front().first;
}

void Search::wideSearch(BreakStage stage) {
  const std::size_t length = cipher_.lineLength();
  const auto runsOf = [length](std::size_t letters) {
    return std::max<std::size_t>(1, (letters + length - 1) / length);
  };
  const std::size_t wideWidth = std::clamp(kWideRunWidths / runsOf(cipher_.searched), kLeastWideWidth, kMostWideWidth);
  std::vector<std::pair<std::size_t, Start>> searches;
  for (const std::size_t s : wide_) {
    if (starts_[s].narrowed != 0) {
      searches.emplace_back(s, starts_[s]);
      continue;
    }
    for (const int place : firstPlaces()) {
      searches.emplace_back(s, starts_[s]);
      searches.back().second.first = place;
    }
  }
  for (std::size_t i = 0; i < searches.size(); ++i) {
    watch_.progress(stage, i, searches.size());
    const auto& [s, start] = searches[i];
    BeamSearch search(cipher_, columnsOf(start, cipher_.searched));
    for (const Complete& c : search.run(start, wideWidth, kKeptPerSearch, trace_, watch_.stop())) {
      keep(Key{c.order, {start.code}}, s);
    }
    if (watch_.stopped()) return;
  }
}

void Search::perLineSearch() {
  perLineSearched_ = true;
  PerLineBeam beam(cipher_);
  const std::size_t lines = beam.lines();
  std::vector<std::size_t> width;
  const auto places = static_cast<std::size_t>(cipher_.places());
  const std::size_t everyThree = places * (places - 1) * (places - 2);
  for (int step = 0; step < cipher_.places(); ++step) {
    const std::size_t work = kPerLineWork[static_cast<std::size_t>(std::clamp(step - 3, 0, 2))];
    width.push_back(step < 3 ? everyThree : std::max(kLeastPerLineWidth, work / lines));
  }
  // Without words every place takes every disk; words narrow no place here,
  // since a word's placement holds for one row of one line.
  starts_.push_back(Start::open(ShiftCode(kFirstCode), cipher_.places()));
  const std::size_t start = starts_.size() - 1;
  const std::array<int, 5> firstPlaces = perLineFirstPlaces();
  for (std::size_t i = 0; i < firstPlaces.size(); ++i) {
    watch_.progress(BreakStage::perLineSearch, i, firstPlaces.size());
    // On a set of few disks the spread places meet: a place is searched from once.
    if (std::find(firstPlaces.begin(), firstPlaces.begin() + static_cast<std::ptrdiff_t>(i), firstPlaces[i]) !=
        firstPlaces.begin() + static_cast<std::ptrdiff_t>(i))
      continue;
    Cost best = std::numeric_limits<Cost>::max();
    for (const LineKey& key :
         beam.run(firstPlaces[i], starts_[start].allowed, {}, width, kPerLineKept, trace_, watch_.stop())) {
      keep(Key{key.order, key.codes}, start);
      best = std::min(best, Reading(cipher_, Key{key.order, key.codes}).cost());
    }
    if (watch_.stopped() || -bitsOf(best) <= kLanguageBitsPerLetter * static_cast<double>(cipher_.searched)) break;
  }
  watch_.progress(BreakStage::perLineSearch, 1, 1);
}

void Search::sortFound() {
  std::stable_sort(found_.begin(), found_.end(),
                   [](const Found& a, const Found& b) { return a.reading.cost() < b.reading.cost(); });
  std::vector<Found> kept;
  for (Found& f : found_) {
    const bool seen =
        std::any_of(kept.begin(), kept.end(), [&](const Found& k) { return k.reading.key() == f.reading.key(); });
    if (!seen) kept.push_back(std::move(f));
  }
  found_ = std::move(kept);
}

void Search::polish(std::size_t count) {
  sortFound();
  // The best of each kind, so that a kind is judged by its best.
  std::vector<Found> chosen;
  for (const bool perLine : {false, true}) {
    std::size_t taken = 0;
    for (Found& f : found_) {
      if (f.reading.key().perLine() != perLine || taken == std::max(kPolishedKeys, count)) continue;
      chosen.push_back(std::move(f));
      ++taken;
    }
  }
  found_ = std::move(chosen);
  for (std::size_t i = 0; i < found_.size(); ++i) {
    watch_.progress(BreakStage::polishing, i, found_.size() + kCycledKeys + 1);
    climber(starts_[found_[i].start]).swapPairs(found_[i].reading);
    pool_.add(found_[i].reading.key(), found_[i].reading.cost());
    if (watch_.stopped()) return;
  }
  sortFound();
  const int rounds = static_cast<int>(
      std::min<std::size_t>(kMostWanderRounds, kWanderedLetters / std::max<std::size_t>(1, cipher_.searched) + 1));
  for (std::size_t i = 0; i < std::min(kCycledKeys + 1, found_.size()); ++i) {
    watch_.progress(BreakStage::polishing, found_.size() + i, found_.size() + kCycledKeys + 1);
    Found& f = found_[i];
    const Climber c = climber(starts_[f.start]);
    c.polish(f.reading);
    const int keyRounds = (i == 0 ? rounds : rounds / 4) / (f.reading.key().perLine() ? kPerLineWanderShare : 1);
    c.wander(f.reading, keyRounds, 7 + i, [&](const Reading& r) {
      if (holdsWords(cipher_, r.key(), words_)) pool_.add(r.key(), r.cost());
    });
    pool_.add(f.reading.key(), f.reading.cost());
    if (watch_.stopped()) return;
  }
  sortFound();
}

// The kind whose best key reads best once its codes are paid for; the keys
// of the other kind go.
void Search::chooseKind(LineRows rows) {
  bool perLine = rows == LineRows::perLine;
  if (rows == LineRows::decide) {
    Cost best[2] = {std::numeric_limits<Cost>::max(), std::numeric_limits<Cost>::max()};
    for (const Found& f : found_) {
      Cost& b = best[f.reading.key().perLine() ? 1 : 0];
      b = std::min(b, f.reading.cost() + codesCost(cipher_, f.reading.key()));
    }
    perLine = best[1] < best[0];
  }
  std::erase_if(found_, [&](const Found& f) { return f.reading.key().perLine() != perLine; });
}

// Each result is challenged place by place: the orders one exchange away,
// and the best orders that hold another disk there, each found by exchanging
// that disk in and climbing with the place kept from its old disk, weigh
// against it. With a row per line, so does every other row of each line.
void Search::challenge(std::size_t count) {
  const std::size_t settling = std::min(count, found_.size());
  for (std::size_t i = 0; i < settling && !watch_.stopped(); ++i) {
    watch_.progress(BreakStage::settling, i, settling);
    Reading& reading = found_[i].reading;
    const Start& start = starts_[found_[i].start];
    if (reading.key().perLine()) {
      for (std::size_t line = 0; line < reading.key().codes.size(); ++line) {
        for (std::int32_t rows = kFirstCode; rows <= cipher_.table->lastCode(); ++rows) {
          if (ShiftCode(rows) == reading.key().codes[line]) continue;
          Key other = reading.key();
          other.codes[line] = ShiftCode(rows);
          pool_.add(other, cheaper(reading.withRow(line, ShiftCode(rows))));
        }
      }
    }
    for (int k = 0; k < cipher_.places() && !watch_.stopped(); ++k) {
      if ((start.fixed >> k & 1) != 0) continue;
      std::vector<std::pair<Cost, int>> rivals;
      for (int b = 0; b < cipher_.places(); ++b) {
        const Rotation swap{{k, b, 0}, 2};
        if (b == k || !allowedAfter(start, reading.order(), swap)) continue;
        Key key = reading.key();
        std::swap(key.order[static_cast<std::size_t>(k)], key.order[static_cast<std::size_t>(b)]);
        if (!holdsWords(cipher_, key, words_)) continue;
        const Cost cost = cheaper(reading.with(swap));
        pool_.add(key, cost);
        rivals.emplace_back(cost, b);
      }
      std::sort(rivals.begin(), rivals.end());
      Start kept = start;
      kept.allowed[static_cast<std::size_t>(k)] &= ~diskBit(reading.order()[static_cast<std::size_t>(k)]);
      const Climber challenger(kept, watch_.stop(), nullptr);
      for (std::size_t r = 0; r < std::min(kChallengers, rivals.size()); ++r) {
        Reading rival = reading;
        rival.make({{k, rivals[r].second, 0}, 2});
        rival.chooseRows();
        challenger.swapPairs(rival);
        if (holdsWords(cipher_, rival.key(), words_)) pool_.add(rival.key(), rival.cost());
      }
    }
  }
}

// The rows of a message's every line under a key's order: the key's own for
// the lines read, those that read best after them for the rest, each settled
// where the next best row of its line reads kLaterRowMargin worse.
LineCodes Search::codesOfEveryLine(const Key& key, std::vector<bool>& settled) const {
  constexpr Cost kLaterRowMargin = 10 * kCostUnitsPerBit;
  const std::size_t length = cipher_.lineLength();
  const std::size_t lines = (cipher_.letters.size() + length - 1) / length;
  LineCodes codes = key.codes;
  if (lines <= codes.size()) return codes;
  const LanguageModel& model = LanguageModel::builtIn();
  const DecodeTable& table = *cipher_.table;
  const std::int32_t lastCode = table.lastCode();
  for (std::size_t line = codes.size(); line < lines; ++line) {
    std::array<Cost, kLetters> costs{};
    for (std::int32_t rows = kFirstCode; rows <= lastCode; ++rows) {
      // After the line before as decoded, so that a short line reads as an end.
      History history;
      const std::size_t from = line * length;
      const std::size_t before = from - std::min<std::size_t>(from, LanguageModel::kContextLetters);
      for (std::size_t t = before; t < from; ++t) {
        history = model.next(history, table.letters(key.order[t % length], codes[t / length])[cipher_.letters[t]]);
      }
      Costs cost{};
      for (std::size_t t = from; t < std::min(cipher_.letters.size(), from + length); ++t) {
        const int plain = table.letters(key.order[t - from], ShiftCode(rows))[cipher_.letters[t]];
        const LetterCosts letter = model.read(history, plain);
        for (std::size_t language = 0; language < kLanguageCount; ++language) cost[language] += letter[language];
      }
      costs[static_cast<std::size_t>(rows)] = cheaper(cost);
    }
    std::int32_t best = kFirstCode;
    for (std::int32_t rows = kFirstCode; rows <= lastCode; ++rows) {
      if (costs[static_cast<std::size_t>(rows)] < costs[static_cast<std::size_t>(best)]) best = rows;
    }
    bool clear = true;
    for (std::int32_t rows = kFirstCode; rows <= lastCode; ++rows) {
      if (rows != best &&
          costs[static_cast<std::size_t>(rows)] < costs[static_cast<std::size_t>(best)] + kLaterRowMargin)
        clear = false;
    }
    codes.push_back(ShiftCode(best));
    settled.push_back(clear);
  }
  return codes;
}

// The polished keys first, then, where more are asked for, the best of the
// others of the same kind the search ended up with.
std::vector<BreakResult> Search::results(std::size_t count) const {
  std::vector<std::pair<Key, PlaceMask>> keys;
  for (std::size_t i = 0; i < std::min(count, found_.size()); ++i) {
    keys.emplace_back(found_[i].reading.key(), starts_[found_[i].start].fixed);
  }
  const bool perLine = !found_.empty() && found_.front().reading.key().perLine();
  if (keys.size() < count) {
    for (const Key& key : pool_.best(4 * count + keys.size())) {
      if (keys.size() == count) break;
      const bool seen = std::any_of(keys.begin(), keys.end(), [&](const auto& k) { return k.first == key; });
      if (!seen && key.perLine() == perLine) keys.emplace_back(key, 0);
    }
  }
  std::vector<BreakResult> results;
  for (const auto& [key, fixed] : keys) {
    const Reading reading(cipher_, key);
    // Where a row per line was searched, a key of either kind that reads no
    // better than what the search makes of noise that way settles nothing:
    // a key with a row per line always, one code on a message too short to
    // tell the kinds apart by reading.
    const double random = key.perLine() ? kRandomBitsPerLetterPerLine
                          : perLineSearched_ && cipher_.searched < kLettersToTellTheKind
                              ? kRandomBitsPerLetterOneCodeToo
                              : kRandomBitsPerLetter;
    const Certainty certainty = pool_.certainty(key, cipher_.places(), fixed, cipher_.searched, random);
    BreakResult result;
    result.guess = cipher_.orderText(key.order, cipher_.everyDisk());
    result.order = cipher_.orderText(key.order, certainty.settled, kUnknownDisk);
    for (int k = 0; k < cipher_.places(); ++k) {
      result.disks.push_back(key.order[static_cast<std::size_t>(k)]);
      result.placesSettled.push_back((certainty.settled >> k & 1) != 0);
    }
    result.codesSettled = certainty.codesSettled;
    result.codes = key.perLine() ? codesOfEveryLine(key, result.codesSettled) : key.codes;
    result.bits = bitsOf(reading.cost());
    results.push_back(std::move(result));
  }
  std::stable_sort(results.begin(), results.end(),
                   [](const BreakResult& a, const BreakResult& b) { return a.bits > b.bits; });
  return results;
}

BreakOutcome stoppedOutcome() {
  BreakOutcome stopped;
  stopped.status = BreakStatus::stopped;
  return stopped;
}

}  // namespace

BrokenDecoder::BrokenDecoder(const BreakResult& result, const DiskSet& set)
    : placesSettled_(result.placesSettled),
      codesSettled_(result.codesSettled),
      coder_(
          set, result.disks,
          [codes = result.codes](std::size_t line) { return codes[std::min(line, codes.size() - 1)]; }, Mode::decode) {}

void BrokenDecoder::feed(std::string_view piece, std::string& out) {
  const std::size_t from = out.size();
  coder_.feed(piece, out);
  mask(out, from);
}

void BrokenDecoder::end(std::string& out) {
  const std::size_t from = out.size();
  coder_.end(out);
  mask(out, from);
}

void BrokenDecoder::mask(std::string& out, std::size_t from) {
  for (std::size_t i = from; i < out.size(); ++i) {
    if (out[i] == '\n') {
      column_ = 0;
      ++line_;
      continue;
    }
    const bool rowKnown = codesSettled_.empty() || codesSettled_[std::min(line_, codesSettled_.size() - 1)];
    if (!placesSettled_[column_++] || !rowKnown) out[i] = kUnknownLetter;
  }
}

std::string decodedMessage(std::string_view cipherText, const BreakResult& result, const DiskSet& set) {
  BrokenDecoder decoder(result, set);
  std::string out;
  decoder.feed(cipherText, out);
  decoder.end(out);
  return out;
}

BreakOutcome breakCipher(std::string_view cipherText, const BreakRequest& request, BreakTrace* trace,
                         std::stop_token stopToken) {
  if (request.results == 0) throw std::invalid_argument("at least one result must be asked for");
  if (request.words.fault != ProbableWords::Fault::none) throw std::invalid_argument("probable words with a fault");
  StopPoll stop(std::move(stopToken));
  const DiskSet& set = request.set != nullptr ? *request.set : DiskSet::m94();
  std::optional<DecodeTable> ownTable;
  if (&set != &DiskSet::m94()) ownTable.emplace(set);
  Cipher cipher;
  cipher.table = ownTable ? &*ownTable : &DecodeTable::builtIn();
  // A word's letters the set does not carry fall away, as the message's do;
  // a word left without letters tells nothing.
  Words words;
  std::vector<std::size_t> given;  // of each word kept, its index among those given
  for (std::size_t w = 0; w < request.words.letters.size(); ++w) {
    std::vector<std::uint8_t> word = request.words.letters[w];
    std::erase_if(word, [&](std::uint8_t letter) { return (cipher.table->carried() >> letter & 1) == 0; });
    if (word.empty()) continue;
    words.push_back(std::move(word));
    given.push_back(request.words.given[w]);
  }
  BreakOutcome outcome;
  cipher.letters = lettersOf(cipherText, cipher.table->carried());
  cipher.searched = std::min(cipher.letters.size(), kSearchedLines * cipher.lineLength());
  for (std::size_t w = 0; w < words.size(); ++w) {
    if (words[w].size() > cipher.letters.size()) {
      outcome.status = BreakStatus::wordLongerThanMessage;
      outcome.word = given[w];
      return outcome;
    }
  }
  if (cipher.letters.empty()) return outcome;

  const bool oneCode = request.rows != LineRows::perLine;
  const bool perLine = request.rows != LineRows::same;
  constexpr std::size_t kWordSearchLetters = 1 << 16;
  Cipher sought;
  if (!words.empty()) {
    sought.letters.assign(
        cipher.letters.begin(),
        cipher.letters.begin() + static_cast<std::ptrdiff_t>(std::min(cipher.letters.size(), kWordSearchLetters)));
  }
  const std::size_t searched = cipher.searched;
  Search search(std::move(cipher), words, trace, stop);
  Watch& watch = search.watch();
  if (!oneCode) {
    watch.plan({BreakStage::perLineSearch, BreakStage::polishing, BreakStage::settling});
  } else if (!words.empty()) {
    watch.plan({BreakStage::placingWords, BreakStage::quickSearch, BreakStage::wideSearch, BreakStage::polishing,
                BreakStage::settling});
  } else {
    watch.plan({BreakStage::quickSearch, BreakStage::wideSearch, BreakStage::polishing, BreakStage::settling});
  }

  // Step 1. The starts the words give, sought in the message's first letters.
  // Words too short to tell anything leave the words that do, or none; keys
  // that do not hold every word never count.
  std::vector<Start> fromWords;
  if (!words.empty()) {
    watch.progress(BreakStage::placingWords, 0, 1);
    WordStarts placed = startsFromWords(sought, words, trace, stop);
    if (stop.asked()) return stoppedOutcome();
    if (placed.status != BreakStatus::broken) {
      outcome.status = placed.status;
      outcome.word = given[placed.word];
      return outcome;
    }
    fromWords = std::move(placed.starts);
    if (fromWords.empty()) search.forgetWords();
    watch.progress(BreakStage::placingWords, 1, 1);
  }

  // Step 2. Quick beams from the words' starts, then from every code: a
  // wrong placement of a short word must not leave the search only keys that
  // read worse than the true one.
  bool searchPerLine = !oneCode;
  if (oneCode) {
    if (!fromWords.empty()) search.quickSearch(std::move(fromWords), BreakStage::quickSearch);
    std::vector<Start> open;
    for (std::int32_t rows = kFirstCode; rows <= search.cipher().table->lastCode(); ++rows) {
      open.push_back(Start::open(ShiftCode(rows), search.cipher().places()));
    }
    const Cost quickBest = search.quickSearch(std::move(open), BreakStage::quickSearch);
    if (stop.asked()) return stoppedOutcome();
    // Unless told, how the message reads under its best code says what it
    // may be: language, one code; far from it on a message long enough to
    // tell, a row per line; else both are searched. The quick beams tell
    // first; where they leave it open, the wide ones.
    const bool tells = searched >= kLettersToTellTheKind;
    const auto reads = [&](Cost cost) {
      const double bitsPerLetter = -bitsOf(cost) / static_cast<double>(std::max<std::size_t>(1, searched));
      return bitsPerLetter <= (tells ? kOneCodeReads : kOneCodeReadsShort);
    };
    const bool fails = tells && -bitsOf(quickBest) > kOneCodeFails * static_cast<double>(searched);
    if (perLine && fails) {
      watch.plan({BreakStage::perLineSearch, BreakStage::polishing, BreakStage::settling});
    } else {
      // Step 3.
      search.wideSearch(BreakStage::wideSearch);
      if (stop.asked()) return stoppedOutcome();
    }
    searchPerLine =
        perLine && searched >= leastLettersPerLine(search.cipher()) && !reads(std::min(quickBest, search.bestFound()));
    if (searchPerLine && !fails) watch.plan({BreakStage::perLineSearch, BreakStage::polishing, BreakStage::settling});
  }
  // Step 4.
  if (searchPerLine) search.perLineSearch();
  if (stop.asked()) return stoppedOutcome();
  // Step 5.
  search.polish(request.results);
  // Step 6.
  search.chooseKind(request.rows);
  // Step 7.
  search.challenge(request.results);
  if (stop.asked()) return stoppedOutcome();
  // Step 8.
  outcome.results = search.results(request.results);
  watch.progress(BreakStage::settling, 1, 1);
  return outcome;
}

}  // namespace zw
