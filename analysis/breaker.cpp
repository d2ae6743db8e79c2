// The break as a short pipeline of the search's parts: the starts, the beam
// searches, the final pass, the certainty, the results.
#include "analysis/breaker.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <tuple>

#include "analysis/beam_search.h"
#include "analysis/certainty.h"
#include "analysis/decode_table.h"
#include "analysis/local_search.h"
#include "analysis/placements.h"
#include "model/letters.h"

namespace zw {

namespace {

// --- The search's sizes ----------------------------------------------------------------------
// Every start is first searched with a narrow beam; the starts that read best
// then get wide ones. A wrong code or a wrong placement reads far worse than
// the true one even through a narrow beam, so the wide searches are spent
// where the key can be. A beam's cost grows with its width times the runs it
// reads, so a short message gets wider beams for the same time.

constexpr std::size_t kSearchedLines = 40;           // a longer message adds nothing the order needs
constexpr std::size_t kWordSearchLetters = 1 << 16;  // where probable words are sought
constexpr std::size_t kQuickRunWidths = 600;         // a quick beam's width times its runs
constexpr std::size_t kLeastQuickWidth = 8;
constexpr std::size_t kMostQuickWidth = 300;
constexpr std::size_t kQuickLines = 10;
constexpr std::size_t kQuickBudget = 25 * 300;  // partial orders all quick beams keep together, at most
constexpr std::size_t kWideRunWidths = 3000;    // a wide beam's width times its runs
constexpr std::size_t kLeastWideWidth = 150;
constexpr std::size_t kMostWideWidth = 1500;
constexpr std::size_t kWideSearches = 6;
constexpr std::array<int, 3> kFirstPlaces = {0, 12, 6};  // where a start without words is searched wide
constexpr std::size_t kKeptPerSearch = 4;                // complete orders a wide search hands on
constexpr std::size_t kPolishedOrders = 8;               // at least this many swap pairs in the final pass
constexpr std::size_t kCycledOrders = 2;                 // the best of them move disks through three places too
constexpr std::size_t kWanderedLetters = 20000;          // letters read in wandering, over all rounds
constexpr int kMostWanderRounds = 400;
constexpr std::size_t kChallengers = 4;  // rival disks climbed from at each place of a result

// What the caller watches: the trace, the stop token and how far the break has come.
class Watch {
public:
  Watch(BreakTrace* trace, std::stop_token stop, std::size_t letters)
      : trace_(trace), stop_(std::move(stop)), letters_(letters) {}

  BreakTrace* trace() const { return trace_; }
  const std::stop_token& stop() const { return stop_; }
  bool stopped() const { return stop_.stop_requested(); }

  // `done` of `total` of `stage`, each stage holding its share of the whole.
  void progress(BreakStage stage, std::size_t done, std::size_t total) {
    static constexpr std::array<double, kBreakStages + 1> kStageStarts = {0, 0.02, 0.3, 0.75, 0.97, 1};
    const auto s = static_cast<std::size_t>(stage);
    const double share = total == 0 ? 1 : static_cast<double>(done) / static_cast<double>(total);
    const double now = kStageStarts[s] + (kStageStarts[s + 1] - kStageStarts[s]) * std::min(share, 1.0);
    if (trace_ == nullptr || now <= done_) return;
    done_ = now;
    trace_->progress({stage, now});
  }

