#include "text/invocation.h"

#include <charconv>
#include <iterator>

#include "model/constants.h"
#include "model/cylinder.h"
#include "model/integer.h"
#include "model/letters.h"

namespace zw {

// The usage lines, which open the help too.
#define ZW_SYNOPSIS                                                                    \
  "Usage: zidiriraz-text kodieren|encode [--reihenfolge|--order ORDER]\n"              \
  "           [--kode|--code CODE] [TEXT...]\n"                                        \
  "       zidiriraz-text dekodieren|decode [--reihenfolge|--order ORDER]\n"            \
  "           [--kode|--code CODE|auto] [TEXT...]\n"                                   \
  "       zidiriraz-text zeilen|rows [--reihenfolge|--order ORDER] [TEXT...]\n"        \
  "       zidiriraz-text brechen|break [--wort|--word WORD]... [--anzahl|--count N]\n" \
  "           [--verlauf|--trace] [TEXT...]\n"                                         \
  "       zidiriraz-text streifen|strips [--reihenfolge|--order ORDER]\n"              \
  "           [--papier|--paper a4|letter] [--ausgabe|--output FILE]\n"                \
  "       zidiriraz-text --help | --version\n"

const std::string_view kUsage = ZW_SYNOPSIS "Try 'zidiriraz-text --help' for more information.\n";

const std::string_view kHelp = ZW_SYNOPSIS
    "\n"
    "Works a message of any length on the cylinder of Zidiriraz-Walze, as on the\n"
    "device: the letters are cut into lines of 25, and each line is done as a run\n"
    "of the window does it, with the same disk order and shift code. Every mode\n"
    "and option has a German and an English name; both mean the same.\n"
    "\n"
    "  kodieren, encode     encodes: one line for each line of 25 letters\n"
    "  dekodieren, decode   decodes, likewise; with --kode auto it finds the shift\n"
    "                       code by reading, decodes with it and writes the code\n"
    "                       to standard error as \"shift code: -N\"\n"
    "  zeilen, rows         for each line of 25 cipher letters (and the shorter\n"
    "                       last one), the 25 other rows of the cylinder, the most\n"
    "                       readable first, one a line as CODE<TAB>ROW, where\n"
    "                       dekodieren with shift code CODE gives ROW; an empty\n"
    "                       line follows each line's rows\n"
    "  brechen, break       finds the disk order and the shift code of a message\n"
    "                       that kodieren wrote, from the cipher text alone or\n"
    "                       with probable words; prints ORDER<TAB>CODE (CODE as\n"
    "                       kodieren took it, 1 to 25), the message decoded with\n"
    "                       them and an empty line; '?' in ORDER and '.' in the\n"
    "                       message where the text cannot settle a place\n"
    "  streifen, strips     the 25 disks in the disk order as strips to cut out,\n"
    "                       one page of PDF: each strip with its number, its disk\n"
    "                       letter and its alphabet twice over, so that laid side\n"
    "                       by side as printed a line reads a row of the cylinder;\n"
    "                       cut along the solid lines, fold along the dashed one\n"
    "\n"
    "The text is the TEXT arguments, joined by blanks, or else standard input\n"
    "(UTF-8). Letters are upper-cased as the window's fields do it; only A to Z\n"
    "count, and everything else (umlauts, digits, blanks, punctuation) falls away.\n"
    "\n"
    "  --reihenfolge, --order ORDER\n"
    "                       the disk order: 25 disk letters B to Z, naming the\n"
    "                       disks from the left column to the right\n"
    "                       (default BCDEFGHIJKLMNOPQRSTUVWXYZ)\n"
    "  --kode, --code CODE  the shift code (default 3): a whole number, decimal or\n"
    "                       hexadecimal after $, x, X, 0x or 0X; kodieren takes it\n"
    "                       as zero or positive, dekodieren as zero or negative;\n"
    "                       auto: dekodieren finds it by reading\n"
    "  --wort, --word WORD  for brechen: a word the message surely holds; may be\n"
    "                       given more than once\n"
    "  --anzahl, --count N  for brechen: the N best results (default 1)\n"
    "  --verlauf, --trace   for brechen: how the search goes, on standard error\n"
    "  --papier, --paper a4|letter\n"
    "                       for streifen: the paper, A4 (default) or US Letter\n"
    "  --ausgabe, --output FILE\n"
    "                       for streifen: write the PDF to FILE, not to standard\n"
    "                       output\n"
    "  --help               show this help and exit\n"
    "  --version            show the version and exit\n"
    "\n"
    "Exit status: 0 when done, 1 when reading or writing failed, 2 for a wrong\n"
    "command line, disk order, shift code, word or count (then nothing is written\n"
    "to standard output), 3 when brechen finds no place where a probable word can\n"
    "stand, or none where all of them stand under one key.\n";
#undef ZW_SYNOPSIS

namespace {

enum class Command { encode, decode, rows, breakCipher, strips };
enum class Option { diskOrder, shiftCode, word, count, trace, paper, output };

struct Name {
  std::string_view german;
  std::string_view english;
};

struct ModeName {
  Name name;
  Command command;
};
constexpr ModeName kModes[] = {{{"kodieren", "encode"}, Command::encode},
                               {{"dekodieren", "decode"}, Command::decode},
                               {{"zeilen", "rows"}, Command::rows},
                               {{"brechen", "break"}, Command::breakCipher},
                               {{"streifen", "strips"}, Command::strips}};

struct OptionName {
  Name name;
  Option option;
  bool takesValue;
};
constexpr OptionName kOptions[] = {{{"--reihenfolge", "--order"}, Option::diskOrder, true},
                                   {{"--kode", "--code"}, Option::shiftCode, true},
                                   {{"--wort", "--word"}, Option::word, true},
                                   {{"--anzahl", "--count"}, Option::count, true},
                                   {{"--verlauf", "--trace"}, Option::trace, false},
                                   {{"--papier", "--paper"}, Option::paper, true},
                                   {{"--ausgabe", "--output"}, Option::output, true}};

bool modeTakes(Command command, Option option) {
  switch (command) {
    case Command::encode:
    case Command::decode: return option == Option::diskOrder || option == Option::shiftCode;
    case Command::rows: return option == Option::diskOrder;
    case Command::breakCipher: return option == Option::word || option == Option::count || option == Option::trace;
    case Command::strips: return option == Option::diskOrder || option == Option::paper || option == Option::output;
  }
  return false;
}

// "kodieren (encode), dekodieren (decode), zeilen (rows) or brechen (break)"
std::string modeList() {
  std::string list;
  const std::size_t count = std::size(kModes);
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0) list += i + 1 == count ? " or " : ", ";
    list += std::string(kModes[i].name.german) + " (" + std::string(kModes[i].name.english) + ")";
  }
  return list;
}

