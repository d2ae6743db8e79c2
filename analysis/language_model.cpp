#include "analysis/language_model.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "analysis/ngram_model_bytes.h"

namespace zw {

namespace detail {
// Generated from analysis/tables/ngram_model.bin by cmake/embed_bytes.cmake,
// with its size in ngram_model_bytes.h.
extern const std::uint8_t kNgramModel[kNgramModelBytes];
}  // namespace detail

// The install's budget for the table, and whole rows after the header.
static_assert(detail::kNgramModelBytes <= 16u << 20 &&
                  (detail::kNgramModelBytes - LanguageModel::kTableHeaderBytes) % LanguageModel::kTableRowBytes == 0,
              "analysis/tables/ngram_model.bin is not a table of whole rows within 16 MB");

namespace {

std::uint32_t word(std::span<const std::uint8_t> table, std::size_t index) {
  std::uint32_t value;
  std::memcpy(&value, table.data() + 4 * index, sizeof value);
  return value;
}

}  // namespace

LanguageModel::LanguageModel(std::span<const std::uint8_t> table) : rows_(table.data() + kTableHeaderBytes) {
  const bool fits = table.size() >= kTableHeaderBytes && word(table, 0) == kTableMagic &&
                    word(table, 2) == static_cast<std::uint32_t>(kContextLetters) && word(table, 3) == kTableRowBytes &&
                    table.size() == kTableHeaderBytes + std::size_t{word(table, 1)} * kTableRowBytes;
  if (!fits) {
    std::fputs("zidiriraz: the compiled-in readability table does not have the layout this program reads\n", stderr);
    std::abort();
  }
}

double readability(std::int64_t cost, std::size_t letters) {
  if (letters == 0) return 0;
  constexpr double kRandomBits = 7.0;
  constexpr double kProseBits = 2.5;
  const double bitsPerLetter = -bitsOf(cost) / static_cast<double>(letters);
  return std::clamp((kRandomBits - bitsPerLetter) / (kRandomBits - kProseBits), 0.0, 1.0);
}

const LanguageModel& LanguageModel::builtIn() {
  static const LanguageModel model({detail::kNgramModel, detail::kNgramModelBytes});
  return model;
}

}  // namespace zw
