#include "tests/analysis/quality.h"

#include <cstdio>
#include <vector>

#include "analysis/line_codes.h"
#include "analysis/rows.h"
#include "analysis/shift_code.h"
#include "model/constants.h"
#include "model/letters.h"
#include "model/line_coder.h"

namespace zw::test {

std::uint32_t draw(std::uint64_t& state, std::uint32_t n) {
  state = state * 6364136223846793005u + 1442695040888963407u;
  return static_cast<std::uint32_t>((state >> 33) * n >> 31);
}

std::string drawOrder(std::uint64_t& state) {
  std::string order(kDefaultDiskOrder);
  for (std::uint32_t i = static_cast<std::uint32_t>(order.size()) - 1; i > 0; --i) {
    std::swap(order[i], order[draw(state, i + 1)]);
  }
  return order;
}

std::string cleaned(std::string_view prose) {
  std::string letters;
  for (const char c : upperCase(prose)) {
    if (c >= 'A' && c <= 'Z') letters.push_back(c);
  }
  return letters;
}

TextCost textCost(std::string_view text, History* history) {
  const LanguageModel& model = LanguageModel::builtIn();
  History start;
  History& at = history != nullptr ? *history : start;
  TextCost cost;
  for (const char c : cleaned(text)) cost.add(model.read(at, c - 'A'));
  return cost;
}

namespace {

std::string encode(const std::string& order, std::int32_t code, std::string_view plain) {
  std::string cipher = codeText(order, code, Mode::encode, plain);
  std::erase(cipher, '\n');
  return cipher;
}

// The true row of `plain`, enciphered under a drawn order and code, ranks first.
bool ranksFirst(std::string_view plain, std::uint64_t& state) {
  const std::string order = drawOrder(state);
  const auto code = static_cast<std::int32_t>(1 + draw(state, kLetters - 1));
  const auto rows = RowRanker(order).rank(encode(order, code, plain));
  return !rows.empty() && rows.front().shiftCode == ShiftCode(code) && rows.front().row == plain;
}

}  // namespace

Quality measureQuality(std::string_view prose, std::uint32_t seed) {
  const std::string letters = cleaned(prose);
  const std::size_t lineCount = letters.size() / kDisks;
  std::uint64_t state = seed;
  Quality quality;
  for (std::size_t i = 0; i < lineCount; ++i) {
    const std::string_view line = std::string_view(letters).substr(i * kDisks, kDisks);
    quality.lines.hits += ranksFirst(line, state);
    ++quality.lines.cases;
    quality.fragments.hits += ranksFirst(line.substr(0, 10), state);
    ++quality.fragments.cases;
  }
  // Messages of 2, 3, 4, 5, 2, ... lines, one after the other through the text.
  for (std::size_t first = 0, n = 2; first + n <= lineCount; first += n, n = n == 5 ? 2 : n + 1) {
    const std::string plain = letters.substr(first * kDisks, n * kDisks);
    const std::string order = drawOrder(state);
    const auto code = static_cast<std::int32_t>(1 + draw(state, kLetters - 1));
    const std::string cipher = encode(order, code, plain);
    AutoDecoder decoder(order);
    std::string decoded;
    decoder.add(cipher, decoded);
    decoder.end(decoded);
    std::erase(decoded, '\n');
    quality.messages.hits += decoded == plain && decoder.shiftCode() == ShiftCode(code);
    ++quality.messages.cases;
  }
  // Messages of 3 to 8 lines with a row for every line, one after the other.
  RandomCodes rows(seed);
  for (std::size_t first = 0;;) {
    const std::size_t lines = 3 + draw(state, 6);
    const std::size_t last = 5 + draw(state, kDisks - 4);
    const std::size_t length = (lines - 1) * kDisks + last;
    if (first + length > letters.size()) break;
    const std::string plain = letters.substr(first, length);
    first += length;
    const std::string order = drawOrder(state);
    LineCodes codes;
    for (std::size_t line = 0; line < lines; ++line) codes.push_back(rows.next());
    const std::string cipher = codeText(order, codes, Mode::encode, plain);
    LineCodeReader reader(order);
    reader.stopKeepingCosts();  // as dekodieren reads
    std::string decoded;
    reader.add(cipher, decoded);
    reader.end(decoded);
    AutoDecoder decoder(order);
    std::string decided;
    decoder.add(cipher, decided);
    decoder.end(decided);
    quality.rowDecided.hits += decoder.perLine() && decided == decoded;
    ++quality.rowDecided.cases;
    bool whole = true;
    for (std::size_t line = 0; line < lines; ++line) {
      const std::string_view truth = std::string_view(plain).substr(line * kDisks, kDisks);
      const bool right = decoded.substr(line * (kDisks + 1), truth.size() + 1) == std::string(truth) + '\n';
      quality.rowLines.hits += right;
      ++quality.rowLines.cases;
      whole = whole && right;
    }
    quality.rowMessages.hits += whole;
    ++quality.rowMessages.cases;
  }
  return quality;
}

std::string describe(const Quality& quality) {
  std::string text;
  const std::pair<const char*, const Share*> parts[] = {
      {"single lines", &quality.lines},   {"10-letter fragments", &quality.fragments},
      {"messages", &quality.messages},    {"a row per line: lines", &quality.rowLines},
      {"messages", &quality.rowMessages}, {"decided per line unasked", &quality.rowDecided}};
  for (const auto& [name, share] : parts) {
    char part[120];
    std::snprintf(part, sizeof part, "%s%s %d/%d (%.2f %%)", text.empty() ? "" : ", ", name, share->hits, share->cases,
                  100.0 * share->value());
    text += part;
  }
  return text;
}

}  // namespace zw::test
