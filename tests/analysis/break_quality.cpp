#include "tests/analysis/break_quality.h"

#include <chrono>
#include <cstdio>

#include "analysis/breaker.h"
#include "analysis/language_model.h"
#include "model/constants.h"
#include "model/line_coder.h"

namespace zw::test {

namespace {

void count(const BreakOutcome& outcome, const std::string& order, ShiftCode code, double trueBits,
           BreakFigures& figures) {
  ++figures.whole.cases;
  ++figures.found.cases;
  figures.shown.cases += kDisks;
  if (outcome.status != BreakStatus::broken || outcome.results.empty()) return;
  const BreakResult& result = outcome.results.front();
  const bool found = result.guess == order && result.shiftCode == code;
  figures.found.hits += found;
  if (!found) {
    ++figures.missed.cases;
    figures.missed.hits += trueBits > result.bits;
  }
  int right = 0;
  for (std::size_t k = 0; k < std::size_t{kDisks}; ++k) {
    if (result.order[k] == kUnknownDisk) continue;
    ++figures.shown.hits;
    ++figures.settledRight.cases;
    right += result.order[k] == order[k];
  }
  figures.settledRight.hits += right;
  if (result.codeSettled) {
    ++figures.codeRight.cases;
    figures.codeRight.hits += result.shiftCode == code;
  }
  figures.whole.hits += right == kDisks && result.codeSettled && result.shiftCode == code;
}

std::string describe(const char* name, const BreakFigures& f) {
  char text[400];
  std::snprintf(text, sizeof text,
                "%s whole %d/%d (%.2f %%), found %.2f %% (misses %d of %d), shown %.2f %% of places, of which wrong %d "
                "(%.2f %%), codes shown %d, "
                "wrong %d",
                name, f.whole.hits, f.whole.cases, 100.0 * f.whole.value(), 100.0 * f.found.value(), f.missed.hits,
                f.missed.cases, 100.0 * f.shown.value(), f.settledRight.cases - f.settledRight.hits,
                100.0 * (1 - f.settledRight.value()) * (f.settledRight.cases > 0), f.codeRight.cases,
                f.codeRight.cases - f.codeRight.hits);
  return text;
}

}  // namespace

BreakQuality measureBreaking(std::string_view prose, std::size_t letters, std::size_t messages, std::uint64_t seed) {
  const std::string text = cleaned(prose);
  const std::size_t available = text.size() / letters;
  const std::size_t total = std::min(messages, available);
  std::uint64_t state = seed;
  BreakQuality quality;
  quality.letters = letters;
  const auto began = std::chrono::steady_clock::now();
  for (std::size_t m = 0; m < total; ++m) {
    const std::string plain = text.substr(m * available / total * letters, letters);
    const std::string order = drawOrder(state);
    const auto code = static_cast<std::int32_t>(1 + draw(state, kLetters - 1));
    const std::size_t length = 6 + draw(state, 4);
    const std::string word = plain.substr(draw(state, static_cast<std::uint32_t>(letters - length + 1)), length);
    const std::string cipher = codeText(order, code, Mode::encode, plain);
    const double trueBits = bitsOf(LanguageModel::builtIn().costText(plain).best());
    count(breakCipher(cipher, {}, 1), order, ShiftCode(code), trueBits, quality.alone);
    count(breakCipher(cipher, {word}, 1), order, ShiftCode(code), trueBits, quality.withWord);
  }
  quality.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  return quality;
}

std::string describe(const BreakQuality& quality) {
  return std::to_string(quality.letters) + " letters: " + describe("alone", quality.alone) + "; " +
         describe("with a word", quality.withWord) + "; " + std::to_string(quality.seconds) + " s";
}

}  // namespace zw::test
