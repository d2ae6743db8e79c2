#include "analysis/probable_words.h"

#include <algorithm>

#include "model/letters.h"

namespace zw {

ProbableWords probableWords(std::span<const std::string> typed) {
  ProbableWords words;
  LetterReader reader;
  for (std::size_t i = 0; i < typed.size(); ++i) {
    reader.reset();
    const std::span<const std::uint8_t> letters = reader.read(typed[i]);
    if (letters.empty()) {
      words.fault = ProbableWords::Fault::wordWithoutLetters;
      words.faulty = i;
      return words;
    }
    const std::vector<std::uint8_t> word(letters.begin(), letters.end());
    if (std::find(words.letters.begin(), words.letters.end(), word) != words.letters.end()) continue;
    words.letters.push_back(word);
    words.given.push_back(i);
  }
  if (words.letters.size() > kMostWords) words.fault = ProbableWords::Fault::tooMany;
  return words;
}

}  // namespace zw
