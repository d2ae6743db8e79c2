// Streams for zidiriraz-text: standard input read to its end in large pieces,
// each piece coded as it comes, so the time grows with the text and the memory
// does not. The rules of the lines are the coder's.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string_view>

#include "model/zeilenkodierung.h"

namespace zw {

// Large enough that the calls into the C library cost nothing beside the coding.
inline constexpr std::size_t kStueckGroesse = std::size_t{1} << 16;

enum class Stromfehler { keiner, lesen, schreiben };

// Reads `ein` to its end, writes the lines the coder makes of it to `aus` and
// flushes `aus`, ending the coder. On a failure errno tells why.
Stromfehler stromKodieren(std::FILE* ein, std::FILE* aus, Textkodierer& kodierer);

// Writes `text` to `aus` and flushes it: false when either failed.
bool schreiben(std::FILE* aus, std::string_view text);

}  // namespace zw
