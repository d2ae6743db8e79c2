// The letters of a text as the window takes them: its fields turn a..z, ı and ſ
// into capitals (one character for one), and a run keeps only A..Z. Used by the
// coder of long messages, so it is made to be fast on megabytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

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

}  // namespace zw
