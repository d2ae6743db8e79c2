// The letters of a text as the window takes them: its fields turn a..z, ı and ſ
// into capitals (one character for one), and a run keeps only A..Z. Used by the
// coder of long messages, so it is made to be fast on megabytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zw {

// Capitals as the window's fields make them: a..z, and the two other letters
// whose capital is one of A..Z, ı (U+0131) and ſ (U+017F), in UTF-8. Everything
// else (digits, bytes that are no UTF-8, ä and ß too, whose capitals a run
// drops all the same) stays as it is.
std::string upperCase(std::string_view text);

// Writes the letters of upperCase(text) that are A..Z to `out` as indices
// 0..25 and returns how many. `out` must have room for text.size() bytes.
// `leadByte` carries a lead byte of ı or ſ from one piece of a text to the next:
// 0 before the first piece.
std::size_t gatherLetters(std::string_view text, std::uint8_t* out, std::uint8_t& leadByte);

// The letters of a text that comes in pieces split anywhere, even inside a
// UTF-8 character: what gatherLetters keeps between pieces, and the room it
// writes to, in one place for every reader of a message.
class LetterReader {
public:
  // The letters (0..25) of the next piece; valid until the next call.
  std::span<const std::uint8_t> read(std::string_view piece) {
    if (letters_.size() < piece.size()) letters_.resize(piece.size());
    return {letters_.data(), gatherLetters(piece, letters_.data(), leadByte_)};
  }
  // Whether the last piece ended inside a character that may still become a letter.
  bool midCharacter() const { return leadByte_ != 0; }
  // The start of a new text.
  void reset() { leadByte_ = 0; }

private:
  std::uint8_t leadByte_ = 0;
  std::vector<std::uint8_t> letters_;
};

}  // namespace zw