  // A complete key found; the trace hears when the best few change.
  void consider(const Order& order, ShiftCode code, Cost cost) {
    if (trace_ == nullptr) return;
    const std::string text = orderText(order);
    const double bits = bitsOf(cost);
    for (const BreakLeader& leader : leaders_) {
      if (leader.shiftCode == code && leader.order == text) return;
    }
    const auto at = std::find_if(leaders_.begin(), leaders_.end(), [&](const BreakLeader& l) { return l.bits < bits; });
    if (at == leaders_.end() && leaders_.size() >= kLeaders) return;
    leaders_.insert(at, {text, code, bits, readability(cost, letters_)});
    if (leaders_.size() > kLeaders) leaders_.pop_back();
    trace_->leadersChanged(leaders_);
  }

private:
  BreakTrace* trace_;
  std::stop_token stop_;
  std::size_t letters_;  // read under each key
  double done_ = 0;
  std::vector<BreakLeader> leaders_;
};

BreakOutcome stoppedOutcome() {
  BreakOutcome stopped;
  stopped.status = BreakStatus::stopped;
  return stopped;
}

// The words' letters, each word once; a fault is the caller's, who checks
// the words through probableWords before.
ProbableWords checkedWords(const std::vector<std::string>& typed) {
  ProbableWords words = probableWords(typed);
  if (words.fault == ProbableWords::Fault::wordWithoutLetters)
    throw std::invalid_argument("a probable word must hold a letter A to Z");
  if (words.fault == ProbableWords::Fault::tooMany) throw std::invalid_argument("too many different probable words");
  return words;
}

struct Found {
  Reading reading;
  std::size_t start;
};

// Whether the letters the search reads, decoded with a key, hold every word
// somewhere, running on across line ends as the text does.
bool holdsWords(const Cipher& cipher, ShiftCode code, const Order& order,
                const std::vector<std::vector<std::uint8_t>>& words) {
  if (words.empty()) return true;
  const DecodeTable& table = DecodeTable::builtIn();
  std::vector<std::uint8_t> plain(cipher.searched);
  for (std::size_t t = 0; t < plain.size(); ++t) {
    plain[t] = table.letters(order[t % kPlaces], code)[cipher.letters[t]];
  }
  return std::all_of(words.begin(), words.end(), [&](const std::vector<std::uint8_t>& word) {
    return std::search(plain.begin(), plain.end(), word.begin(), word.end()) != plain.end();
  });
}

// One break's state, its steps in the order they run.
class Search {
public:
  Search(Cipher cipher, std::vector<std::vector<std::uint8_t>> words, BreakTrace* trace, std::stop_token stop)
      : cipher_(std::move(cipher)),
        words_(std::move(words)),
        trace_(trace),
        watch_(trace, std::move(stop), cipher_.searched) {}

  Watch& watch() { return watch_; }
  const Cipher& cipher() const { return cipher_; }

  // Beam searches from `starts`: a quick one from each when there are many,
  // wide ones from those that read best. Keys that do not hold every word
  // are dropped (starts without words find them too).
  void searchFrom(std::vector<Start> starts, BreakStage stage);
  // The final pass over the keys that read best; then each of the best
  // `count` challenged place by place. The keys are distinct, best first.
  void polish(std::size_t count);
  void challenge(std::size_t count);
  std::vector<BreakResult> results(std::size_t count) const;

private:
  const ColumnLetters& columnsOf(const Start& start, std::size_t searched);
  void keep(const Order& order, std::size_t start);
  Climber climber(const Start& start);

