#include "model/integer.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace zw {

ConversionError::ConversionError(std::string text) : std::runtime_error(message(text)), text_(std::move(text)) {}

std::string ConversionError::message(std::string_view text) {
  std::string m = "'";
  m += text;
  m += "' is not a valid integer value";
  return m;
}

namespace {

int digitValue(char c, int base) {
  int value = -1;
  if (c >= '0' && c <= '9')
    value = c - '0';
  else if (c >= 'a' && c <= 'f')
    value = c - 'a' + 10;
  else if (c >= 'A' && c <= 'F')
    value = c - 'A' + 10;
  return value < base ? value : -1;
}

// What a number too large for 32 bits reads as: none, or the nearest 32-bit value.
enum class TooLarge { fails, saturates };

// Reads the digits from `pos` to the end; the magnitude is capped at
// `limit` + 1 so that any number of digits cannot overflow. A magnitude
// beyond `limit` fails, or comes back as `limit` + 1 when it saturates.
std::optional<std::uint64_t> readDigits(std::string_view text, std::size_t pos, int base, std::uint64_t limit,
                                        TooLarge tooLarge) {
  if (pos >= text.size()) return std::nullopt;
  std::uint64_t value = 0;
  for (; pos < text.size(); ++pos) {
    const int digit = digitValue(text[pos], base);
    if (digit < 0) return std::nullopt;
    value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
    if (value > limit) {
      if (tooLarge == TooLarge::fails) return std::nullopt;
      value = limit + 1;
    }
  }
  return value;
}

std::optional<std::int32_t> readInteger(std::string_view text, TooLarge tooLarge) {
  std::size_t pos = text.find_first_not_of(' ');
  if (pos == std::string_view::npos) return std::nullopt;

  std::size_t hexStart = std::string_view::npos;
  if (text[pos] == '$' || text[pos] == 'x' || text[pos] == 'X') {
    hexStart = pos + 1;
  } else if (text[pos] == '0' && pos + 1 < text.size() && (text[pos + 1] == 'x' || text[pos + 1] == 'X')) {
    hexStart = pos + 2;
  }
  if (hexStart != std::string_view::npos) {
    const auto value = readDigits(text, hexStart, 16, 0xFFFFFFFFu, tooLarge);
    if (!value) return std::nullopt;
    if (*value > 0xFFFFFFFFu) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(*value));  // two's complement
  }

  const bool negative = text[pos] == '-';
  if (text[pos] == '-' || text[pos] == '+') ++pos;
  const std::uint64_t limit = negative ? 2147483648u : 2147483647u;
  const auto magnitude = readDigits(text, pos, 10, limit, tooLarge);
  if (!magnitude) return std::nullopt;
  const auto value = static_cast<std::int64_t>(std::min(*magnitude, limit));
  return static_cast<std::int32_t>(negative ? -value : value);
}

}  // namespace

std::optional<std::int32_t> tryInteger(std::string_view text) { return readInteger(text, TooLarge::fails); }

std::optional<std::int32_t> trySaturatingInteger(std::string_view text) {
  return readInteger(text, TooLarge::saturates);
}

std::int32_t integer(std::string_view text) {
  if (const auto value = tryInteger(text)) return *value;
  throw ConversionError(std::string(text));
}

}  // namespace zw
