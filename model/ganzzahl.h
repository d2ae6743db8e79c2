// Whole-number conversion of a field's text, as the shift code and the speed
// field read it: leading blanks, an optional sign with decimal digits, or one of
// the hex prefixes $ x X 0x 0X with hex digits; nothing may follow. Decimal
// values must fit a signed 32-bit integer; hex goes up to FFFFFFFF and wraps
// into two's complement.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zw {

// The one error ordinary use can raise. Carries the whole offending text.
class KonvertierungsFehler : public std::runtime_error {
public:
  explicit KonvertierungsFehler(std::string text);
  const std::string& text() const { return text_; }

private:
  std::string text_;
};

std::optional<std::int32_t> ganzzahlVersuchen(std::string_view text);

// Throws KonvertierungsFehler with "'<text>' is not a valid integer value".
std::int32_t ganzzahl(std::string_view text);

}  // namespace zw
