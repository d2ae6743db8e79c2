// Cost of zidiriraz-text on a long message, in units of the least any filter
// must do: read the text and write as many bytes. Both go through the same
// C streams in the same pieces, from a file in the page cache to a file that
// is emptied before every pass, and are timed alternately in the same run
// (figures.h), at 10 MB, and the coding at 10 MB against ten times 1 MB. The
// reading modes go the same way: dekodieren --kode auto on 10 MB of enciphered
// prose against dekodieren --kode -3 on the same file; dekodieren --kode
// zeilenweise, and --kode auto, on the prose written with a row drawn for
// every line, against a plain decode of that file; and brechen on ten lines,
// each through the filter the program runs.
//
// The last lines printed are "text/floor (10 MB): R"; "text per byte, 10 MB /
// 1 MB: L", which is 1 when the time grows linearly with the text;
// "auto/decode (10 MB): A"; "per-line/decode (10 MB): P" and "auto
// per-line/decode (10 MB): Q"; and the median time of brechen on ten lines.
#include <unistd.h>

#include <cstdio>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "bench/figures.h"
#include "bench/held_out.h"
#include "model/constants.h"
#include "model/line_coder.h"
#include "model/shift_code.h"
#include "text/reading.h"
#include "text/stream.h"

namespace {

// Running text as a message would be typed: words of 1 to 9 letters in both
// cases, blanks, punctuation, line ends and now and then an umlaut.
std::string message(std::size_t bytes) {
  std::mt19937 random(20240613);
  std::uniform_int_distribution<int> letter(0, 25), length(1, 9), percent(0, 99);
  std::string text;
  text.reserve(bytes + 16);
  std::size_t lineStart = 0;
  while (text.size() < bytes) {
    const int n = length(random);
    for (int i = 0; i < n; ++i) text.push_back(static_cast<char>((percent(random) < 8 ? 'A' : 'a') + letter(random)));
    const int r = percent(random);
    if (r < 3) text += "\xC3\xA4";  // ä
    if (r < 10) text.push_back(r < 6 ? ',' : '.');
    if (text.size() - lineStart > 70) {
      text.push_back('\n');
      lineStart = text.size();
    } else {
      text.push_back(' ');
    }
  }
  text.resize(bytes);
  return text;
}

// A file holding a text to read, and one to write: each pass rewinds the
// first and empties the second. Both in the page cache, as temporary files.
class Files {
public:
  explicit Files(std::string_view text) : in_(std::tmpfile()), out_(std::tmpfile()) {
    if (in_ && std::fwrite(text.data(), 1, text.size(), in_) != text.size()) close(in_);
    if (text.empty()) close(in_);
  }
  ~Files() {
    close(in_);
    close(out_);
  }
  Files(const Files&) = delete;
  Files& operator=(const Files&) = delete;

  // Both files are there, and the text was written.
  bool usable() const { return in_ && out_; }
  std::FILE* in() const { return in_; }
  std::FILE* out() const { return out_; }

  // Both files at their start, the output empty.
  bool startOver() const {
    std::rewind(in_);
    std::rewind(out_);
    return ::ftruncate(::fileno(out_), 0) == 0;
  }

private:
  static void close(std::FILE*& file) {
    if (file) std::fclose(file);
    file = nullptr;
  }

