#include "analysis/key.h"

#include "model/letters.h"

namespace zw {

std::string orderText(const Order& order, int places, bool letters, PlaceMask decided, char unknown) {
  std::string text;
  for (int k = 0; k < places; ++k) {
    if (!letters && k > 0) text.push_back(',');
    if ((decided >> k & 1) == 0) {
      text.push_back(unknown);
    } else if (letters) {
      text.push_back(static_cast<char>('B' + order[static_cast<std::size_t>(k)]));
    } else {
      text += std::to_string(order[static_cast<std::size_t>(k)] + 1);
    }
  }
  return text;
}

std::string Cipher::orderText(const Order& order, PlaceMask decided, char unknown) const {
  return zw::orderText(order, places(), table->m94(), decided, unknown);
}

std::string orderText(const Order& order) { return orderText(order, kDisks, true, everyOf(kDisks)); }

std::vector<std::uint8_t> lettersOf(std::string_view text, std::uint32_t carried) {
  LetterReader reader;
  const std::span<const std::uint8_t> letters = reader.read(text);
  std::vector<std::uint8_t> kept;
  kept.reserve(letters.size());
  for (const std::uint8_t letter : letters) {
    if ((carried >> letter & 1) != 0) kept.push_back(letter);
  }
  return kept;
}

}  // namespace zw
