// The held-out prose of the analysis tests (tests/analysis/data), which the
// benchmarks of reading and breaking encipher: text the model never learnt.
#pragma once

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>

#include "model/letters.h"
#include "model/line_coder.h"

namespace zw::bench {

// Not the default order, whose columns line up alphabetically.
inline constexpr std::string_view kHeldOutOrder = "YNXWSZJGFQRDVMTOHUPLEKICB";

// The files' contents one after the other, as they are (UTF-8 prose).
inline std::string heldOutProse(std::initializer_list<const char*> names = {"held_out.de", "held_out.en"}) {
  std::string prose;
  for (const char* name : names) {
    std::ifstream file(std::string(ZW_ANALYSIS_DATA) + "/" + name, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    prose += content.str();
  }
  return prose;
}

// The prose as a message is cleaned: upper case, A to Z only.
inline std::string heldOutLetters(std::initializer_list<const char*> names = {"held_out.de", "held_out.en"}) {
  std::string letters;
  for (const char c : upperCase(heldOutProse(names))) {
    if (c >= 'A' && c <= 'Z') letters.push_back(c);
  }
  return letters;
}

// The letters repeated to `bytes`, as a message to encipher; empty without the prose.
inline std::string heldOutPlain(std::size_t bytes) {
  const std::string letters = heldOutLetters();
  std::string plain;
  while (!letters.empty() && plain.size() < bytes) plain += letters;
  return plain;
}

// The letters repeated and enciphered as kodieren writes them, cut to `bytes`;
// empty without the prose.
inline std::string heldOutCipher(std::string_view order, std::int32_t code, std::size_t bytes) {
  std::string cipher = codeText(order, code, Mode::encode, heldOutPlain(bytes));
  cipher.resize(std::min(cipher.size(), bytes));
  return cipher;
}

// The same with a row of its own for every line, `codes` as kodieren drew them.
inline std::string heldOutCipher(std::string_view order, const LineCodes& codes, std::size_t bytes) {
  std::string cipher = codeText(order, codes, Mode::encode, heldOutPlain(bytes));
  cipher.resize(std::min(cipher.size(), bytes));
  return cipher;
}

}  // namespace zw::bench
