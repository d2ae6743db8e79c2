// The command line of zidiriraz-text: what its arguments ask for, and the
// message for anything it cannot take. Nothing here reads or writes a stream;
// that is left to main and the stream functions.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "model/line_coder.h"

namespace zw {

struct Job {
  Mode mode = Mode::encode;
  std::string diskOrder;            // usable, in capitals
  std::int32_t shiftCode = 3;       // as given; the coder signs it for the mode
  std::optional<std::string> text;  // the text arguments joined by blanks; none: read standard input
};
struct Help {};
struct Version {};
struct BadInput {
  std::string message;
  bool showUsage = false;  // for a command line that is wrong in form, not in a value
};
using Invocation = std::variant<Job, Help, Version, BadInput>;

// `arguments` without the program's name.
Invocation parseInvocation(std::span<const std::string_view> arguments);

extern const std::string_view kUsage;  // the usage lines, and where to find more
extern const std::string_view kHelp;   // the text of --help

}  // namespace zw
