#include "analysis/key.h"

#include "model/letters.h"

namespace zw {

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

}  // namespace zw
