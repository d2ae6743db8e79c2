#include "analysis/language_model.h"

#include <vector>

#include "model/letters.h"

namespace zw {

namespace detail {
// Generated from analysis/tables/ngram_scores.bin by cmake/embed_bytes.cmake.
extern const std::uint8_t kNgramCostPairs[2 * LanguageModel::kTablePairs];
}  // namespace detail

const LanguageModel& LanguageModel::builtIn() {
  static const LanguageModel model(detail::kNgramCostPairs);
  return model;
}

TextCost LanguageModel::costLetters(std::span<const std::uint8_t> letters, History& start) const {
  TextCost total;
  History history = start;
  for (const std::uint8_t letter : letters) {
    total.add(costs(history, letter));
    history = next(history, letter);
  }
  start = history;
  return total;
}

TextCost LanguageModel::costText(std::string_view text) const {
  // In pieces, so a long text costs no more memory than a short one.
  constexpr std::size_t kPiece = std::size_t{1} << 16;
  std::vector<std::uint8_t> letters(std::min(text.size(), kPiece));
  std::uint8_t leadByte = 0;
  History history;
  TextCost total;
  for (std::size_t at = 0; at < text.size(); at += kPiece) {
    const std::size_t count = gatherLetters(text.substr(at, kPiece), letters.data(), leadByte);
    total += costLetters({letters.data(), count}, history);
  }
  return total;
}

}  // namespace zw
