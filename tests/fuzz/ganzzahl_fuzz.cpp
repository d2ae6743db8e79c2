// Fuzz entry for the whole-number conversion: every input is read twice, by
// model/ganzzahl.cpp and by the slow reference below, and the two must agree on
// the value, on the rejection, and on the error that ganzzahl() raises.
//
// The reference shares nothing with the implementation on purpose: it walks the
// text byte by byte through an explicit state machine, keeps the digits as a
// string, and decides the range by comparing digit strings, so it needs no
// arithmetic that could itself overflow.
//
// Sections: reference reading | known answers for the reference | the check |
// libFuzzer entry.
#include "ganzzahl_pruefung.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "model/ganzzahl.h"

namespace zw::fuzz {

// ---- reference reading ------------------------------------------------------

namespace {

enum class Zustand {
  Vorlauf,         // only blanks so far
  NachVorzeichen,  // "+" or "-" read, a decimal digit must follow
  Null,            // a lone leading "0": decimal so far, or the start of "0x"
  Dezimal,         // one or more decimal digits
  NachPraefix,     // "$", "x", "X", "0x" or "0X" read, a hex digit must follow
  Hex,             // one or more hex digits after the prefix
  Abgelehnt,
};

bool istDezimalziffer(char c) { return c >= '0' && c <= '9'; }

bool istHexziffer(char c) { return istDezimalziffer(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

int hexwert(char c) {
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return c - '0';
}

std::string ohneFuehrendeNullen(const std::string& ziffern) {
  const std::size_t erste = ziffern.find_first_not_of('0');
  return erste == std::string::npos ? std::string() : ziffern.substr(erste);
}

std::optional<std::int32_t> dezimalwert(const std::string& ziffern, bool negativ) {
  const std::string betrag = ohneFuehrendeNullen(ziffern);
  // Equal-length digit strings compare like their numbers.
  const std::string grenze = negativ ? "2147483648" : "2147483647";
  if (betrag.size() > grenze.size()) return std::nullopt;
  if (betrag.size() == grenze.size() && betrag > grenze) return std::nullopt;
  std::int64_t wert = 0;
  for (const char c : betrag) wert = wert * 10 + (c - '0');
  return static_cast<std::int32_t>(negativ ? -wert : wert);
}

std::optional<std::int32_t> hexwert(const std::string& ziffern) {
  const std::string betrag = ohneFuehrendeNullen(ziffern);
  if (betrag.size() > 8) return std::nullopt;  // above FFFFFFFF
  std::int64_t wert = 0;
  for (const char c : betrag) wert = wert * 16 + hexwert(c);
  // Two's complement spelled out: the upper half of 32 bits stands for negatives.
  if (wert >= 0x80000000LL) wert -= 0x100000000LL;
  return static_cast<std::int32_t>(wert);
}

}  // namespace

std::optional<std::int32_t> referenz(std::string_view text) {
  Zustand zustand = Zustand::Vorlauf;
  bool negativ = false;
  std::string ziffern;
  for (const char c : text) {
    switch (zustand) {
      case Zustand::Vorlauf:
        if (c == ' ') {
        } else if (c == '+' || c == '-') {
          negativ = c == '-';
          zustand = Zustand::NachVorzeichen;
        } else if (c == '$' || c == 'x' || c == 'X') {
          zustand = Zustand::NachPraefix;
        } else if (c == '0') {
          ziffern += c;
          zustand = Zustand::Null;
        } else if (istDezimalziffer(c)) {
          ziffern += c;
          zustand = Zustand::Dezimal;
        } else {
          zustand = Zustand::Abgelehnt;
        }
        break;
      case Zustand::NachVorzeichen:
      case Zustand::Dezimal:
        if (istDezimalziffer(c)) {
          ziffern += c;
          zustand = Zustand::Dezimal;
        } else {
          zustand = Zustand::Abgelehnt;
        }
        break;
      case Zustand::Null:
        if (c == 'x' || c == 'X') {
          ziffern.clear();  // the "0" was part of the prefix
          zustand = Zustand::NachPraefix;
        } else if (istDezimalziffer(c)) {
          ziffern += c;
          zustand = Zustand::Dezimal;
        } else {
          zustand = Zustand::Abgelehnt;
        }
        break;
      case Zustand::NachPraefix:
      case Zustand::Hex:
        if (istHexziffer(c)) {
          ziffern += c;
          zustand = Zustand::Hex;
        } else {
          zustand = Zustand::Abgelehnt;
        }
        break;
      case Zustand::Abgelehnt: return std::nullopt;
    }
  }
  switch (zustand) {
    case Zustand::Null:
    case Zustand::Dezimal: return dezimalwert(ziffern, negativ);
    case Zustand::Hex: return hexwert(ziffern);
    default: return std::nullopt;
  }
}

// ---- known answers for the reference ----------------------------------------

namespace {

struct Bekannt {
  std::string_view text;
  std::optional<std::int32_t> wert;
};

// Worked out by hand from the rules; a reference that drifted would otherwise
// agree with a wrong implementation without anyone noticing.
constexpr Bekannt bekannteAntworten[] = {
    {"3", 3},
    {"  -42", -42},
    {"+0", 0},
    {"-0", 0},
    {"0", 0},
    {"007", 7},
    {"2147483647", 2147483647},
    {"-2147483648", INT32_MIN},
    {"0000000000002147483647", 2147483647},
    {"$1D", 29},
    {"x1d", 29},
    {"X1D", 29},
    {"0x1D", 29},
    {"0X1d", 29},
    {"$7FFFFFFF", 2147483647},
    {"$80000000", INT32_MIN},
    {"$FFFFFFFF", -1},
    {"0x00000000FFFFFFFE", -2},
    {"", std::nullopt},
    {"   ", std::nullopt},
    {"3 ", std::nullopt},
    {"\t3", std::nullopt},
    {"-", std::nullopt},
    {"0x", std::nullopt},
    {"$", std::nullopt},
    {"-$1", std::nullopt},
    {"+0x1", std::nullopt},
    {"00x1", std::nullopt},
    {"$-1", std::nullopt},
    {"2147483648", std::nullopt},
    {"-2147483649", std::nullopt},
    {"4294967295", std::nullopt},
    {"$100000000", std::nullopt},
    {"$G", std::nullopt},
    {std::string_view("3\0", 2), std::nullopt},
};

}  // namespace

std::string referenzFehler() {
  std::string bericht;
  for (const Bekannt& fall : bekannteAntworten) {
    const auto wert = referenz(fall.text);
    if (wert != fall.wert) {
      bericht += "reference reads " + sichtbar(fall.text) + " as " + alsText(wert) + ", by hand it is " +
                 alsText(fall.wert) + "\n";
    }
  }
  return bericht;
}

// ---- the check ------------------------------------------------------------------

std::string sichtbar(std::string_view text) {
  std::string aus = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7f && c != '"' && c != '\\') {
      aus += c;
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", byte);
      aus += hex;
    }
  }
  return aus + "\"";
}

std::string alsText(std::optional<std::int32_t> wert) { return wert ? std::to_string(*wert) : std::string("rejected"); }

std::string abweichung(std::string_view eingabe) {
  const auto erwartet = referenz(eingabe);
  const auto erhalten = ganzzahlVersuchen(eingabe);
  const std::string vor = "input " + sichtbar(eingabe) + ": ";
  if (erhalten != erwartet) {
    return vor + "ganzzahlVersuchen expected " + alsText(erwartet) + ", got " + alsText(erhalten);
  }
  try {
    const std::int32_t wert = ganzzahl(eingabe);
    if (!erwartet) return vor + "ganzzahl expected KonvertierungsFehler, got " + std::to_string(wert);
    if (wert != *erwartet) return vor + "ganzzahl expected " + alsText(erwartet) + ", got " + std::to_string(wert);
  } catch (const KonvertierungsFehler& fehler) {
    if (erwartet) return vor + "ganzzahl expected " + alsText(erwartet) + ", got KonvertierungsFehler";
    if (fehler.text() != eingabe) return vor + "text() is " + sichtbar(fehler.text());
    // what() is a C string: an input with a NUL byte can only show up to it.
    // text() above carries the whole input in that case.
    const std::string meldung = "'" + std::string(eingabe) + "' is not a valid integer value";
    if (std::strcmp(fehler.what(), meldung.c_str()) != 0) return vor + "what() is " + sichtbar(fehler.what());
  } catch (const std::exception& fehler) {
    return vor + "ganzzahl threw another error: " + fehler.what();
  }
  return {};
}

}  // namespace zw::fuzz

// ---- libFuzzer entry ------------------------------------------------------------

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const std::string bericht = zw::fuzz::referenzFehler();
  if (!bericht.empty()) {
    std::fputs(bericht.c_str(), stderr);
    std::abort();
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  const std::string_view eingabe(reinterpret_cast<const char*>(daten), groesse);
  const std::string bericht = zw::fuzz::abweichung(eingabe);
  if (!bericht.empty()) {
    std::fprintf(stderr, "%s\n", bericht.c_str());
    std::abort();  // libFuzzer saves the input as a crash artifact
  }
  return 0;
}
