#include "text/stream.h"

#include <string>
#include <vector>

namespace zw {

bool write(std::FILE* out, std::string_view text) {
  if (!text.empty() && std::fwrite(text.data(), 1, text.size(), out) != text.size()) return false;
  return std::fflush(out) == 0;
}

StreamError codeStream(std::FILE* in, std::FILE* out, LineCoder& coder) {
  std::vector<char> chunk(kChunkSize);
  std::string lines;
  for (;;) {
    const std::size_t bytesRead = std::fread(chunk.data(), 1, chunk.size(), in);
    if (bytesRead < chunk.size() && std::ferror(in)) return StreamError::read;  // errno still tells why
    lines.clear();
    coder.feed({chunk.data(), bytesRead}, lines);
    if (!lines.empty() && std::fwrite(lines.data(), 1, lines.size(), out) != lines.size()) {
      return StreamError::write;
    }
    if (bytesRead < chunk.size()) break;
  }
  lines.clear();
  coder.end(lines);
  return write(out, lines) ? StreamError::none : StreamError::write;
}

}  // namespace zw
