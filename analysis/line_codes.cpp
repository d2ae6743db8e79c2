#include "analysis/line_codes.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <stdexcept>

#include "analysis/decode_table.h"

namespace zw {

namespace {

// The state among `states` with the least total, and its language.
std::pair<std::size_t, int> bestOf(std::span<const auto> states) {
  std::pair<std::size_t, int> best{0, 0};
  for (std::size_t s = 0; s < states.size(); ++s) {
    for (int language = 0; language < kLanguageCount; ++language) {
      if (states[s].total[static_cast<std::size_t>(language)] <
          states[best.first].total[static_cast<std::size_t>(best.second)]) {
        best = {s, language};
      }
    }
  }
  return best;
}

}  // namespace

LineCodeReader::LineCodeReader(std::string_view order) : LineCodeReader(DiskSet::m94(), m94Disks(order)) {}

LineCodeReader::LineCodeReader(const DiskSet& set, const DiskOrder& order)
    : table_(DecodeTable::of(set)),
      disks_(columnDisks(set, order)),
      sieve_(set, std::span(disks_).first(order.size())),
      plain_(table_->codes() * order.size() * kLetters) {
  for (std::size_t c = 0; c < table_->codes(); ++c) {
    for (std::size_t k = 0; k < order.size(); ++k) {
      const auto& letters = table_->letters(disks_[k], ShiftCode(static_cast<std::int32_t>(c) + kFirstCode));
      for (std::size_t cipher = 0; cipher < kLetters; ++cipher)
        plain_[(c * order.size() + k) * kLetters + cipher] = static_cast<char>('A' + letters[cipher]);
    }
  }
}

void LineCodeReader::stopKeepingCosts() { keepCosts_ = false; }

void LineCodeReader::addLetters(std::span<const std::uint8_t> letters, std::string& out) {
  const auto length = static_cast<std::size_t>(table_->disks());
  while (!letters.empty()) {
    // Whole lines are read where they stand; only a line split between pieces is gathered.
    if (line_.empty() && letters.size() >= length) {
      readLine(letters.first(length), out);
      letters = letters.subspan(length);
      continue;
    }
    const std::size_t taken = std::min(letters.size(), length - line_.size());
    line_.insert(line_.end(), letters.begin(), letters.begin() + static_cast<std::ptrdiff_t>(taken));
    letters = letters.subspan(taken);
    if (line_.size() == length) {
      readLine(line_, out);
      line_.clear();
    }
  }
}

void LineCodeReader::end(std::string& out) {
  if (!line_.empty()) readLine(line_, out);
  line_.clear();
  if (!open_.empty()) {
    takeBestReading();
    writeSettled(out);
  }
  reader_.reset();
}

TextCost LineCodeReader::cost() const {
  TextCost cost;
  const std::vector<State>& states = open_.empty() ? written_ : open_.back().states;
  if (states.empty()) return cost;
  for (std::size_t language = 0; language < kLanguageCount; ++language) {
    cost.byLanguage[language] = std::numeric_limits<std::int64_t>::max();
    for (const State& state : states)
      cost.byLanguage[language] = std::min(cost.byLanguage[language], state.total[language]);
  }
  return cost;
}

// Every row of the line is read after the best reading of the text before it,
// and a row is dropped once it trails the best by kRowMargin. The rows left
// are then read after each reading of the line before that is still open:
// only their first letters read differently, since the model looks back no
// further than kContextLetters.
void LineCodeReader::readLine(std::span<const std::uint8_t> letters, std::string& out) {
  const LanguageModel& model = LanguageModel::builtIn();
  const DecodeTable& table = *table_;
  std::uint32_t alive = (std::uint32_t{1} << table.codes()) - 1;
  if (!keepCosts_) {
    // The plain letters the line is read after, last one last.
    std::array<int, 2> lettersBefore{kNoLetterBefore, kNoLetterBefore};
    if (open_.empty() && tailLength_ >= 1) lettersBefore[1] = tail_[tailLength_ - 1];
    if (open_.empty() && tailLength_ >= 2) lettersBefore[0] = tail_[tailLength_ - 2];
    // Not std::has_single_bit, which is a library call without a popcount instruction.
    const auto one = [](std::uint32_t rows) { return rows != 0 && (rows & (rows - 1)) == 0; };
    RowSieve::Sifted sifted = sieve_.sift(letters, lettersBefore[1]);
    if (!one(sifted.near)) sifted = sieve_.siftTriples(letters, sifted.near, lettersBefore);
    alive = sifted.near;
    if (open_.empty() && one(alive))
      return writeAlone(letters, ShiftCode(std::countr_zero(alive) + kFirstCode), sifted.bestCosts, out);
    if (open_.empty() && writtenAlone_) {
      written_.front().end = historyAfterWritten();
      writtenAlone_ = false;
    }
  }
  const std::vector<State>& before = open_.empty() ? written_ : open_.back().states;
  const History start = before.empty() ? History{} : before[bestOf(std::span(before)).first].end;
  const std::size_t leading = std::min<std::size_t>(letters.size(), LanguageModel::kContextLetters);

  std::array<History, kCodes> histories{};
  std::array<std::array<std::int64_t, kLanguageCount>, kCodes> costs{};
  std::array<std::array<std::int64_t, kLanguageCount>, kCodes> leadingCosts{};
  histories.fill(start);
  // What the text before reads at best in each language: a row is weighed by
  // the whole it would make, so that the language the text is not in keeps
  // no row alive.
  std::array<std::int64_t, kLanguageCount> textBefore{};
  if (!before.empty()) {
    textBefore.fill(std::numeric_limits<std::int64_t>::max());
    for (const State& state : before) {
      for (std::size_t language = 0; language < kLanguageCount; ++language)
        textBefore[language] = std::min(textBefore[language], state.total[language]);
    }
  }
  for (std::size_t k = 0; k < letters.size(); ++k) {
    std::array<std::int64_t, kLanguageCount> best;
    best.fill(std::numeric_limits<std::int64_t>::max());
    for (std::uint32_t rest = alive; rest != 0; rest &= rest - 1) {
      const auto c = static_cast<std::size_t>(std::countr_zero(rest));
      const int plain = table.letters(disks_[k], ShiftCode(static_cast<std::int32_t>(c) + kFirstCode))[letters[k]];
      const LetterCosts letter = model.read(histories[c], plain);
      for (std::size_t language = 0; language < kLanguageCount; ++language) {
        costs[c][language] += letter[language];
        best[language] = std::min(best[language], costs[c][language]);
      }
    }
    std::int64_t leader = std::numeric_limits<std::int64_t>::max();
    for (std::size_t language = 0; language < kLanguageCount; ++language)
      leader = std::min(leader, textBefore[language] + best[language]);
    for (std::uint32_t rest = alive; rest != 0; rest &= rest - 1) {
      const auto c = static_cast<std::size_t>(std::countr_zero(rest));
      bool near = false;
      for (std::size_t language = 0; language < kLanguageCount; ++language) {
        near = near || textBefore[language] + costs[c][language] <= leader + kRowMargin;
      }
      if (!near) alive &= ~(std::uint32_t{1} << c);
    }
    if (k + 1 == leading) leadingCosts = costs;
  }

  Line line;
  line.letters.assign(letters.begin(), letters.end());
  for (std::uint32_t rest = alive; rest != 0; rest &= rest - 1) {
    const auto c = static_cast<std::size_t>(std::countr_zero(rest));
    State state;
    state.code = ShiftCode(static_cast<std::int32_t>(c) + kFirstCode);
    state.end = histories[c];
    state.total = costs[c];
    for (std::size_t b = 0; b < before.size(); ++b) {
      std::array<std::int64_t, kLanguageCount> cost = costs[c];
      if (before[b].end != start) {
        // The leading letters afresh after this reading's history; the rest as read.
        History history = before[b].end;
        for (std::size_t language = 0; language < kLanguageCount; ++language)
          cost[language] -= leadingCosts[c][language];
        for (std::size_t k = 0; k < leading; ++k) {
          const int plain = table.letters(disks_[k], state.code)[line.letters[k]];
          const LetterCosts letter = model.read(history, plain);
          for (std::size_t language = 0; language < kLanguageCount; ++language) cost[language] += letter[language];
        }
      }
      for (std::size_t language = 0; language < kLanguageCount; ++language) {
        const std::int64_t total = before[b].total[language] + cost[language];
        if (b == 0 || total < state.total[language]) {
          state.total[language] = total;
          state.from[language] = static_cast<std::uint16_t>(b);
        }
      }
    }
    line.states.push_back(state);
  }
  open_.push_back(std::move(line));
  prune();
  if (open_.size() > kMostOpenLines) takeBestReading();
  writeSettled(out);
}

// Drops the states of the open lines that no reading of the newest line
// goes through, in a language still followed: one that reads the text more
// than kRowMargin worse than the other is not, or the two languages' readings
// could keep a line open for good where they differ. Walks back only as far
// as what is reached changes; farther back the last prune's holds.
void LineCodeReader::prune() {
  Line& newest = open_.back();
  std::array<std::int64_t, kLanguageCount> best;
  best.fill(std::numeric_limits<std::int64_t>::max());
  for (const State& state : newest.states) {
    for (std::size_t language = 0; language < kLanguageCount; ++language)
      best[language] = std::min(best[language], state.total[language]);
  }
  const std::int64_t leader = *std::min_element(best.begin(), best.end());
  const std::uint32_t every = (std::uint32_t{1} << newest.states.size()) - 1;
  for (std::size_t language = 0; language < kLanguageCount; ++language)
    newest.reached[language] = best[language] <= leader + kRowMargin ? every : 0;

  for (std::size_t i = open_.size() - 1; i > 0; --i) {
    Line& line = open_[i];
    Line& older = open_[i - 1];
    std::array<std::uint32_t, kLanguageCount> reachedBefore{};
    for (std::size_t language = 0; language < kLanguageCount; ++language) {
      for (std::uint32_t rest = line.reached[language]; rest != 0; rest &= rest - 1) {
        reachedBefore[language] |= std::uint32_t{1}
                                   << line.states[static_cast<std::size_t>(std::countr_zero(rest))].from[language];
      }
    }
    if (reachedBefore == older.reached) break;
    std::uint32_t anyLanguage = 0;
    for (const std::uint32_t r : reachedBefore) anyLanguage |= r;
    // Keep the reached states of the older line, and point the newer line's at their new places.
    std::array<std::uint16_t, kCodes> kept{};
    std::size_t count = 0;
    for (std::size_t s = 0; s < older.states.size(); ++s) {
      if ((anyLanguage >> s & 1) == 0) continue;
      kept[s] = static_cast<std::uint16_t>(count);
      older.states[count++] = older.states[s];
    }
    older.states.resize(count);
    for (State& state : line.states) {
      for (std::size_t language = 0; language < kLanguageCount; ++language)
        state.from[language] = kept[state.from[language]];
    }
    for (std::size_t language = 0; language < kLanguageCount; ++language) {
      std::uint32_t compact = 0;
      for (std::uint32_t rest = anyLanguage, bit = 1; rest != 0; rest &= rest - 1, bit <<= 1) {
        if (reachedBefore[language] >> std::countr_zero(rest) & 1) compact |= bit;
      }
      older.reached[language] = compact;
    }
  }
}

// The best reading of the newest line, and the lines before it on its way,
// taken for settled: every open line keeps only its state on that way.
void LineCodeReader::takeBestReading() {
  const auto [best, language] = bestOf(std::span<const State>(open_.back().states));
  std::size_t s = best;
  for (std::size_t i = open_.size(); i-- > 0;) {
    State state = open_[i].states[s];
    s = state.from[static_cast<std::size_t>(language)];
    state.from.fill(0);
    open_[i].states.assign(1, state);
    open_[i].reached.fill(1);
  }
}

// A line the sieve left one row of, with none before it open. Its pairs'
// costs stand in for the model's, so that the text keeps reading as the
// language it is in when the model reads a later line; the history after it
// is made from its last letters only then.
void LineCodeReader::writeAlone(std::span<const std::uint8_t> letters, ShiftCode code,
                                const std::array<std::int64_t, kLanguageCount>& costs, std::string& out) {
  if (written_.empty()) written_.emplace_back();
  State& state = written_.front();  // the one before it: what it read carries on
  state.code = code;
  for (std::size_t language = 0; language < kLanguageCount; ++language) state.total[language] += costs[language];
  writtenAlone_ = true;
  writeLine(letters, code, out);
}

void LineCodeReader::writeLine(std::span<const std::uint8_t> letters, ShiftCode code, std::string& out) {
  // Made here and appended whole: resizing the output would fill it with
  // zeros only for them to be overwritten.
  std::array<char, kMostSetDisks + 1> line;
  char* plain = line.data();
  const char* row = plain_.data() + static_cast<std::size_t>(code.rows() - kFirstCode) *
                                        static_cast<std::size_t>(table_->disks()) * kLetters;
  for (std::size_t k = 0; k < letters.size(); ++k, row += kLetters) plain[k] = row[letters[k]];
  plain[letters.size()] = '\n';
  tailLength_ = std::min(letters.size(), tail_.size());
  for (std::size_t i = 0; i < tailLength_; ++i) {
    tail_[i] = static_cast<std::uint8_t>(plain[letters.size() - tailLength_ + i] - 'A');
  }
  out.append(plain, letters.size() + 1);
  codes_.push_back(code);
}

// Lines are at least kFewestSetDisks letters long, as many as a history holds.
History LineCodeReader::historyAfterWritten() const {
  static_assert(kFewestSetDisks >= LanguageModel::kContextLetters);
  const LanguageModel& model = LanguageModel::builtIn();
  History history;
  for (std::size_t i = 0; i < tailLength_; ++i) history = model.next(history, tail_[i]);
  return history;
}

// A line is settled when every reading still open goes through one row of it.
void LineCodeReader::writeSettled(std::string& out) {
  while (!open_.empty() && open_.front().states.size() == 1) {
    const Line& line = open_.front();
    State state = line.states.front();
    writeLine(line.letters, state.code, out);
    writtenAlone_ = false;
    state.from.fill(0);
    written_.assign(1, state);
    open_.pop_front();
    if (!open_.empty()) {
      for (State& next : open_.front().states) next.from.fill(0);
    }
  }
}

}  // namespace zw
