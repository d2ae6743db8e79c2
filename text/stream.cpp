#include "text/stream.h"

#include <vector>

namespace zw {

bool write(std::FILE* out, std::string_view text) {
  if (!text.empty() && std::fwrite(text.data(), 1, text.size(), out) != text.size()) return false;
  return std::fflush(out) == 0;
}

StreamError filterStream(std::FILE* in, std::FILE* out, Filter& filter) {
  std::vector<char> chunk(kChunkSize);
  std::string lines;
  for (;;) {
    const std::size_t bytesRead = std::fread(chunk.data(), 1, chunk.size(), in);
    if (bytesRead < chunk.size() && std::ferror(in)) return StreamError::read;  // errno still tells why
    lines.clear();
    filter.feed({chunk.data(), bytesRead}, lines);
    if (!lines.empty() && std::fwrite(lines.data(), 1, lines.size(), out) != lines.size()) {
      return StreamError::write;
    }
    if (bytesRead < chunk.size()) break;
  }
  lines.clear();
  filter.end(lines);
  do {
    if (!write(out, lines)) return StreamError::write;
    lines.clear();
  } while (filter.more(lines));
  return StreamError::none;
}

bool filterText(std::string_view text, std::FILE* out, Filter& filter) {
  std::string lines;
  filter.feed(text, lines);
  filter.end(lines);
  do {
    if (!write(out, lines)) return false;
    lines.clear();
  } while (filter.more(lines));
  return true;
}

}  // namespace zw