  Cipher cipher_;
  std::vector<std::vector<std::uint8_t>> words_;
  BreakTrace* trace_;
  Watch watch_;
  std::vector<Start> starts_;  // every start searched, from any call
  std::map<std::tuple<ShiftCode, int, std::size_t>, ColumnLetters> columns_;
  KeyPool pool_;
  std::vector<Found> found_;
};

const ColumnLetters& Search::columnsOf(const Start& start, std::size_t searched) {
  const auto key = std::make_tuple(start.code, start.first, searched);
  auto it = columns_.find(key);
  if (it == columns_.end()) it = columns_.emplace(key, ColumnLetters(cipher_, start.code, start.first, searched)).first;
  return it->second;
}

void Search::keep(const Order& order, std::size_t start) {
  Reading reading(cipher_, starts_[start].code, order);
  if (starts_[start].narrowed == 0 && !holdsWords(cipher_, reading.code(), reading.order(), words_)) return;
  pool_.add(reading.code(), reading.order(), reading.cost());
  watch_.consider(reading.order(), reading.code(), reading.cost());
  found_.push_back({std::move(reading), start});
}

Climber Search::climber(const Start& start) {
  return Climber(start, watch_.stop(), [this](const Reading& r) {
    if (trace_ != nullptr) trace_->orderImproved({r.code(), kPlaces, orderText(r.order()), bitsOf(r.cost()), ""});
    watch_.consider(r.order(), r.code(), r.cost());
  });
}

void Search::searchFrom(std::vector<Start> starts, BreakStage stage) {
  const std::size_t first = starts_.size();
  starts_.insert(starts_.end(), starts.begin(), starts.end());
  const auto runsOf = [](std::size_t letters) { return std::max<std::size_t>(1, (letters + kPlaces - 1) / kPlaces); };
  std::vector<std::size_t> wide(starts.size());
  for (std::size_t s = 0; s < wide.size(); ++s) wide[s] = first + s;
  if (starts.size() > kWideSearches) {
    std::vector<std::pair<Cost, std::size_t>> quick;
    const std::size_t searched = std::min(cipher_.searched, kQuickLines * kPlaces);
    const std::size_t width = std::clamp(std::min(kQuickRunWidths / runsOf(searched), kQuickBudget / starts.size()),
                                         kLeastQuickWidth, kMostQuickWidth);
    for (std::size_t s = 0; s < starts.size(); ++s) {
      watch_.progress(stage, s, 3 * starts.size());
      const Start& start = starts_[first + s];
      BeamSearch search(cipher_, columnsOf(start, searched));
      for (const Complete& c : search.run(start, width, 1, nullptr, watch_.stop())) {
        quick.emplace_back(Reading(cipher_, start.code, c.order).cost(), first + s);
      }
      if (watch_.stopped()) return;
    }
    std::sort(quick.begin(), quick.end());
    wide.clear();
    for (std::size_t i = 0; i < std::min(kWideSearches, quick.size()); ++i) wide.push_back(quick[i].second);
  }
  const std::size_t wideWidth = std::clamp(kWideRunWidths / runsOf(cipher_.searched), kLeastWideWidth, kMostWideWidth);
  for (std::size_t w = 0; w < wide.size(); ++w) {
    const std::size_t s = wide[w];
    std::vector<Start> searches = {starts_[s]};
    if (starts_[s].narrowed == 0) {
      searches.clear();
      for (const int place : kFirstPlaces) {
        searches.push_back(starts_[s]);
        searches.back().first = place;
      }
    }
    for (std::size_t i = 0; i < searches.size(); ++i) {
      watch_.progress(stage, wide.size() * searches.size() + 2 * (w * searches.size() + i),
                      3 * wide.size() * searches.size());
      BeamSearch search(cipher_, columnsOf(searches[i], cipher_.searched));
      for (const Complete& c : search.run(searches[i], wideWidth, kKeptPerSearch, trace_, watch_.stop()))
        keep(c.order, s);
      if (watch_.stopped()) return;
    }
  }
}

void Search::polish(std::size_t count) {
  const auto byCost = [](const Found& a, const Found& b) { return a.reading.cost() < b.reading.cost(); };
  const auto distinct = [&] {
    std::stable_sort(found_.begin(), found_.end(), byCost);
    std::vector<Found> kept;
    for (Found& f : found_) {
      const bool seen = std::any_of(kept.begin(), kept.end(), [&](const Found& k) {
        return k.reading.code() == f.reading.code() && k.reading.order() == f.reading.order();
      });
      if (!seen) kept.push_back(std::move(f));
    }
    found_ = std::move(kept);
  };
  distinct();
  const std::size_t polishing = std::min(found_.size(), std::max(kPolishedOrders, count));
  found_.erase(found_.begin() + static_cast<std::ptrdiff_t>(polishing), found_.end());
  for (std::size_t i = 0; i < polishing; ++i) {
    watch_.progress(BreakStage::polishing, i, polishing + kCycledOrders + 1);
    climber(starts_[found_[i].start]).swapPairs(found_[i].reading);
    pool_.add(found_[i].reading.code(), found_[i].reading.order(), found_[i].reading.cost());
  }
  distinct();
  const int rounds = static_cast<int>(
      std::min<std::size_t>(kMostWanderRounds, kWanderedLetters / std::max<std::size_t>(1, cipher_.searched) + 1));
  for (std::size_t i = 0; i < std::min(kCycledOrders + 1, found_.size()); ++i) {
    watch_.progress(BreakStage::polishing, polishing + i, polishing + kCycledOrders + 1);
    Found& f = found_[i];
    const Climber c = climber(starts_[f.start]);
    c.polish(f.reading);
    c.wander(f.reading, i == 0 ? rounds : rounds / 4, 7 + i, [&](const Reading& r) {
      if (holdsWords(cipher_, r.code(), r.order(), words_)) pool_.add(r.code(), r.order(), r.cost());
    });
    pool_.add(f.reading.code(), f.reading.order(), f.reading.cost());
  }
  distinct();
}

// Each result is challenged place by place: the orders one exchange away,
// and the best orders that hold another disk there, each found by exchanging
// that disk in and climbing with the place kept from its old disk, weigh
// against it.
void Search::challenge(std::size_t count) {
  const std::size_t settling = std::min(count, found_.size());
  for (std::size_t i = 0; i < settling && !watch_.stopped(); ++i) {
    watch_.progress(BreakStage::settling, i, settling);
    Reading& reading = found_[i].reading;
    const Start& start = starts_[found_[i].start];
    for (int k = 0; k < kPlaces && !watch_.stopped(); ++k) {
      if ((start.fixed >> k & 1) != 0) continue;
      std::vector<std::pair<Cost, int>> rivals;
      for (int b = 0; b < kPlaces; ++b) {
        const Rotation swap{{k, b, 0}, 2};
        if (b == k || !allowedAfter(start, reading.order(), swap)) continue;
        Order order = reading.order();
        std::swap(order[static_cast<std::size_t>(k)], order[static_cast<std::size_t>(b)]);
        if (!holdsWords(cipher_, reading.code(), order, words_)) continue;
        const Cost cost = cheaper(reading.with(swap));
        pool_.add(reading.code(), order, cost);
        rivals.emplace_back(cost, b);
      }
      std::sort(rivals.begin(), rivals.end());
      Start kept = start;
      kept.allowed[static_cast<std::size_t>(k)] &= ~diskBit(reading.order()[static_cast<std::size_t>(k)]);
      const Climber challenger(kept, watch_.stop(), nullptr);
      for (std::size_t r = 0; r < std::min(kChallengers, rivals.size()); ++r) {
        Reading rival = reading;
        rival.make({{k, rivals[r].second, 0}, 2});
        challenger.swapPairs(rival);
        if (holdsWords(cipher_, rival.code(), rival.order(), words_))
          pool_.add(rival.code(), rival.order(), rival.cost());
      }
    }
  }
}

// The polished keys first, then, where more are asked for, the best of the
// others the search ended up with.
std::vector<BreakResult> Search::results(std::size_t count) const {
  std::vector<std::tuple<ShiftCode, Order, PlaceMask>> keys;
  for (std::size_t i = 0; i < std::min(count, found_.size()); ++i) {
    keys.emplace_back(found_[i].reading.code(), found_[i].reading.order(), starts_[found_[i].start].fixed);
  }
  if (keys.size() < count) {
    for (const auto& [code, order] : pool_.best(count + keys.size())) {
      if (keys.size() == count) break;
      const bool seen = std::any_of(keys.begin(), keys.end(), [&, &c = code, &o = order](const auto& k) {
        return std::get<0>(k) == c && std::get<1>(k) == o;
      });
      if (!seen) keys.emplace_back(code, order, 0);
    }
  }
  std::vector<BreakResult> results;
  for (const auto& [code, order, fixed] : keys) {
    const Reading reading(cipher_, code, order);
    const Certainty certainty = pool_.certainty(code, order, fixed, cipher_.searched);
    BreakResult result;
    result.guess = orderText(order);
    result.order = orderText(order, certainty.settled, kUnknownDisk);
    result.shiftCode = code;
    result.codeSettled = certainty.codeSettled;
    result.bits = bitsOf(reading.cost());
    results.push_back(std::move(result));
  }
  std::stable_sort(results.begin(), results.end(),
                   [](const BreakResult& a, const BreakResult& b) { return a.bits > b.bits; });
  return results;
}

}  // namespace

std::string orderText(const Order& order, PlaceMask decided, char unknown) {
  std::string text(kPlaces, unknown);
  for (int k = 0; k < kPlaces; ++k) {
    if ((decided >> k & 1) != 0) text[static_cast<std::size_t>(k)] = static_cast<char>('B' + order[k]);
  }
  return text;
}

std::vector<std::uint8_t> lettersOf(std::string_view text) {
  LetterReader reader;
  const std::span<const std::uint8_t> letters = reader.read(text);
  return {letters.begin(), letters.end()};
}

BrokenDecoder::BrokenDecoder(const BreakResult& result)
    : order_(result.order), coder_(result.guess, result.shiftCode, Mode::decode) {}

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
      continue;
    }
    if (order_[column_++] == kUnknownDisk) out[i] = kUnknownLetter;
  }
}

