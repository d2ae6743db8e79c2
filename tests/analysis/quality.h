// How well the model reads: prose cleaned as a message, cut into lines of 25,
// enciphered under disk orders and shift codes drawn from a fixed seed, and
// read back by ranking rows and by choosing the shift code. Shared by the
// quality test on the held-out text and the analysis_quality program.
#pragma once

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "analysis/language_model.h"

namespace zw::test {

#ifdef ZW_ANALYSIS_DATA
// A held-out prose file of data/ ("held_out.de"), whole; empty if missing.
inline std::string heldOut(const std::string& name) {
  std::ifstream file(std::string(ZW_ANALYSIS_DATA) + "/" + name, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}
#endif

struct Share {
  int hits = 0;
  int cases = 0;
  double value() const { return cases == 0 ? 0.0 : static_cast<double>(hits) / cases; }
};

struct Quality {
  Share lines;      // lines of 25 letters whose true row ranks first
  Share fragments;  // the first 10 letters of each line, the same
  Share messages;   // messages of 2 to 5 lines that the chosen shift code decodes exactly, taken as of one code
  // Messages of 3 to 8 lines written with a row of their own for every line
  // (the last line 5 to 25 letters), read with the disk order:
  Share rowLines;     // lines decoded exactly
  Share rowMessages;  // messages decoded exactly
  Share rowDecided;   // the same, told nothing: taken as of a row per line and read as when told
};

Quality measureQuality(std::string_view prose, std::uint32_t seed);

// "lines 1279/1279 (100.00 %), fragments ..., messages ..."
std::string describe(const Quality& quality);

// A disk order drawn from `state`: the default order shuffled by Fisher and
// Yates with a generator whose steps are fixed, so every platform draws alike.
std::string drawOrder(std::uint64_t& state);

// The prose as a message keeps it: capitals A..Z only.
std::string cleaned(std::string_view prose);

// A text as the model reads it, cleaned as a message is, letter after letter
// from the start of a text; `history`, when given, is where it starts and
// becomes the history after it.
TextCost textCost(std::string_view text, History* history = nullptr);

// A number 0..n-1 from `state` (a 64-bit linear congruential generator).
std::uint32_t draw(std::uint64_t& state, std::uint32_t n);

}  // namespace zw::test
