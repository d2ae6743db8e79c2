#include "text/invocation.h"

#include <algorithm>
#include <charconv>
#include <iterator>

#include "analysis/breaker.h"
#include "model/constants.h"
#include "model/cylinder.h"
#include "model/integer.h"
#include "model/letters.h"

namespace zw {

namespace {

constexpr Option kCodingOptions[] = {Option::diskOrder, Option::shiftCode};
constexpr Option kRowsOptions[] = {Option::diskOrder};
constexpr Option kBreakOptions[] = {Option::word, Option::count, Option::trace};
constexpr Option kStripsOptions[] = {Option::diskOrder, Option::paper, Option::output};

constexpr ModeFacts kModeTable[] = {
    {{"kodieren", "encode"}, Command::encode, kCodingOptions, "encodes: one line for each line of 25 letters"},
    {{"dekodieren", "decode"},
     Command::decode,
     kCodingOptions,
     "decodes, likewise; with --kode auto it finds the shift\n"
     "code by reading, decodes with it and writes the code\n"
     "to standard error as \"shift code: -N\""},
    {{"zeilen", "rows"},
     Command::rows,
     kRowsOptions,
     "for each line of 25 cipher letters (and the shorter\n"
     "last one), the 25 other rows of the cylinder, the most\n"
     "readable first, one a line as CODE<TAB>ROW, where\n"
     "dekodieren with shift code CODE gives ROW; an empty\n"
     "line follows each line's rows"},
    {{"brechen", "break"},
     Command::breakCipher,
     kBreakOptions,
     "finds the disk order and the shift code of a message\n"
     "that kodieren wrote, from the cipher text alone or\n"
     "with probable words; prints ORDER<TAB>CODE (CODE as\n"
     "kodieren took it, 1 to 25), the message decoded with\n"
     "them and an empty line; '?' in ORDER and CODE and '.'\n"
     "in the message where the text does not settle them"},
    {{"streifen", "strips"},
     Command::strips,
     kStripsOptions,
     "the 25 disks in the disk order as strips to cut out,\n"
     "one page of PDF: each strip with its number, its disk\n"
     "letter and its alphabet twice over, so that laid side\n"
     "by side as printed a line reads a row of the cylinder;\n"
     "cut along the solid lines, fold along the dashed one"},
};

constexpr OptionFacts kOptionTable[] = {
    {{"--reihenfolge", "--order"},
     Option::diskOrder,
     "ORDER",
     "the disk order: 25 disk letters B to Z, naming the\n"
     "disks from the left column to the right\n"
     "(default BCDEFGHIJKLMNOPQRSTUVWXYZ)"},
    {{"--kode", "--code"},
     Option::shiftCode,
     "CODE",
     "the shift code (default 3): a whole number, decimal or\n"
     "hexadecimal after $, x, X, 0x or 0X; kodieren takes it\n"
     "as zero or positive, dekodieren as zero or negative;\n"
     "auto: dekodieren finds it by reading"},
    {{"--wort", "--word"},
     Option::word,
     "WORD",
     "for brechen: a word the message surely holds; may be\n"
     "given more than once, 64 different words at most"},
    {{"--anzahl", "--count"}, Option::count, "N", "for brechen: the N best results (default 1)"},
    {{"--verlauf", "--trace"}, Option::trace, "", "for brechen: how the search goes, on standard error"},
    {{"--papier", "--paper"}, Option::paper, "a4|letter", "for streifen: the paper, A4 (default) or US Letter"},
    {{"--ausgabe", "--output"},
     Option::output,
     "FILE",
     "for streifen: write the PDF to FILE, not to standard\n"
     "output"},
};

const OptionFacts& factsOf(Option option) {
  return *std::find_if(std::begin(kOptionTable), std::end(kOptionTable),
                       [&](const OptionFacts& facts) { return facts.option == option; });
}

bool modeTakes(const ModeFacts& mode, Option option) {
  return std::find(mode.options.begin(), mode.options.end(), option) != mode.options.end();
}

// "kodieren (encode), dekodieren (decode), zeilen (rows) or brechen (break)"
std::string modeList() {
  std::string list;
  const std::size_t count = std::size(kModeTable);
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0) list += i + 1 == count ? " or " : ", ";
    list += std::string(kModeTable[i].names.german) + " (" + std::string(kModeTable[i].names.english) + ")";
  }
  return list;
}