// A UTF-8 continuation byte belongs to the character before it.
bool isContinuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// The first character that is no disk letter, or else the length; a typo must
// be shown, never mended into another key. Every character before the first
// bad one is a one-byte letter, so its place is its byte index + 1.
std::optional<std::string> diskOrderError(std::string_view diskOrder, std::string_view asGiven) {
  const std::string prefix = "disk order '" + std::string(asGiven) + "': ";
  for (std::size_t i = 0; i < diskOrder.size(); ++i) {
    if (allDiskLetters(diskOrder.substr(i, 1))) continue;
    std::size_t end = i + 1;
    if (static_cast<unsigned char>(diskOrder[i]) >= 0xC0) {
      while (end < diskOrder.size() && isContinuation(diskOrder[end])) ++end;
    }
    return prefix + "'" + std::string(diskOrder.substr(i, end - i)) + "' at place " + std::to_string(i + 1) +
           " names no disk; the disk letters are B to Z";
  }
  if (usableDiskOrder(diskOrder)) return std::nullopt;
  const std::size_t length = diskOrder.size();
  return prefix + std::to_string(length) + (length == 1 ? " letter" : " letters") + ", but the cylinder has " +
         std::to_string(kDisks) + " disks";
}

bool holdsALetter(std::string_view word) {
  for (const char c : upperCase(word)) {
    if (c >= 'A' && c <= 'Z') return true;
  }
  return false;
}

// Plain decimal digits, nothing else: a count has no sign, blanks or base.
std::optional<std::size_t> positiveCount(std::string_view text) {
  std::size_t value = 0;
  const char* end = text.data() + text.size();
  if (text.empty() || text[0] < '0' || text[0] > '9') return std::nullopt;
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end || value == 0) return std::nullopt;
  return value;
}

std::optional<Paper> paperNamed(std::string_view name) {
  const std::string lower = [&] {
    std::string text(name);
    for (char& c : text) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    return text;
  }();
  if (lower == "a4") return Paper::a4;
  if (lower == "letter") return Paper::letter;
  return std::nullopt;
}

BadInput usageError(std::string message) { return {std::move(message), true}; }

