// Streams for zidiriraz-text: standard input read to its end in large pieces,
// each piece handed on as it comes, so the time grows with the text and the
// memory does not unless the mode itself must hold the text. What becomes of
// the letters is left to the coder or filter.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

#include "model/line_coder.h"

namespace zw {

// Large enough that the calls into the C library cost nothing beside the coding.
inline constexpr std::size_t kChunkSize = std::size_t{1} << 16;

enum class StreamError { none, read, write };

// What a mode makes of a text that comes in pieces split anywhere, even inside
// a UTF-8 character: output for each piece, and the rest at the end.
class Filter {
public:
  virtual ~Filter() = default;
  virtual void feed(std::string_view piece, std::string& out) = 0;
  virtual void end(std::string& out) = 0;
  // After end: the next piece of what is left to write, for output too large
  // to make at once; false when nothing is left.
  virtual bool more(std::string& /*out*/) { return false; }
};

// The modes that code with a shift code given.
class CoderFilter : public Filter {
public:
  explicit CoderFilter(LineCoder& coder) : coder_(coder) {}
  void feed(std::string_view piece, std::string& out) override { coder_.feed(piece, out); }
  void end(std::string& out) override { coder_.end(out); }

private:
  LineCoder& coder_;
};

// Reads `in` to its end, writes what the filter makes of it to `out` and
// flushes `out`, ending the filter. On a failure errno tells why.
StreamError filterStream(std::FILE* in, std::FILE* out, Filter& filter);

// The same for a text at hand: false when writing failed.
bool filterText(std::string_view text, std::FILE* out, Filter& filter);

// Writes `text` to `out` and flushes it: false when either failed.
bool write(std::FILE* out, std::string_view text);

}  // namespace zw
