#include "tests/analysis/break_quality.h"

#include <chrono>
#include <cstdio>

#include "analysis/breaker.h"
#include "model/constants.h"
#include "model/line_coder.h"

namespace zw::test {

namespace {

bool broken(const BreakOutcome& outcome, const std::string& order, std::int32_t code) {
  return outcome.status == BreakStatus::broken && !outcome.results.empty() && outcome.results.front().order == order &&
         outcome.results.front().shiftCode == code;
}

}  // namespace

BreakQuality measureBreaking(std::string_view prose, std::size_t lines, std::size_t messages, std::uint64_t seed) {
  const std::string letters = cleaned(prose);
  const std::size_t size = lines * kDisks;
  const std::size_t available = letters.size() / size;
  const std::size_t count = std::min(messages, available);
  std::uint64_t state = seed;
  BreakQuality quality;
  quality.lines = lines;
  const auto began = std::chrono::steady_clock::now();
  for (std::size_t m = 0; m < count; ++m) {
    const std::string plain = letters.substr(m * available / count * size, size);
    const std::string order = drawOrder(state);
    const auto code = static_cast<std::int32_t>(1 + draw(state, kLetters - 1));
    const std::size_t length = 8 + draw(state, 7);
    const std::string word = plain.substr(draw(state, static_cast<std::uint32_t>(size - length + 1)), length);
    const std::string cipher = codeText(order, code, Mode::encode, plain);
    quality.alone.hits += broken(breakCipher(cipher, {}, 1), order, code);
    ++quality.alone.cases;
    quality.withWord.hits += broken(breakCipher(cipher, {word}, 1), order, code);
    ++quality.withWord.cases;
  }
  quality.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  return quality;
}

std::string describe(const BreakQuality& quality) {
  char text[200];
  std::snprintf(text, sizeof text, "%zu lines: with a word %d/%d (%.2f %%), alone %d/%d (%.2f %%), %.1f s",
                quality.lines, quality.withWord.hits, quality.withWord.cases, 100.0 * quality.withWord.value(),
                quality.alone.hits, quality.alone.cases, 100.0 * quality.alone.value(), quality.seconds);
  return text;
}

}  // namespace zw::test