// What the loop over the arguments gathers, each value as typed.
struct Gathered {
  std::optional<std::string_view> mode;
  std::string_view diskOrder = kDefaultDiskOrder;
  std::string_view code = "3";
  std::vector<std::string> words;
  std::string_view count = "1";
  bool trace = false;
  std::string_view paper = "a4";
  std::optional<std::string_view> output;
  struct GivenOption {
    std::string_view name;  // as typed, for a mode that does not take it
    Option option;
  };
  std::vector<GivenOption> options;
  std::optional<std::string> text;
};

}  // namespace

Invocation parseInvocation(std::span<const std::string_view> arguments) {
  Gathered given;
  bool textOnly = false;  // after "--", a word that begins with '-' is text too

  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view word = arguments[i];
    if (!textOnly && word == "--") {
      textOnly = true;
      continue;
    }
    if (textOnly || word.size() < 2 || word[0] != '-') {
      if (!given.mode) {
        given.mode = word;
      } else {
        if (given.text) {
          given.text->push_back(' ');
        } else {
          given.text.emplace();
        }
        given.text->append(word);
      }
      continue;
    }
    if (word == "--help") return Help{};
    if (word == "--version") return Version{};

    const std::size_t equalsSign = word.find('=');
    const std::string_view name = word.substr(0, equalsSign);
    const OptionName* option = nullptr;
    for (const OptionName& o : kOptions) {
      if (name == o.name.german || name == o.name.english) option = &o;
    }
    if (!option) return usageError("unknown option '" + std::string(word) + "'");
    given.options.push_back({name, option->option});
    if (!option->takesValue) {
      if (equalsSign != std::string_view::npos) return usageError("option '" + std::string(name) + "' takes no value");
      given.trace = true;
      continue;
    }
    std::string_view value;
    if (equalsSign != std::string_view::npos) {
      value = word.substr(equalsSign + 1);
    } else if (i + 1 < arguments.size()) {
      value = arguments[++i];  // whatever it is, "-3" included
    } else {
      return usageError("option '" + std::string(name) + "' needs a value");
    }
    switch (option->option) {
      case Option::diskOrder: given.diskOrder = value; break;
      case Option::shiftCode: given.code = value; break;
      case Option::word: given.words.emplace_back(value); break;
      case Option::count: given.count = value; break;
      case Option::paper: given.paper = value; break;
      case Option::output: given.output = value; break;
      case Option::trace: break;
    }
  }

  if (!given.mode) return usageError("no mode given; it is " + modeList());
  const ModeName* mode = nullptr;
  for (const ModeName& m : kModes) {
    if (*given.mode == m.name.german || *given.mode == m.name.english) mode = &m;
  }
  if (!mode) return usageError("unknown mode '" + std::string(*given.mode) + "'; it is " + modeList());
  for (const Gathered::GivenOption& option : given.options) {
    if (!modeTakes(mode->command, option.option)) {
      return usageError("option '" + std::string(option.name) + "' is not for " + std::string(*given.mode));
    }
  }

  if (mode->command == Command::breakCipher) {
    BreakJob job;
    for (const std::string& w : given.words) {
      if (!holdsALetter(w)) return BadInput{"word '" + w + "' holds no letter A to Z"};
    }
    const auto count = positiveCount(given.count);
    if (!count)
      return BadInput{"count '" + std::string(given.count) + "': the number of results is a whole number from 1 up"};
    job.words = std::move(given.words);
    job.resultCount = *count;
    job.trace = given.trace;
    job.text = std::move(given.text);
    return job;
  }

  std::string diskOrder = upperCase(given.diskOrder);
  if (auto error = diskOrderError(diskOrder, given.diskOrder)) return BadInput{std::move(*error)};
  if (mode->command == Command::rows) return RowsJob{std::move(diskOrder), std::move(given.text)};
  if (mode->command == Command::strips) {
    if (given.text) return usageError(std::string(*given.mode) + " takes no text");
    const auto paper = paperNamed(given.paper);
    if (!paper) return BadInput{"paper '" + std::string(given.paper) + "': it is a4 or letter"};
    if (given.output && given.output->empty()) return BadInput{"output file: the name is empty"};
    return StripsJob{std::move(diskOrder), *paper,
                     given.output ? std::optional<std::string>(*given.output) : std::nullopt};
  }

  if (given.code == "auto") {
    if (mode->command != Command::decode) {
      return BadInput{"shift code 'auto': only dekodieren (decode) finds the shift code by reading"};
    }
    return AutoDecodeJob{std::move(diskOrder), std::move(given.text)};
  }
  const auto value = tryInteger(given.code);
  // The same words as the window's error box.
  if (!value) return BadInput{ConversionError::message(given.code) + "."};
  return CodeJob{mode->command == Command::encode ? Mode::encode : Mode::decode, std::move(diskOrder), *value,
                 std::move(given.text)};
}

}  // namespace zw