// The usage lines, which open the help too, wrapped before 80 columns.
std::string synopsis() {
  std::string text;
  for (std::size_t m = 0; m < std::size(kModeTable); ++m) {
    const ModeFacts& mode = kModeTable[m];
    std::string line = std::string(m == 0 ? "Usage: " : "       ") + "zidiriraz-text " +
                       std::string(mode.names.german) + "|" + std::string(mode.names.english);
    for (const Option option : mode.options) {
      const OptionFacts& facts = factsOf(option);
      std::string part = " [" + std::string(facts.names.german) + "|" + std::string(facts.names.english);
      if (!facts.value.empty()) part += " " + std::string(facts.value);
      if (option == Option::shiftCode && mode.command == Command::decode) {
        part += "|" + std::string(kAutomaticShiftCode);
      }
      part += option == Option::word ? "]..." : "]";
      if (line.size() + part.size() > 72) {
        text += line + "\n";
        line = "          ";
      }
      line += part;
    }
    text += line + " [TEXT...]\n";
  }
  return text + "       zidiriraz-text --help | --version\n";
}

// A help entry: the name in a column 23 wide, the help's lines beside it.
void addEntry(std::string& text, const std::string& name, std::string_view help) {
  std::string first = "  " + name;
  if (first.size() >= 22) {
    text += first + "\n";
    first.clear();
  }
  first.resize(23, ' ');
  bool firstLine = true;
  for (std::size_t at = 0; at <= help.size();) {
    const std::size_t end = std::min(help.find('\n', at), help.size());
    text += (firstLine ? first : std::string(23, ' ')) + std::string(help.substr(at, end - at)) + "\n";
    firstLine = false;
    at = end + 1;
  }
}

// A UTF-8 continuation byte belongs to the character before it.
bool isContinuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// The first character that is no disk letter, or else the length; a typo must
// be shown, never mended into another key. Every character before the first
// bad one is a one-byte letter, so its place is its byte index + 1.
std::optional<std::string> diskOrderError(std::string_view diskOrder, std::string_view asGiven) {
  const std::string prefix = "disk order '" + shortened(asGiven) + "': ";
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
  std::string lower(name);
  for (char& c : lower) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  if (lower == "a4") return Paper::a4;
  if (lower == "letter") return Paper::letter;
  return std::nullopt;
}

BadInput usageError(std::string message) { return {std::move(message), true}; }

// What the loop over the arguments gathers, each value as typed.
struct Gathered {
  std::optional<std::string_view> mode;
  std::string_view diskOrder = kDefaultDiskOrder;
  std::string_view code = kDefaultShiftCode;
  std::vector<std::string> words;
  std::string_view count = kDefaultCount;
  bool trace = false;
  std::string_view paper = kDefaultPaper;
  std::optional<std::string_view> output;
  struct GivenOption {
    std::string_view name;  // as typed, for a mode that does not take it
    Option option;
  };
  std::vector<GivenOption> options;
  std::optional<std::string> text;
};

}  // namespace

std::string shortened(std::string_view argument) {
  if (argument.size() <= kMostQuoted) return std::string(argument);
  const auto boundary = [&](std::size_t at) {
    while (at > 0 && at < argument.size() && isContinuation(argument[at])) --at;
    return at;
  };
  const std::size_t half = (kMostQuoted - 3) / 2;
  const std::size_t headEnd = boundary(half);
  const std::size_t tailStart = boundary(argument.size() - half);
  return std::string(argument.substr(0, headEnd)) + "..." + std::string(argument.substr(tailStart));
}

std::string usage() { return synopsis() + "Try 'zidiriraz-text --help' for more information.\n"; }

std::string help() {
  std::string text = synopsis();
  text +=
      "\n"
      "Works a message of any length on the cylinder of Zidiriraz-Walze, as on the\n"
      "device: the letters are cut into lines of 25, and each line is done as a run\n"
      "of the window does it, with the same disk order and shift code. Every mode\n"
      "and option has a German and an English name; both mean the same.\n"
      "\n";
  for (const ModeFacts& mode : kModeTable) {
    addEntry(text, std::string(mode.names.german) + ", " + std::string(mode.names.english), mode.help);
  }
  text +=
      "\n"
      "The text is the TEXT arguments, joined by blanks, or else standard input\n"
      "(UTF-8). Letters are upper-cased as the window's fields do it; only A to Z\n"
      "count, and everything else (umlauts, digits, blanks, punctuation) falls away.\n"
      "\n";
  for (const OptionFacts& option : kOptionTable) {
    std::string name = std::string(option.names.german) + ", " + std::string(option.names.english);
    if (!option.value.empty()) name += " " + std::string(option.value);
    addEntry(text, name, option.help);
  }
  addEntry(text, "--help", "show this help and exit");
  addEntry(text, "--version", "show the version and exit");
  text += "\nExit status: " + std::to_string(static_cast<int>(ExitStatus::done)) + " when done, " +
          std::to_string(static_cast<int>(ExitStatus::streamFailed)) + " when reading or writing failed, " +
          std::to_string(static_cast<int>(ExitStatus::wrongCommandLine)) +
          " for a wrong\n"
          "command line, disk order, shift code, word or count (then nothing is written\n"
          "to standard output), " +
          std::to_string(static_cast<int>(ExitStatus::wordsDoNotStand)) +
          " when brechen finds no place where a probable word can\n"
          "stand, none where all of them stand under one key, or a word longer than\n"
          "the message.\n";
  return text;
}