std::string decodedMessage(std::string_view cipherText, const BreakResult& result) {
  BrokenDecoder decoder(result);
  std::string out;
  decoder.feed(cipherText, out);
  decoder.end(out);
  return out;
}

BreakOutcome breakCipher(std::string_view cipherText, const std::vector<std::string>& words, std::size_t resultCount,
                         BreakTrace* trace, std::stop_token stop) {
  if (resultCount == 0) throw std::invalid_argument("at least one result must be asked for");
  const ProbableWords probable = checkedWords(words);
  const std::vector<std::vector<std::uint8_t>>& wordsAsLetters = probable.letters;
  BreakOutcome outcome;
  Cipher cipher;
  cipher.letters = lettersOf(cipherText);
  cipher.searched = std::min(cipher.letters.size(), kSearchedLines * kPlaces);
  for (std::size_t w = 0; w < wordsAsLetters.size(); ++w) {
    if (wordsAsLetters[w].size() > cipher.letters.size()) {
      outcome.status = BreakStatus::wordLongerThanMessage;
      outcome.word = probable.given[w];
      return outcome;
    }
  }
  if (cipher.letters.empty()) return outcome;

  // The starts the words give, sought in the message's first letters.
  std::vector<Start> fromWords;
  if (!words.empty()) {
    Cipher sought;
    sought.letters.assign(
        cipher.letters.begin(),
        cipher.letters.begin() + static_cast<std::ptrdiff_t>(std::min(cipher.letters.size(), kWordSearchLetters)));
    WordStarts placed = startsFromWords(sought, wordsAsLetters, trace, stop);
    if (stop.stop_requested()) return stoppedOutcome();
    if (placed.status != BreakStatus::broken) {
      outcome.status = placed.status;
      outcome.word = probable.given[placed.word];
      return outcome;
    }
    fromWords = std::move(placed.starts);
  }

  // Words too short to tell anything leave the words that do, or none; keys
  // that do not hold every word never count.
  Search search(std::move(cipher), fromWords.empty() ? std::vector<std::vector<std::uint8_t>>{} : wordsAsLetters, trace,
                std::move(stop));
  search.watch().progress(BreakStage::placingWords, 1, 1);
  if (!fromWords.empty()) search.searchFrom(std::move(fromWords), BreakStage::quickSearch);
  // Without words, and beside them, every code: a wrong placement of a short
  // word must not leave the search only keys that read worse than the true one.
  std::vector<Start> open;
  for (std::int32_t rows = kFirstCode; rows <= kLastCode; ++rows) open.push_back(Start::open(ShiftCode(rows)));
  search.searchFrom(std::move(open), BreakStage::wideSearch);
  search.polish(resultCount);
  search.challenge(resultCount);
  if (search.watch().stopped()) return stoppedOutcome();
  outcome.results = search.results(resultCount);
  search.watch().progress(BreakStage::settling, 1, 1);
  return outcome;
}

}  // namespace zw
