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
constexpr std::size_t kQuickBudget = 25 * 40;  // partial orders all quick beams keep together, at most
constexpr std::size_t kWideRunWidths = 3000;   // a wide beam's width times its runs
constexpr std::size_t kLeastWideWidth = 150;
constexpr std::size_t kMostWideWidth = 1500;
constexpr std::size_t kWideSearches = 6;
constexpr std::array<int, 3> kFirstPlaces = {0, 12, 6};  // where a start without words is searched wide
constexpr std::size_t kKeptPerSearch = 4;                // complete orders a wide search hands on
constexpr std::size_t kPolishedOrders = 8;               // at least this many swap pairs in the final pass
constexpr std::size_t kCycledOrders = 2;                 // the best of them move disks through three places too
constexpr std::size_t kWanderedLetters = 20000;          // letters read in wandering, over all rounds
constexpr int kMostWanderRounds = 400;

// What the caller watches: the trace, the stop token and how far the break has come.
class Watch {
public:
  Watch(BreakTrace* trace, std::stop_token stop) : trace_(trace), stop_(std::move(stop)) {}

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
  void consider(const Order& order, std::int32_t code, Cost cost) {
    if (trace_ == nullptr) return;
    const std::string text = orderText(order);
    const double bits = bitsOf(cost);
    for (const BreakLeader& leader : leaders_) {
      if (leader.shiftCode == code && leader.order == text) return;
    }
    const auto at = std::find_if(leaders_.begin(), leaders_.end(), [&](const BreakLeader& l) { return l.bits < bits; });
    if (at == leaders_.end() && leaders_.size() >= kLeaders) return;
    leaders_.insert(at, {text, code, bits});
    if (leaders_.size() > kLeaders) leaders_.pop_back();
    trace_->leadersChanged(leaders_);
  }

private:
  BreakTrace* trace_;
  std::stop_token stop_;
  double done_ = 0;
  std::vector<BreakLeader> leaders_;
};

BreakOutcome stoppedOutcome() {
  BreakOutcome stopped;
  stopped.status = BreakStatus::stopped;
  return stopped;
}

// The words' letters, each word once.
std::vector<std::vector<std::uint8_t>> wordLetters(const std::vector<std::string>& words) {
  std::vector<std::vector<std::uint8_t>> letters;
  for (const std::string& word : words) {
    letters.push_back(lettersOf(word));
    if (letters.back().empty()) throw std::invalid_argument("a probable word must hold a letter A to Z");
  }
  std::vector<std::vector<std::uint8_t>> distinct = letters;
  std::sort(distinct.begin(), distinct.end());
  if (std::unique(distinct.begin(), distinct.end()) - distinct.begin() > static_cast<std::ptrdiff_t>(kMostWords)) {
    throw std::invalid_argument("at most 64 different probable words");
  }
  return letters;
}

struct Found {
  Reading reading;
  std::size_t start;
};

}  // namespace

std::string orderText(const Order& order, PlaceMask decided, char unknown) {
  std::string text(kPlaces, unknown);
  for (int k = 0; k < kPlaces; ++k) {
    if ((decided >> k & 1) != 0) text[static_cast<std::size_t>(k)] = static_cast<char>('B' + order[k]);
  }
  return text;
}

std::vector<std::uint8_t> lettersOf(std::string_view text) {
  std::vector<std::uint8_t> letters(text.size());
  std::uint8_t leadByte = 0;
  letters.resize(gatherLetters(text, letters.data(), leadByte));
  return letters;
}