const std::span<const ModeFacts> kModes = kModeTable;
const std::span<const OptionFacts> kOptions = kOptionTable;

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
    const OptionFacts* option = nullptr;
    for (const OptionFacts& o : kOptionTable) {
      if (name == o.names.german || name == o.names.english) option = &o;
    }
    if (!option) return usageError("unknown option '" + shortened(word) + "'");
    given.options.push_back({name, option->option});
    if (option->value.empty()) {
      if (equalsSign != std::string_view::npos) return usageError("option '" + shortened(name) + "' takes no value");
      given.trace = true;
      continue;
    }
    std::string_view value;
    if (equalsSign != std::string_view::npos) {
      value = word.substr(equalsSign + 1);
    } else if (i + 1 < arguments.size()) {
      value = arguments[++i];  // whatever it is, "-3" included
    } else {
      return usageError("option '" + shortened(name) + "' needs a value");
    }
    switch (option->option) {
      case Option::diskOrder: given.diskOrder = value; break;
      case Option::shiftCode: given.code = value; break;
      case Option::word: given.words.emplace_back(value); break;
      case Option::count: given.count = value; break;
      case Option::trace: break;
      case Option::paper: given.paper = value; break;
      case Option::output: given.output = value; break;
    }
  }

  if (!given.mode) return usageError("no mode given; it is " + modeList());
  const ModeFacts* mode = nullptr;
  for (const ModeFacts& m : kModeTable) {
    if (*given.mode == m.names.german || *given.mode == m.names.english) mode = &m;
  }
  if (!mode) return usageError("unknown mode '" + shortened(*given.mode) + "'; it is " + modeList());
  for (const Gathered::GivenOption& option : given.options) {
    if (!modeTakes(*mode, option.option)) {
      return usageError("option '" + shortened(option.name) + "' is not for " + shortened(*given.mode));
    }
  }

  if (mode->command == Command::breakCipher) {
    BreakJob job;
    for (const std::string& w : given.words) {
      if (!holdsALetter(w)) return BadInput{"word '" + shortened(w) + "' holds no letter A to Z"};
    }
    std::vector<std::string> distinct;
    for (const std::string& w : given.words) {
      std::string letters;
      for (const char c : upperCase(w)) {
        if (c >= 'A' && c <= 'Z') letters.push_back(c);
      }
      if (std::find(distinct.begin(), distinct.end(), letters) == distinct.end()) distinct.push_back(letters);
    }
    if (distinct.size() > kMostWords) {
      return BadInput{std::to_string(distinct.size()) + " different probable words; brechen takes " +
                      std::to_string(kMostWords) + " at most"};
    }
    const auto count = positiveCount(given.count);
    if (!count)
      return BadInput{"count '" + shortened(given.count) + "': the number of results is a whole number from 1 up"};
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
    if (given.text) return usageError(shortened(*given.mode) + " takes no text");
    const auto paper = paperNamed(given.paper);
    if (!paper) return BadInput{"paper '" + shortened(given.paper) + "': it is a4 or letter"};
    if (given.output && given.output->empty()) return BadInput{"output file: the name is empty"};
    return StripsJob{std::move(diskOrder), *paper,
                     given.output ? std::optional<std::string>(*given.output) : std::nullopt};
  }

  if (given.code == kAutomaticShiftCode) {
    if (mode->command != Command::decode) {
      return BadInput{"shift code 'auto': only dekodieren (decode) finds the shift code by reading"};
    }
    return AutoDecodeJob{std::move(diskOrder), std::move(given.text)};
  }
  const auto value = tryInteger(given.code);
  // The same words as the window's error box.
  if (!value) return BadInput{ConversionError::message(shortened(given.code)) + "."};
  return CodeJob{mode->command == Command::encode ? Mode::encode : Mode::decode, std::move(diskOrder), *value,
                 std::move(given.text)};
}

}  // namespace zw
