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

#include "model/zeilenkodierung.h"

namespace zw {

struct Auftrag {
  Betrieb betrieb = Betrieb::kodieren;
  std::string reihenfolge;             // usable, in capitals
  std::int32_t verschiebungskode = 3;  // as given; the coder signs it for the mode
  std::optional<std::string> text;     // the text arguments joined by blanks; none: read standard input
};
struct Hilfe {};
struct Version {};
struct Fehleingabe {
  std::string meldung;
  bool gebrauchZeigen = false;  // for a command line that is wrong in form, not in a value
};
using Aufruf = std::variant<Auftrag, Hilfe, Version, Fehleingabe>;

// `argumente` without the program's name.
Aufruf aufrufLesen(std::span<const std::string_view> argumente);

extern const std::string_view kGebrauch;  // the usage lines, and where to find more
extern const std::string_view kHilfe;     // the text of --help

}  // namespace zw
