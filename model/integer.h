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

// The one error ordinary use can raise. Carries the whole offending text,
// NUL bytes included; what() is the message for it, which a NUL would cut.
class ConversionError : public std::runtime_error {
public:
  explicit ConversionError(std::string text);
  const std::string& text() const { return text_; }

  // The message with `text` standing for the field's text, for a caller that
  // shows the text in a form of its own (quoted, shortened, made visible).
  static std::string message(std::string_view text);

private:
  std::string text_;
};

std::optional<std::int32_t> tryInteger(std::string_view text);

// As tryInteger, but a whole number beyond 32 bits reads as the nearest 32-bit
// value, -2147483648 or 2147483647, instead of as none: a field with a range
// takes 99999999999999999999 as its upper end, not as an unreadable text.
std::optional<std::int32_t> trySaturatingInteger(std::string_view text);

// Throws ConversionError with "'<text>' is not a valid integer value".
std::int32_t integer(std::string_view text);

}  // namespace zw
