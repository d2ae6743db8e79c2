// The readability model: how likely a run of letters is as German or as English
// prose, cleaned as a message is (capitals, only A..Z, umlauts and ß gone). A
// letter's cost is looked up from the letters before it, so a text is read a
// letter at a time, and a search that extends many partial texts pays one
// lookup per new letter. A history is a context of up to kContextLetters
// letters that the model keeps (a pruned 6-gram model: shorter where the prose
// it was counted from had too little to say). `LanguageModel::next` and
// `LanguageModel::costs` are the only way to the table. The table is generated
// by tools/make_ngram_tables.py and compiled in; ranking rows and choosing a
// shift code are left to rows.h and shift_code.h.
#pragma once

#include <array>
#include <bit>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

namespace zw {

enum class Language : std::uint8_t { german, english };
inline constexpr int kLanguageCount = 2;

// Everything in analysis/ is measured in costs: -log2 of a probability, in
// eighths of a bit, so lower reads better; 0 for a letter the model was sure
// of. A letter costs at most kWorstLetterCost.
using Cost = std::int32_t;
inline constexpr int kCostUnitsPerBit = 8;
inline constexpr Cost kWorstLetterCost = 255;

// How readable a text is, for a bar: 0 where its letters read no better than
// random ones (7 bits a letter under the model), 1 where they read as prose
// at its likeliest (2.5 bits), linear in the bits per letter between.
double readability(std::int64_t cost, std::size_t letters);

// A cost as people read it: log2 of the probability, in bits (zero or less).
constexpr double bitsOf(std::int64_t cost) { return -static_cast<double>(cost) / kCostUnitsPerBit; }

// The letters the next letter is read after: none at the start of a text or
// line, then as many of the last few as the model knows a context for. A plain
// 32-bit value, cheap to copy and keep for every line of every partial text;
// only the model knows what it holds. Ordered, so histories can be sorted and
// looked up.
class History {
public:
  constexpr History() = default;  // the start of a text
  friend constexpr auto operator<=>(History, History) = default;

private:
  friend class LanguageModel;
  explicit constexpr History(std::uint32_t row) : row_(row) {}
  std::uint32_t row_ = 0;  // the table's row of this context; row 0 is the start
};

// One letter's cost in each language, indexed by Language.
using LetterCosts = std::array<Cost, kLanguageCount>;

// A text's cost in each language; it reads as the language that fits it better.
struct TextCost {
  std::array<std::int64_t, kLanguageCount> byLanguage{};

  void add(const LetterCosts& costs) {
    byLanguage[0] += costs[0];
    byLanguage[1] += costs[1];
  }
  TextCost& operator+=(const TextCost& other) {
    byLanguage[0] += other.byLanguage[0];
    byLanguage[1] += other.byLanguage[1];
    return *this;
  }
  std::int64_t best() const { return byLanguage[0] < byLanguage[1] ? byLanguage[0] : byLanguage[1]; }
  Language language() const { return byLanguage[0] <= byLanguage[1] ? Language::german : Language::english; }
};

class LanguageModel {
public:
  // The table compiled into the program.
  static const LanguageModel& builtIn();

  // A history holds at most this many letters: from any two histories, the
  // same kContextLetters letters lead to the same history. So a text's
  // history can be made afresh from its last kContextLetters letters.
  static constexpr int kContextLetters = 5;

  // The history after `letter` (0..25) followed `history`.
  History next(History history, int letter) const {
    std::uint32_t row;
    std::memcpy(&row, rowOf(history) + kNextOffset + 4 * static_cast<std::size_t>(letter), sizeof row);
    return History(row);
  }

  // What `letter` (0..25) costs after `history`, in both languages: one
  // memory access, in the same row as `next` reads.
  LetterCosts costs(History history, int letter) const {
    const std::uint8_t* pair = rowOf(history) + 2 * static_cast<std::size_t>(letter);
    return {pair[0], pair[1]};
  }

  // Letters (0..25) read one after the other from `start`; `start` becomes
  // the history after the last of them, so a text may come in pieces.
  TextCost costLetters(std::span<const std::uint8_t> letters, History& start) const;
  TextCost costLetters(std::span<const std::uint8_t> letters) const {
    History history;
    return costLetters(letters, history);
  }

  // A text as a message is taken: upper-cased as the window does it, and only
  // A..Z kept (model/letters.h).
  TextCost costText(std::string_view text) const;

  // The table's layout, as tools/make_ngram_tables.py writes it: a header of
  // four little-endian uint32 (kTableMagic, the row count, kContextLetters,
  // kTableRowBytes), then one row for each history. A row holds each letter's
  // costs (German, English; a byte each), then each letter's next row (uint32).
  static constexpr std::uint32_t kTableMagic = 0x4D4C575A;
  static constexpr std::size_t kTableHeaderBytes = 4 * sizeof(std::uint32_t);
  static constexpr std::size_t kTableRowBytes = 26 * kLanguageCount + 26 * sizeof(std::uint32_t);

private:
  static constexpr std::size_t kNextOffset = 26 * kLanguageCount;
  static_assert(std::endian::native == std::endian::little, "the table's rows are read as they are stored");

  // `table` as the generator wrote it; a table of another layout is a fault
  // of the build, and stops the program.
  explicit LanguageModel(std::span<const std::uint8_t> table);

  const std::uint8_t* rowOf(History history) const { return rows_ + std::size_t{history.row_} * kTableRowBytes; }

  const std::uint8_t* rows_;
};

}  // namespace zw