BrokenDecoder::BrokenDecoder(const BreakResult& result)
    : order_(result.order), coder_(result.guess, -result.shiftCode, Mode::decode) {}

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
  const std::vector<std::vector<std::uint8_t>> wordsAsLetters = wordLetters(words);
  Watch watch(trace, std::move(stop));
  watch.progress(BreakStage::placingWords, 0, 1);
  BreakOutcome outcome;
  Cipher cipher;
  cipher.letters = lettersOf(cipherText);
  cipher.searched = std::min(cipher.letters.size(), kSearchedLines * kPlaces);

  // The starts: every way the words stand together, or every code.
  std::vector<Start> starts;
  for (std::size_t w = 0; w < wordsAsLetters.size(); ++w) {
    if (wordsAsLetters[w].size() > cipher.letters.size()) {
      outcome.status = BreakStatus::wordLongerThanMessage;
      outcome.word = w;
      return outcome;
    }
  }
  if (!words.empty()) {
    Cipher sought;
    sought.letters.assign(
        cipher.letters.begin(),
        cipher.letters.begin() + static_cast<std::ptrdiff_t>(std::min(cipher.letters.size(), kWordSearchLetters)));
    WordStarts fromWords = startsFromWords(sought, wordsAsLetters, trace, watch.stop());
    if (watch.stopped()) return stoppedOutcome();
    if (fromWords.status != BreakStatus::broken) {
      outcome.status = fromWords.status;
      outcome.word = fromWords.word;
      return outcome;
    }
    starts = std::move(fromWords.starts);
  }
  if (cipher.letters.empty()) return outcome;
  if (starts.empty()) {
    for (std::int32_t code = kFirstRow; code <= kLastRow; ++code) starts.push_back(Start::open(code));
  }

  std::map<std::tuple<std::int32_t, int, std::size_t>, ColumnLetters> columns;
  const auto columnsOf = [&](const Start& start, std::size_t searched) -> const ColumnLetters& {
    const auto key = std::make_tuple(start.code, start.first, searched);
    auto it = columns.find(key);
    if (it == columns.end()) it = columns.emplace(key, ColumnLetters(cipher, start.code, start.first, searched)).first;
    return it->second;
  };
  const auto runsOf = [](std::size_t letters) { return std::max<std::size_t>(1, (letters + kPlaces - 1) / kPlaces); };

  KeyPool pool;
  std::vector<Found> found;
  const auto keep = [&](const Order& order, std::size_t s) {
    Reading reading(cipher, starts[s].code, order);
    pool.add(reading.code(), reading.order(), reading.cost());
    watch.consider(reading.order(), reading.code(), reading.cost());
    found.push_back({std::move(reading), s});
  };

  // A quick search from every start, then wide ones from those that read best
  // as a whole message (starts that begin at different places cut the message
  // into different runs, so the searches' own costs do not compare).
  std::vector<std::size_t> wide(starts.size());
  for (std::size_t s = 0; s < wide.size(); ++s) wide[s] = s;
  if (starts.size() > kWideSearches) {
    std::vector<std::pair<Cost, std::size_t>> quick;
    const std::size_t searched = std::min(cipher.searched, kQuickLines * kPlaces);
    const std::size_t width =
        std::clamp(std::min(kQuickRunWidths / runsOf(searched), kQuickBudget * 25 / starts.size() / 25),
                   kLeastQuickWidth, kMostQuickWidth);
    for (std::size_t s = 0; s < starts.size(); ++s) {
      watch.progress(BreakStage::quickSearch, s, starts.size());
      BeamSearch search(cipher, columnsOf(starts[s], searched));
      for (const Complete& c : search.run(starts[s], width, 1, nullptr, watch.stop())) {
        keep(c.order, s);
        quick.emplace_back(found.back().reading.cost(), s);
      }
      if (watch.stopped()) return stoppedOutcome();
    }
    std::sort(quick.begin(), quick.end());
    wide.clear();
    for (std::size_t i = 0; i < std::min(kWideSearches, quick.size()); ++i) wide.push_back(quick[i].second);
  }
  const std::size_t wideWidth = std::clamp(kWideRunWidths / runsOf(cipher.searched), kLeastWideWidth, kMostWideWidth);
  for (std::size_t w = 0; w < wide.size(); ++w) {
    const std::size_t s = wide[w];
    std::vector<Start> searches = {starts[s]};
    if (starts[s].narrowed == 0) {
      searches.clear();
      for (const int first : kFirstPlaces) {
        searches.push_back(starts[s]);
        searches.back().first = first;
      }
    }
    for (std::size_t i = 0; i < searches.size(); ++i) {
      watch.progress(BreakStage::wideSearch, w * searches.size() + i, wide.size() * searches.size());
      BeamSearch search(cipher, columnsOf(searches[i], cipher.searched));
      for (const Complete& c : search.run(searches[i], wideWidth, kKeptPerSearch, trace, watch.stop()))
        keep(c.order, s);
      if (watch.stopped()) return stoppedOutcome();
    }
  }

  // The final pass, on the complete orders that read best as a whole message:
  // pair swaps for each, moves through three places for the best few, and
  // wandering from the best.
  const auto byCost = [](const Found& a, const Found& b) { return a.reading.cost() < b.reading.cost(); };
  std::stable_sort(found.begin(), found.end(), byCost);
  std::vector<Found> polished;
  const auto seen = [&](const Reading& reading) {
    return std::any_of(polished.begin(), polished.end(), [&](const Found& p) {
      return p.reading.code() == reading.code() && p.reading.order() == reading.order();
    });
  };
  const std::size_t polishing = std::max(kPolishedOrders, resultCount);
  for (Found& f : found) {
    if (polished.size() >= polishing) break;
    watch.progress(BreakStage::polishing, polished.size(), polishing + kCycledOrders + 1);
    const Climber climber(starts[f.start], watch.stop(), [&](const Reading& r) {
      if (trace != nullptr) trace->orderImproved({r.code(), kPlaces, orderText(r.order()), bitsOf(r.cost()), ""});
      watch.consider(r.order(), r.code(), r.cost());
    });
    climber.swapPairs(f.reading);
    pool.add(f.reading.code(), f.reading.order(), f.reading.cost());
    if (!seen(f.reading)) polished.push_back(std::move(f));
  }
  std::stable_sort(polished.begin(), polished.end(), byCost);
  for (std::size_t i = 0; i < std::min(kCycledOrders + 1, polished.size()); ++i) {
    watch.progress(BreakStage::polishing, polishing + i, polishing + kCycledOrders + 1);
    Found& f = polished[i];
    const Climber climber(starts[f.start], watch.stop(), [&](const Reading& r) {
      if (trace != nullptr) trace->orderImproved({r.code(), kPlaces, orderText(r.order()), bitsOf(r.cost()), ""});
      watch.consider(r.order(), r.code(), r.cost());
    });
    climber.polish(f.reading);
    const int rounds =
        static_cast<int>(std::min<std::size_t>(kMostWanderRounds, kWanderedLetters / cipher.searched + 1));
    climber.wander(f.reading, i == 0 ? rounds : rounds / 4, 7 + i,
                   [&](const Reading& r) { pool.add(r.code(), r.order(), r.cost()); });
    pool.add(f.reading.code(), f.reading.order(), f.reading.cost());
  }
  if (watch.stopped()) return stoppedOutcome();
  std::stable_sort(polished.begin(), polished.end(), byCost);

  // Every order one exchange away from each result weighs against it.
  for (std::size_t i = 0; i < std::min(resultCount, polished.size()); ++i) {
    watch.progress(BreakStage::settling, i, std::min(resultCount, polished.size()));
    Reading& reading = polished[i].reading;
    for (int a = 0; a < kPlaces; ++a) {
      for (int b = a + 1; b < kPlaces; ++b) {
        const Rotation swap{{a, b, 0}, 2};
        if (!allowedAfter(starts[polished[i].start], reading.order(), swap)) continue;
        Order order = reading.order();
        std::swap(order[static_cast<std::size_t>(a)], order[static_cast<std::size_t>(b)]);
        pool.add(reading.code(), order, cheaper(reading.with(swap)));
      }
    }
    if (watch.stopped()) return stoppedOutcome();
  }
  for (std::size_t i = 0; i < std::min(resultCount, polished.size()); ++i) {
    const Found& f = polished[i];
    const Certainty certainty =
        pool.certainty(f.reading.code(), f.reading.order(), starts[f.start].fixed, cipher.searched);
    BreakResult result;
    result.guess = orderText(f.reading.order());
    result.order = orderText(f.reading.order(), certainty.settled, kUnknownDisk);
    result.shiftCode = f.reading.code();
    result.codeSettled = certainty.codeSettled;
    result.bits = bitsOf(f.reading.cost());
    outcome.results.push_back(std::move(result));
  }
  watch.progress(BreakStage::settling, 1, 1);
  return outcome;
}

}  // namespace zw
