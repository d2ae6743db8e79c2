// The command line of zidiriraz-text: what its arguments ask for, and the
// message for anything it cannot take. Nothing here reads or writes a stream;
// that is left to main and the stream functions.
//
// Every mode and option has a German name and an English one, which mean the
// same and may be mixed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "model/line_coder.h"
#include "model/strips.h"

namespace zw {

// kodieren / dekodieren with a shift code given.
struct CodeJob {
  Mode mode = Mode::encode;
  std::string diskOrder;            // usable, in capitals
  std::int32_t shiftCode = 3;       // as given; the coder signs it for the mode
  std::optional<std::string> text;  // the text arguments joined by blanks; none: read standard input
};

// dekodieren --kode auto: the shift code found by reading.
struct AutoDecodeJob {
  std::string diskOrder;
  std::optional<std::string> text;
};

// zeilen: every other row of each line, the most readable first.
struct RowsJob {
  std::string diskOrder;
  std::optional<std::string> text;
};

// brechen: the disk order and shift code found from the cipher text.
struct BreakJob {
  std::vector<std::string> words;  // probable words as typed; each holds a letter A..Z
  std::size_t resultCount = 1;     // at least 1
  bool trace = false;              // how the search went, on standard error
  std::optional<std::string> text;
};

// streifen: the disks as cut-out strips, a page of PDF.
struct StripsJob {
  std::string diskOrder;
  Paper paper = Paper::a4;
  std::optional<std::string> outputFile;  // none: standard output
};

struct Help {};
struct Version {};
struct BadInput {
  std::string message;
  bool showUsage = false;  // for a command line that is wrong in form, not in a value
};
using Invocation = std::variant<CodeJob, AutoDecodeJob, RowsJob, BreakJob, StripsJob, Help, Version, BadInput>;

// `arguments` without the program's name.
Invocation parseInvocation(std::span<const std::string_view> arguments);

extern const std::string_view kUsage;  // the usage lines, and where to find more
extern const std::string_view kHelp;   // the text of --help

}  // namespace zw
