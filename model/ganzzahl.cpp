#include "model/ganzzahl.h"

#include <cstdint>

namespace zw {

KonvertierungsFehler::KonvertierungsFehler(std::string text)
    : std::runtime_error(meldung(text)), text_(std::move(text)) {}

std::string KonvertierungsFehler::meldung(std::string_view text) {
  std::string m = "'";
  m += text;
  m += "' is not a valid integer value";
  return m;
}

namespace {

int ziffernwert(char c, int basis) {
  int wert = -1;
  if (c >= '0' && c <= '9')
    wert = c - '0';
  else if (c >= 'a' && c <= 'f')
    wert = c - 'a' + 10;
  else if (c >= 'A' && c <= 'F')
    wert = c - 'A' + 10;
  return wert < basis ? wert : -1;
}

// Reads the digits from `pos` to the end; the magnitude is capped just above
// `grenze` so that any number of digits cannot overflow.
std::optional<std::uint64_t> ziffernLesen(std::string_view text, std::size_t pos, int basis, std::uint64_t grenze) {
  if (pos >= text.size()) return std::nullopt;
  std::uint64_t wert = 0;
  for (; pos < text.size(); ++pos) {
    const int ziffer = ziffernwert(text[pos], basis);
    if (ziffer < 0) return std::nullopt;
    wert = wert * static_cast<std::uint64_t>(basis) + static_cast<std::uint64_t>(ziffer);
    if (wert > grenze) return std::nullopt;
  }
  return wert;
}

}  // namespace

std::optional<std::int32_t> ganzzahlVersuchen(std::string_view text) {
  std::size_t pos = text.find_first_not_of(' ');
  if (pos == std::string_view::npos) return std::nullopt;

  std::size_t hexAb = std::string_view::npos;
  if (text[pos] == '$' || text[pos] == 'x' || text[pos] == 'X') {
    hexAb = pos + 1;
  } else if (text[pos] == '0' && pos + 1 < text.size() && (text[pos + 1] == 'x' || text[pos + 1] == 'X')) {
    hexAb = pos + 2;
  }
  if (hexAb != std::string_view::npos) {
    const auto wert = ziffernLesen(text, hexAb, 16, 0xFFFFFFFFu);
    if (!wert) return std::nullopt;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(*wert));  // two's complement
  }

  const bool negativ = text[pos] == '-';
  if (text[pos] == '-' || text[pos] == '+') ++pos;
  const std::uint64_t grenze = negativ ? 2147483648u : 2147483647u;
  const auto betrag = ziffernLesen(text, pos, 10, grenze);
  if (!betrag) return std::nullopt;
  const auto wert = static_cast<std::int64_t>(*betrag);
  return static_cast<std::int32_t>(negativ ? -wert : wert);
}

std::int32_t ganzzahl(std::string_view text) {
  if (const auto wert = ganzzahlVersuchen(text)) return *wert;
  throw KonvertierungsFehler(std::string(text));
}

}  // namespace zw
