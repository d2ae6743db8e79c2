// Streams for zidiriraz-text: standard input read to its end in large pieces,
// each piece coded as it comes, so the time grows with the text and the memory
// does not. The rules of the lines are the coder's.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string_view>

#include "model/line_coder.h"

namespace zw {

// Large enough that the calls into the C library cost nothing beside the coding.
inline constexpr std::size_t kChunkSize = std::size_t{1} << 16;

enum class StreamError { none, read, write };

// Reads `in` to its end, writes the lines the coder makes of it to `out` and
// flushes `out`, ending the coder. On a failure errno tells why.
StreamError codeStream(std::FILE* in, std::FILE* out, LineCoder& coder);

// Writes `text` to `out` and flushes it: false when either failed.
bool write(std::FILE* out, std::string_view text);

}  // namespace zw
