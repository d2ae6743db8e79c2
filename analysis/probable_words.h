// Probable words, the words a message surely holds, as a break takes them:
// each cleaned as a message is (capitals, A..Z only, umlauts and ß gone),
// words of equal letters taken once, at most kMostWords of them. The command
// line, the analysis window and the break all take them through here; what
// to say of a fault is left to each.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace zw {

inline constexpr std::size_t kMostWords = 64;

struct ProbableWords {
  enum class Fault { none, wordWithoutLetters, tooMany };
  Fault fault = Fault::none;
  std::size_t faulty = 0;  // with wordWithoutLetters: the word's index among those given

  std::vector<std::vector<std::uint8_t>> letters;  // each different word's letters (0..25), first given first
  std::vector<std::size_t> given;                  // for each, its first index among the words given

  bool empty() const { return letters.empty(); }
};

// The words as typed, each one word (the caller splits a line of them).
ProbableWords probableWords(std::span<const std::string> typed);

}  // namespace zw