  std::FILE* in_;
  std::FILE* out_;
};

const char* code(const Files& files) {
  if (!files.startOver()) return "cannot empty the output";
  zw::LineCoder coder(zw::kDefaultDiskOrder, 3, zw::Mode::encode);
  zw::CoderFilter filter(coder);
  return zw::filterStream(files.in(), files.out(), filter) == zw::StreamError::none ? nullptr : "I/O";
}

const char* copy(const Files& files) {
  if (!files.startOver()) return "cannot empty the output";
  static std::vector<char> chunk(zw::kChunkSize);
  std::size_t bytesRead;
  while ((bytesRead = std::fread(chunk.data(), 1, chunk.size(), files.in())) > 0) {
    if (std::fwrite(chunk.data(), 1, bytesRead, files.out()) != bytesRead) return "I/O";
  }
  return std::ferror(files.in()) || std::fflush(files.out()) != 0 ? "I/O" : nullptr;
}

// --- The reading modes, on enciphered prose ---------------------------------------------------

constexpr std::int32_t kCode = 3;

const char* decode(const Files& files) {
  if (!files.startOver()) return "cannot empty the output";
  zw::LineCoder coder(zw::bench::kHeldOutOrder, zw::ShiftCode(kCode), zw::Mode::decode);
  zw::CoderFilter filter(coder);
  return zw::filterStream(files.in(), files.out(), filter) == zw::StreamError::none ? nullptr : "I/O";
}

const char* autoDecode(const Files& files) {
  if (!files.startOver()) return "cannot empty the output";
  zw::AutoDecodeFilter filter(zw::bench::kHeldOutOrder);
  if (zw::filterStream(files.in(), files.out(), filter) != zw::StreamError::none) return "I/O";
  return filter.shiftCode() == zw::ShiftCode(kCode) ? nullptr : "chose the wrong shift code";
}

// At least 99 % of the lines' rows found, as on the held-out prose, or the
// time means nothing.
const char* rowsFound(const zw::LineCodes& found, const zw::LineCodes& codes) {
  if (found.size() != codes.size()) return "read another number of lines";
  std::size_t right = 0;
  for (std::size_t line = 0; line < codes.size(); ++line) right += found[line] == codes[line];
  return right * 100 >= codes.size() * 99 ? nullptr : "the rows were not found";
}

const char* perLineDecode(const Files& files, const zw::LineCodes& codes) {
  if (!files.startOver()) return "cannot empty the output";
  zw::LineCodesFilter filter(zw::bench::kHeldOutOrder);
  if (zw::filterStream(files.in(), files.out(), filter) != zw::StreamError::none) return "I/O";
  return rowsFound(filter.codes(), codes);
}

const char* perLineAutoDecode(const Files& files, const zw::LineCodes& codes) {
  if (!files.startOver()) return "cannot empty the output";
  zw::AutoDecodeFilter filter(zw::bench::kHeldOutOrder);
  if (zw::filterStream(files.in(), files.out(), filter) != zw::StreamError::none) return "I/O";
  if (!filter.perLine()) return "took a row per line for one code";
  return rowsFound(filter.codes(), codes);
}

// Ten lines of cipher text, as brechen reads them from standard input.
const char* breakTenLines(const Files& files) {
  if (!files.startOver()) return "cannot empty the output";
  zw::BreakFilter filter({}, nullptr);
  if (zw::filterStream(files.in(), files.out(), filter) != zw::StreamError::none) return "I/O";
  const zw::BreakOutcome& outcome = filter.outcome();
  if (outcome.results.empty() || outcome.results.front().order != zw::bench::kHeldOutOrder ||
      outcome.results.front().codes != zw::LineCodes{zw::ShiftCode(kCode)}) {
    return "the key did not come out";
  }
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  // CPU time, kernel time of the reads and writes included.
  zw::bench::Figures figures(argc, argv, zw::bench::Clock::cpu);
  const std::size_t large = figures.quick() ? 100'000 : 10'000'000;
  const std::size_t small = large / 10;
  const Files text(message(large));
  const Files smallText(message(small));
  // The held-out prose enciphered, and the first ten lines of it.
  const Files cipher(zw::bench::heldOutCipher(zw::bench::kHeldOutOrder, kCode, large));
  const Files tenLines(zw::bench::heldOutCipher(zw::bench::kHeldOutOrder, kCode, 10 * (zw::kDisks + 1)));
  // The same prose with a row drawn for every line, cut at a line's end.
  zw::LineCodes codes;
  zw::RandomCodes draw(1917);
  for (std::size_t line = 0; line < large / (zw::kDisks + 1); ++line) codes.push_back(draw.next());
  const Files rows(zw::bench::heldOutCipher(zw::bench::kHeldOutOrder, codes, codes.size() * (zw::kDisks + 1)));
  if (!text.usable() || !smallText.usable() || !cipher.usable() || !tenLines.usable() || !rows.usable()) {
    std::fprintf(stderr, "text_bench: no temporary file, or no held-out prose in %s\n", ZW_ANALYSIS_DATA);
    return 1;
  }
  const std::string in = " (" + zw::bench::sizeName(large) + ")";
  figures.add({.label = "text/floor" + in, .subject = [&] { return code(text); }, .floor = [&] { return copy(text); }});
  figures.add({.label = "text per byte, " + zw::bench::sizeName(large) + " / " + zw::bench::sizeName(small),
               .subject = [&] { return code(text); },
               .floor = [&]() -> const char* {
                 for (int i = 0; i < 10; ++i) {
                   if (const char* error = code(smallText)) return error;
                 }
                 return nullptr;
               }});
  figures.add({.label = "auto/decode" + in,
               .subject = [&] { return autoDecode(cipher); },
               .floor = [&] { return decode(cipher); }});
  figures.add({.label = "per-line/decode" + in,
               .subject = [&] { return perLineDecode(rows, codes); },
               .floor = [&] { return decode(rows); }});
  figures.add({.label = "auto per-line/decode" + in,
               .subject = [&] { return perLineAutoDecode(rows, codes); },
               .floor = [&] { return decode(rows); }});
  figures.add(
      {.label = "brechen, 10 lines", .subject = [&] { return breakTenLines(tenLines); }, .decimals = 0, .pairs = 9});
  return figures.run("text_bench");
}
