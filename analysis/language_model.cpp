#include "analysis/language_model.h"

#include <vector>

#include "model/letters.h"

namespace zw {

namespace detail {
// Generated from analysis/tables/ngram_scores.bin by cmake/embed_bytes.cmake.
extern const std::uint8_t kNgramCostPairs[2 * History::kTableSize];
}  // namespace detail

const LanguageModel& LanguageModel::builtIn() {
  static const LanguageModel model(detail::kNgramCostPairs);
  return model;
}

TextScore LanguageModel::scoreLetters(std::span<const std::uint8_t> letters, History& start) const {
  TextScore total;
  History history = start;
  for (const std::uint8_t letter : letters) {
    total.add(scores(history, letter));
    history = history.next(letter);
  }
  start = history;
  return total;
}

TextScore LanguageModel::scoreText(std::string_view text) const {
  // In pieces, so a long text costs no more memory than a short one.
  constexpr std::size_t kPiece = std::size_t{1} << 16;
  std::vector<std::uint8_t> letters(std::min(text.size(), kPiece));
  std::uint8_t leadByte = 0;
  History history;
  TextScore total;
  for (std::size_t at = 0; at < text.size(); at += kPiece) {
    const std::size_t count = gatherLetters(text.substr(at, kPiece), letters.data(), leadByte);
    total += scoreLetters({letters.data(), count}, history);
  }
  return total;
}

}  // namespace zw
