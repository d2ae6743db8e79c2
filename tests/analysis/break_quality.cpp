#include "tests/analysis/break_quality.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "analysis/language_model.h"
#include "model/constants.h"
#include "model/line_coder.h"

namespace zw::test {

namespace {

// A disk order drawn alike from all of `disks`' orders.
DiskOrder drawDisks(std::uint64_t& state, int disks) {
  DiskOrder order;
  for (int disk = 0; disk < disks; ++disk) order.push_back(disk);
  for (std::uint32_t i = static_cast<std::uint32_t>(order.size()) - 1; i > 0; --i) {
    std::swap(order[i], order[draw(state, i + 1)]);
  }
  return order;
}

void count(const BreakOutcome& outcome, const DiskOrder& order, const LineCodes& codes, bool perLine, double trueBits,
           std::size_t setCodes, BreakFigures& figures) {
  // What a key's codes cost to tell, as the break weighs one code against a row per line.
  const auto codeBits = [&](std::size_t count) {
    return static_cast<double>(count) * std::log2(static_cast<double>(setCodes));
  };
  ++figures.whole.cases;
  ++figures.found.cases;
  ++figures.kindRight.cases;
  figures.shown.cases += static_cast<int>(order.size());
  if (outcome.status != BreakStatus::broken || outcome.results.empty()) return;
  const BreakResult& result = outcome.results.front();
  figures.kindRight.hits += result.perLine() == perLine;
  const LineCodes truth = perLine ? codes : LineCodes{codes.front()};
  const bool found = result.disks == order && result.codes == truth;
  figures.found.hits += found;
  if (!found) {
    ++figures.missed.cases;
    const std::size_t lines = std::min<std::size_t>(codes.size(), 40);
    figures.missed.hits +=
        trueBits - codeBits(perLine ? lines : 1) >
        result.bits - codeBits(result.perLine() ? std::min<std::size_t>(result.codes.size(), 40) : 1);
  }
  int right = 0;
  for (std::size_t k = 0; k < order.size(); ++k) {
    if (!result.placesSettled[k]) continue;
    ++figures.shown.hits;
    ++figures.settledRight.cases;
    right += result.disks[k] == order[k];
  }
  figures.settledRight.hits += right;
  bool codesRight = result.codes.size() == truth.size();
  for (std::size_t i = 0; i < result.codes.size(); ++i) {
    const bool codeRight = i < truth.size() && result.codes[i] == truth[i];
    if (result.codesSettled[i]) {
      ++figures.codeRight.cases;
      figures.codeRight.hits += codeRight;
    }
    codesRight = codesRight && codeRight && result.codesSettled[i];
  }
  figures.whole.hits += right == static_cast<int>(order.size()) && codesRight;
}

std::string describe(const char* name, const BreakFigures& f) {
  char text[500];
  std::snprintf(text, sizeof text,
                "%s whole %d/%d (%.2f %%), found %.2f %% (misses %d of %d), kind right %d/%d, shown %.2f %% of places, "
                "of which wrong %d (%.2f %%), codes shown %d, wrong %d",
                name, f.whole.hits, f.whole.cases, 100.0 * f.whole.value(), 100.0 * f.found.value(), f.missed.hits,
                f.missed.cases, f.kindRight.hits, f.kindRight.cases, 100.0 * f.shown.value(),
                f.settledRight.cases - f.settledRight.hits,
                100.0 * (1 - f.settledRight.value()) * (f.settledRight.cases > 0), f.codeRight.cases,
                f.codeRight.cases - f.codeRight.hits);
  return text;
}

}  // namespace

BreakQuality measureBreaking(std::string_view prose, const BreakShape& shape, std::uint64_t seed) {
  const DiskSet& set = shape.set != nullptr ? *shape.set : DiskSet::m94();
  const auto setLetters = static_cast<std::int32_t>(set.letters().size());
  const auto disks = static_cast<std::size_t>(set.disks());
  std::string text = cleaned(prose);
  std::erase_if(text, [&](char c) { return set.letters().find(c) == std::string_view::npos; });
  const std::size_t letters = shape.letters;
  const std::size_t available = text.size() / letters;
  const std::size_t total = std::min(shape.messages, available);
  std::uint64_t state = seed;
  RandomCodes rows(seed, setLetters);
  BreakQuality quality;
  quality.letters = letters;
  quality.perLine = shape.perLine;
  const auto began = std::chrono::steady_clock::now();
  for (std::size_t m = 0; m < total; ++m) {
    const std::string plain = text.substr(m * available / total * letters, letters);
    const DiskOrder order = drawDisks(state, set.disks());
    LineCodes codes;
    const auto code = static_cast<std::int32_t>(1 + draw(state, static_cast<std::uint32_t>(setLetters - 1)));
    for (std::size_t line = 0; line * disks < letters; ++line)
      codes.push_back(shape.perLine ? rows.next() : ShiftCode(code));
    const std::size_t length = 6 + draw(state, 4);
    const std::string word = plain.substr(draw(state, static_cast<std::uint32_t>(letters - length + 1)), length);
    LineCoder coder(
        set, order, [&](std::size_t line) { return codes[std::min(line, codes.size() - 1)]; }, Mode::encode);
    std::string cipher;
    coder.feed(plain, cipher);
    coder.end(cipher);
    const double trueBits = bitsOf(test::textCost(plain.substr(0, 40 * disks)).best());
    const DiskSet* own = shape.set;
    count(breakCipher(cipher, {{}, 1, shape.rows, own}), order, codes, shape.perLine, trueBits,
          set.letters().size() - 1, quality.alone);
    if (shape.withWord) {
      const std::vector<std::string> words = {word};
      count(breakCipher(cipher, {probableWords(words), 1, shape.rows, own}), order, codes, shape.perLine, trueBits,
            set.letters().size() - 1, quality.withWord);
    }
  }
  quality.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  return quality;
}

std::string describe(const BreakQuality& quality) {
  std::string text = std::to_string(quality.letters) + " letters" + (quality.perLine ? " (a row per line)" : "") +
                     ": " + describe("alone", quality.alone);
  if (quality.withWord.whole.cases > 0) text += "; " + describe("with a word", quality.withWord);
  return text + "; " + std::to_string(quality.seconds) + " s";
}

}  // namespace zw::test
