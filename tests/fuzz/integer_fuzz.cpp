// Fuzz entry for the whole-number conversion: every input is read twice, by
// model/integer.cpp and by the slow reference below, and the two must agree on
// the value, on the rejection, and on the error that integer() raises.
//
// The reference shares nothing with the implementation on purpose: it walks the
// text byte by byte through an explicit state machine, keeps the digits as a
// string, and decides the range by comparing digit strings, so it needs no
// arithmetic that could itself overflow.
//
// Sections: reference reading | known answers for the reference | the check |
// libFuzzer entry.
#include "integer_check.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "model/integer.h"

namespace zw::fuzz {

// ---- reference reading ------------------------------------------------------

namespace {

enum class State {
  LeadingBlanks,  // only blanks so far
  AfterSign,      // "+" or "-" read, a decimal digit must follow
  Zero,           // a lone leading "0": decimal so far, or the start of "0x"
  Decimal,        // one or more decimal digits
  AfterPrefix,    // "$", "x", "X", "0x" or "0X" read, a hex digit must follow
  Hex,            // one or more hex digits after the prefix
  Rejected,
};

bool isDecimalDigit(char c) { return c >= '0' && c <= '9'; }

bool isHexDigit(char c) { return isDecimalDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

int hexValue(char c) {
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return c - '0';
}

std::string withoutLeadingZeros(const std::string& digits) {
  const std::size_t first = digits.find_first_not_of('0');
  return first == std::string::npos ? std::string() : digits.substr(first);
}

std::optional<std::int32_t> decimalValue(const std::string& digits, bool negative) {
  const std::string magnitude = withoutLeadingZeros(digits);
  // Equal-length digit strings compare like their numbers.
  const std::string limit = negative ? "2147483648" : "2147483647";
  if (magnitude.size() > limit.size()) return std::nullopt;
  if (magnitude.size() == limit.size() && magnitude > limit) return std::nullopt;
  std::int64_t value = 0;
  for (const char c : magnitude) value = value * 10 + (c - '0');
  return static_cast<std::int32_t>(negative ? -value : value);
}

std::optional<std::int32_t> hexValue(const std::string& digits) {
  const std::string magnitude = withoutLeadingZeros(digits);
  if (magnitude.size() > 8) return std::nullopt;  // above FFFFFFFF
  std::int64_t value = 0;
  for (const char c : magnitude) value = value * 16 + hexValue(c);
  // Two's complement spelled out: the upper half of 32 bits stands for negatives.
  if (value >= 0x80000000LL) value -= 0x100000000LL;
  return static_cast<std::int32_t>(value);
}

}  // namespace

std::optional<std::int32_t> reference(std::string_view text) {
  State state = State::LeadingBlanks;
  bool negative = false;
  std::string digits;
  for (const char c : text) {
    switch (state) {
      case State::LeadingBlanks:
        if (c == ' ') {
        } else if (c == '+' || c == '-') {
          negative = c == '-';
          state = State::AfterSign;
        } else if (c == '$' || c == 'x' || c == 'X') {
          state = State::AfterPrefix;
        } else if (c == '0') {
          digits += c;
          state = State::Zero;
        } else if (isDecimalDigit(c)) {
          digits += c;
          state = State::Decimal;
        } else {
          state = State::Rejected;
        }
        break;
      case State::AfterSign:
      case State::Decimal:
        if (isDecimalDigit(c)) {
          digits += c;
          state = State::Decimal;
        } else {
          state = State::Rejected;
        }
        break;
      case State::Zero:
        if (c == 'x' || c == 'X') {
          digits.clear();  // the "0" was part of the prefix
          state = State::AfterPrefix;
        } else if (isDecimalDigit(c)) {
          digits += c;
          state = State::Decimal;
        } else {
          state = State::Rejected;
        }
        break;
      case State::AfterPrefix:
      case State::Hex:
        if (isHexDigit(c)) {
          digits += c;
          state = State::Hex;
        } else {
          state = State::Rejected;
        }
        break;
      case State::Rejected: return std::nullopt;
    }
  }
  switch (state) {
    case State::Zero:
    case State::Decimal: return decimalValue(digits, negative);
    case State::Hex: return hexValue(digits);
    default: return std::nullopt;
  }
}

// ---- known answers for the reference ----------------------------------------

namespace {

struct KnownAnswer {
  std::string_view text;
  std::optional<std::int32_t> value;
};

// Worked out by hand from the rules; a reference that drifted would otherwise
// agree with a wrong implementation without anyone noticing.
constexpr KnownAnswer knownAnswers[] = {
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

std::string referenceErrors() {
  std::string report;
  for (const KnownAnswer& known : knownAnswers) {
    const auto value = reference(known.text);
    if (value != known.value) {
      report += "reference reads " + escaped(known.text) + " as " + asText(value) + ", by hand it is " +
                asText(known.value) + "\n";
    }
  }
  return report;
}

// ---- the check ------------------------------------------------------------------

std::string escaped(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7f && c != '"' && c != '\\') {
      out += c;
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", byte);
      out += hex;
    }
  }
  return out + "\"";
}

std::string asText(std::optional<std::int32_t> value) {
  return value ? std::to_string(*value) : std::string("rejected");
}

std::string disagreement(std::string_view input) {
  const auto expected = reference(input);
  const auto actual = tryInteger(input);
  const std::string prefix = "input " + escaped(input) + ": ";
  if (actual != expected) {
    return prefix + "tryInteger expected " + asText(expected) + ", got " + asText(actual);
  }
  try {
    const std::int32_t value = integer(input);
    if (!expected) return prefix + "integer() expected ConversionError, got " + std::to_string(value);
    if (value != *expected) return prefix + "integer() expected " + asText(expected) + ", got " + std::to_string(value);
  } catch (const ConversionError& error) {
    if (expected) return prefix + "integer() expected " + asText(expected) + ", got ConversionError";
    if (error.text() != input) return prefix + "text() is " + escaped(error.text());
    // what() is a C string: an input with a NUL byte can only show up to it.
    // text() above carries the whole input in that case.
    const std::string message = "'" + std::string(input) + "' is not a valid integer value";
    if (std::strcmp(error.what(), message.c_str()) != 0) return prefix + "what() is " + escaped(error.what());
  } catch (const std::exception& error) {
    return prefix + "integer() threw another error: " + error.what();
  }
  return {};
}

}  // namespace zw::fuzz

// ---- libFuzzer entry ------------------------------------------------------------

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const std::string report = zw::fuzz::referenceErrors();
  if (!report.empty()) {
    std::fputs(report.c_str(), stderr);
    std::abort();
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::string report = zw::fuzz::disagreement(input);
  if (!report.empty()) {
    std::fprintf(stderr, "%s\n", report.c_str());
    std::abort();  // libFuzzer saves the input as a crash artifact
  }
  return 0;
}
