#include "text/invocation.h"

#include <algorithm>
#include <charconv>
#include <iterator>

#include "analysis/probable_words.h"
#include "model/constants.h"
#include "model/cylinder.h"
#include "model/integer.h"
#include "model/letters.h"

namespace zw {

namespace {

constexpr Option kEncodeOptions[] = {Option::diskSet, Option::diskOrder, Option::shiftCode, Option::seed,
                                     Option::trace};
constexpr Option kDecodeOptions[] = {Option::diskSet, Option::diskOrder, Option::shiftCode};
constexpr Option kRowsOptions[] = {Option::diskSet, Option::diskOrder};
constexpr Option kBreakOptions[] = {Option::diskSet, Option::shiftCode, Option::word, Option::count, Option::trace};
constexpr Option kStripsOptions[] = {Option::diskSet, Option::diskOrder, Option::paper, Option::output};
constexpr Option kDiskSetOptions[] = {Option::count, Option::seed};

constexpr ModeFacts kModeTable[] = {
    {{"kodieren", "encode"},
     Command::encode,
     kEncodeOptions,
     true,
     "encodes: one line for each line of 25 letters; with\n"
     "--kode zufall each line off a row of its own"},
    {{"dekodieren", "decode"},
     Command::decode,
     kDecodeOptions,
     true,
     "decodes, likewise; with --kode auto or zeilenweise it\n"
     "finds the rows by reading and writes their codes to\n"
     "standard error, as \"shift code: -N\" for one code or\n"
     "\"shift codes, one per line: -N,-M,...\""},
    {{"zeilen", "rows"},
     Command::rows,
     kRowsOptions,
     true,
     "for each line of 25 cipher letters (and the shorter\n"
     "last one), the 25 other rows of the cylinder, the most\n"
     "readable first, one a line as CODE<TAB>ROW, where\n"
     "dekodieren with shift code CODE gives ROW; an empty\n"
     "line follows each line's rows"},
    {{"brechen", "break"},
     Command::breakCipher,
     kBreakOptions,
     true,
     "finds the disk order and the shift codes of a message\n"
     "that kodieren wrote, from the cipher text alone or\n"
     "with probable words; prints ORDER<TAB>CODES, where\n"
     "CODES is one code as kodieren took it, 1 to 25, or\n"
     "for a row per line one per line, separated by commas;\n"
     "then the message decoded with them and an empty line;\n"
     "'?' in ORDER and CODES and '.' in the message where\n"
     "the text does not settle them"},
    {{"streifen", "strips"},
     Command::strips,
     kStripsOptions,
     false,
     "the 25 disks in the disk order as strips to cut out,\n"
     "one page of PDF: each strip with its number, its disk\n"
     "letter and its alphabet twice over, so that laid side\n"
     "by side as printed a line reads a row of the cylinder;\n"
     "cut along the solid lines, fold along the dashed one;\n"
     "with --scheiben the set's N disks, 25 strips a page,\n"
     "each named by its disk's number"},
    {{"scheiben", "disks"},
     Command::diskSet,
     kDiskSetOptions,
     false,
     "writes a set of disks for a class to make: N\n"
     "alphabets of A to Z drawn at random, one a line,\n"
     "after a line beginning with # that names the command\n"
     "that writes the same set again"},
};

constexpr OptionFacts kOptionTable[] = {
    {{"--scheiben", "--disks"},
     Option::diskSet,
     "FILE",
     "for kodieren, dekodieren, zeilen, brechen and\n"
     "streifen: the set of disks in FILE in place of the\n"
     "M-94 set. FILE is UTF-8 text, one alphabet a line,\n"
     "5 to 50 disks, each of the same letters once: all\n"
     "of A to Z, or 20 of them at least; blanks round an\n"
     "alphabet, blank lines and lines that begin with #\n"
     "are passed over, a to z count as A to Z. The disks\n"
     "are named 1 to N in the file's order, and a line of\n"
     "the text holds N letters; a letter the disks do not\n"
     "carry falls away, and standard error says how many;\n"
     "brechen writes the order as numbers, commas between",
     ""},
    {{"--reihenfolge", "--order"},
     Option::diskOrder,
     "ORDER",
     "the disk order: 25 disk letters B to Z, naming the\n"
     "disks from the left column to the right; with\n"
     "--scheiben the numbers of the set's disks, each once,\n"
     "separated by commas or blanks, and 1 to N in turn\n"
     "unless given",
     kDefaultDiskOrder},
    {{"--kode", "--code"},
     Option::shiftCode,
     "CODE",
     "the shift code: a whole number, decimal or\n"
     "hexadecimal after $, x, X, 0x or 0X; kodieren takes it\n"
     "as zero or positive, dekodieren as zero or negative.\n"
     "zufall (random): kodieren writes each line off a row\n"
     "drawn at random, 2 to 24, so never the message's own\n"
     "row or one next to it.\n"
     "auto: dekodieren and brechen find out by reading\n"
     "whether one code served every line or each line had\n"
     "its own (brechen does so unless told).\n"
     "zeilenweise (per-line): each line had a row of its\n"
     "own; gleich (same): brechen takes one code for all",
     kDefaultShiftCode},
    {{"--samen", "--seed"},
     Option::seed,
     "N",
     "for kodieren --kode zufall and for scheiben: draw\n"
     "the rows or the alphabets from seed N (0 to 2^64-1),\n"
     "so that the draw repeats; without it the system's\n"
     "random source chooses",
     ""},
    {{"--wort", "--word"},
     Option::word,
     "WORD",
     "for brechen: a word the message surely holds; may be\n"
     "given more than once, 64 different words at most",
     ""},
    {{"--anzahl", "--count"},
     Option::count,
     "N",
     "for brechen: the N best results; for scheiben: N\n"
     "disks, 5 to 50",
     kDefaultCount},
    {{"--verlauf", "--trace"},
     Option::trace,
     "",
     "for brechen: how the search goes; for kodieren: the\n"
     "code of every line; on standard error",
     ""},
    {{"--papier", "--paper"}, Option::paper, "a4|letter", "for streifen: the paper, A4 or US Letter", kDefaultPaper},
    {{"--ausgabe", "--output"},
     Option::output,
     "FILE",
     "for streifen: write the PDF to FILE, not to standard\n"
     "output",
     ""},
};

// Defaults of an option that a mode takes otherwise, shown after the option's own.
struct ModeDefault {
  Option option;
  Command command;
  std::string_view value;
};
constexpr ModeDefault kModeDefaults[] = {{Option::count, Command::diskSet, kDefaultDiskCount}};

const OptionFacts& factsOf(Option option) {
  return *std::find_if(std::begin(kOptionTable), std::end(kOptionTable),
                       [&](const OptionFacts& facts) { return facts.option == option; });
}

const ModeFacts& factsOf(Command command) {
  return *std::find_if(std::begin(kModeTable), std::end(kModeTable),
                       [&](const ModeFacts& facts) { return facts.command == command; });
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

// The words --kode takes in place of a number, per mode, German first.
std::vector<Names> codeWords(Command command) {
  switch (command) {
    case Command::encode: return {kRandomShiftCode};
    case Command::decode: return {{kAutomaticShiftCode, kAutomaticShiftCode}, kPerLineShiftCode};
    case Command::breakCipher: return {{kAutomaticShiftCode, kAutomaticShiftCode}, kSameShiftCode, kPerLineShiftCode};
    case Command::rows:
    case Command::strips:
    case Command::diskSet: break;
  }
  return {};
}

// The usage lines, which open the help too, wrapped before 80 columns.
std::string synopsis() {
  std::string text;
  for (std::size_t m = 0; m < std::size(kModeTable); ++m) {
    const ModeFacts& mode = kModeTable[m];
    std::string line = std::string(m == 0 ? "Usage: " : "       ") + "zidiriraz-text " +
                       std::string(mode.names.german) + "|" + std::string(mode.names.english);
    std::vector<std::string> parts;
    for (const Option option : mode.options) {
      const OptionFacts& facts = factsOf(option);
      std::string part = " [" + std::string(facts.names.german) + "|" + std::string(facts.names.english);
      std::string values(option == Option::shiftCode && mode.command == Command::breakCipher ? "" : facts.value);
      if (option == Option::shiftCode) {
        for (const Names& word : codeWords(mode.command))
          values += (values.empty() ? "" : "|") + std::string(word.german);
      }
      if (!values.empty()) part += " " + values;
      parts.push_back(part + (option == Option::word ? "]..." : "]"));
    }
    if (mode.takesText) parts.emplace_back(" [TEXT...]");
    for (const std::string& part : parts) {
      if (line.size() + part.size() > 72) {
        text += line + "\n";
        line = "          ";
      }
      line += part;
    }
    text += line + "\n";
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
  std::string_view mode;
  std::optional<std::string_view> diskOrder;
  std::optional<std::string_view> diskSetFile;
  std::optional<std::string_view> code;
  std::optional<std::string_view> seed;
  std::vector<std::string> words;
  std::optional<std::string_view> count;
  bool trace = false;
  std::string_view paper = kDefaultPaper;
  std::optional<std::string_view> output;
  std::optional<std::string> text;
};

bool isWord(std::string_view value, const Names& word) { return value == word.german || value == word.english; }

// Whole number 0..2^64-1, plain decimal digits.
std::optional<std::uint64_t> seedOf(std::string_view text) {
  std::uint64_t value = 0;
  const char* end = text.data() + text.size();
  if (text.empty() || text[0] < '0' || text[0] > '9') return std::nullopt;
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
}

BadInput seedError(std::string_view seed) {
  return {"seed '" + shortened(seed) + "': a whole number from 0 to 2^64-1"};
}

// The order as a usable one, or what is wrong with it.
std::variant<std::string, BadInput> diskOrderOf(const Gathered& given) {
  const std::string_view asGiven = given.diskOrder.value_or(kDefaultDiskOrder);
  std::string diskOrder = upperCase(asGiven);
  if (auto error = diskOrderError(diskOrder, asGiven)) return BadInput{std::move(*error)};
  return diskOrder;
}

// The set of --scheiben, read from its file, and the order on it, or what is
// wrong with either. Without --reihenfolge the disks stand in the file's order.
std::variant<OwnDisks, BadInput> ownDisksOf(const Gathered& given) {
  const std::string_view file = *given.diskSetFile;
  if (file.empty()) return BadInput{"set of disks: the file name is empty"};
  auto loaded = loadDiskSet(std::string(file));
  if (const auto* fault = std::get_if<DiskSetFault>(&loaded)) return BadInput{faultMessage(shortened(file), *fault)};
  OwnDisks disks{std::get<DiskSet>(std::move(loaded)), {}};
  if (!given.diskOrder) {
    for (int disk = 0; disk < disks.set.disks(); ++disk) disks.order.push_back(disk);
    return disks;
  }
  auto order = parseDiskOrder(disks.set, *given.diskOrder);
  if (const auto* fault = std::get_if<std::string>(&order)) {
    return BadInput{"disk order '" + shortened(*given.diskOrder) + "': " + *fault};
  }
  disks.order = std::get<DiskOrder>(std::move(order));
  return disks;
}

// "shift code 'auto': kodieren (encode) takes a whole number or zufall (random)"
BadInput codeWordError(std::string_view code, const ModeFacts& mode) {
  std::string taken = mode.command == Command::breakCipher ? "" : "a whole number";
  const std::vector<Names> words = codeWords(mode.command);
  for (std::size_t i = 0; i < words.size(); ++i) {
    taken += taken.empty() ? "" : i + 1 == words.size() ? " or " : ", ";
    taken += std::string(words[i].german);
    if (words[i].english != words[i].german) taken += " (" + std::string(words[i].english) + ")";
  }
  return {"shift code '" + shortened(code) + "': " + std::string(mode.names.german) + " (" +
          std::string(mode.names.english) + ") takes " + taken};
}

// --- The jobs, mode by mode -------------------------------------------------------------------

// The set of one's own and its order when the file is given, else the M-94
// set's order into `order`; what is wrong with either.
std::optional<BadInput> takeDisks(Gathered& given, std::optional<OwnDisks>& disks, std::string& order) {
  if (given.diskSetFile) {
    auto own = ownDisksOf(given);
    if (auto* bad = std::get_if<BadInput>(&own)) return std::move(*bad);
    disks = std::get<OwnDisks>(std::move(own));
  } else {
    auto diskOrder = diskOrderOf(given);
    if (auto* bad = std::get_if<BadInput>(&diskOrder)) return std::move(*bad);
    order = std::get<std::string>(std::move(diskOrder));
  }
  return std::nullopt;
}

Invocation codingJob(Gathered& given, const ModeFacts& mode) {
  std::optional<OwnDisks> disks;
  std::string order(kDefaultDiskOrder);  // of the M-94 set, when no set of one's own is given
  if (auto bad = takeDisks(given, disks, order)) return std::move(*bad);
  const std::string_view code = given.code.value_or(kDefaultShiftCode);
  const bool encode = mode.command == Command::encode;
  if (encode && (isWord(code, kRandomShiftCode) || given.trace)) {
    RandomCodeJob job{std::move(order), std::move(disks), std::nullopt,
                      given.trace,      std::nullopt,     std::move(given.text)};
    if (!isWord(code, kRandomShiftCode)) {
      const auto value = tryInteger(code);
      if (!value) return BadInput{ConversionError::message(shortened(code)) + "."};
      job.shiftCode = *value;
    }
    if (given.seed) {
      job.seed = seedOf(*given.seed);
      if (!job.seed) return seedError(*given.seed);
    }
    return job;
  }
  if (given.seed) {
    return BadInput{"--samen (--seed) goes with --kode " + std::string(kRandomShiftCode.german) + " (" +
                    std::string(kRandomShiftCode.english) + "): no row is drawn otherwise"};
  }
  if (!encode && code == kAutomaticShiftCode) {
    return ReadJob{std::move(order), std::move(disks), LineRows::decide, std::move(given.text)};
  }
  if (!encode && isWord(code, kPerLineShiftCode)) {
    return ReadJob{std::move(order), std::move(disks), LineRows::perLine, std::move(given.text)};
  }
  const auto value = tryInteger(code);
  if (!value) {
    for (const Names& word :
         {Names{kAutomaticShiftCode, kAutomaticShiftCode}, kRandomShiftCode, kPerLineShiftCode, kSameShiftCode}) {
      if (isWord(code, word)) return codeWordError(code, mode);
    }
    // The same words as the window's error box.
    return BadInput{ConversionError::message(shortened(code)) + "."};
  }
  return CodeJob{encode ? Mode::encode : Mode::decode, std::move(order), std::move(disks), *value,
                 std::move(given.text)};
}

Invocation rowsJob(Gathered& given) {
  if (given.diskSetFile) {
    auto own = ownDisksOf(given);
    if (auto* bad = std::get_if<BadInput>(&own)) return std::move(*bad);
    return RowsJob{std::string(kDefaultDiskOrder), std::get<OwnDisks>(std::move(own)), std::move(given.text)};
  }
  auto diskOrder = diskOrderOf(given);
  if (auto* bad = std::get_if<BadInput>(&diskOrder)) return std::move(*bad);
  return RowsJob{std::move(std::get<std::string>(diskOrder)), std::nullopt, std::move(given.text)};
}

Invocation breakJob(Gathered& given, const ModeFacts& mode) {
  BreakJob job;
  const ProbableWords words = probableWords(given.words);
  if (words.fault == ProbableWords::Fault::wordWithoutLetters) {
    return BadInput{"word '" + shortened(given.words[words.faulty]) + "' holds no letter A to Z"};
  }
  if (words.fault == ProbableWords::Fault::tooMany) {
    return BadInput{std::to_string(words.letters.size()) + " different probable words; brechen takes " +
                    std::to_string(kMostWords) + " at most"};
  }
  const std::string_view countText = given.count.value_or(kDefaultCount);
  const auto count = positiveCount(countText);
  if (!count)
    return BadInput{"count '" + shortened(countText) + "': the number of results is a whole number from 1 up"};
  if (given.code) {
    if (*given.code == kAutomaticShiftCode) {
      job.rows = LineRows::decide;
    } else if (isWord(*given.code, kSameShiftCode)) {
      job.rows = LineRows::same;
    } else if (isWord(*given.code, kPerLineShiftCode)) {
      job.rows = LineRows::perLine;
    } else {
      return codeWordError(*given.code, mode);
    }
  }
  if (given.diskSetFile) {
    auto own = ownDisksOf(given);
    if (auto* bad = std::get_if<BadInput>(&own)) return std::move(*bad);
    job.set = std::move(std::get<OwnDisks>(own).set);
  }
  job.words = std::move(given.words);
  job.resultCount = *count;
  job.trace = given.trace;
  job.text = std::move(given.text);
  return job;
}

Invocation stripsJob(Gathered& given) {
  if (given.text) return usageError(shortened(given.mode) + " takes no text");
  std::optional<OwnDisks> disks;
  std::string order(kDefaultDiskOrder);
  if (auto bad = takeDisks(given, disks, order)) return std::move(*bad);
  const auto paper = paperNamed(given.paper);
  if (!paper) return BadInput{"paper '" + shortened(given.paper) + "': it is a4 or letter"};
  if (given.output && given.output->empty()) return BadInput{"output file: the name is empty"};
  return StripsJob{std::move(order), std::move(disks), *paper,
                   given.output ? std::optional<std::string>(*given.output) : std::nullopt};
}

Invocation diskSetJob(Gathered& given) {
  if (given.text) return usageError(shortened(given.mode) + " takes no text");
  const std::string_view countText = given.count.value_or(kDefaultDiskCount);
  const auto count = positiveCount(countText);
  if (!count || *count < static_cast<std::size_t>(kFewestSetDisks) ||
      *count > static_cast<std::size_t>(kMostSetDisks)) {
    return BadInput{"count '" + shortened(countText) + "': a set has " + std::to_string(kFewestSetDisks) + " to " +
                    std::to_string(kMostSetDisks) + " disks"};
  }
  DiskSetJob job{static_cast<int>(*count), std::nullopt};
  if (given.seed) {
    job.seed = seedOf(*given.seed);
    if (!job.seed) return seedError(*given.seed);
  }
  return job;
}

}  // namespace

std::string diskSetCommand(int disks, std::uint64_t seed) {
  return "zidiriraz-text " + std::string(factsOf(Command::diskSet).names.german) + " " +
         std::string(factsOf(Option::count).names.german) + " " + std::to_string(disks) + " " +
         std::string(factsOf(Option::seed).names.german) + " " + std::to_string(seed);
}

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
      "of the window does it, with the same disk order, and the same shift code or\n"
      "a row of its own for every line. Every mode and option has a German and an\n"
      "English name; both mean the same.\n"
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
    std::string defaults(option.defaultValue);
    for (const ModeDefault& other : kModeDefaults) {
      if (other.option != option.option) continue;
      defaults += "; for " + std::string(factsOf(other.command).names.german) + " " + std::string(other.value);
    }
    addEntry(text, name,
             defaults.empty() ? std::string(option.help) : std::string(option.help) + "\n(default " + defaults + ")");
  }
  addEntry(text, "--help", "show this help and exit");
  addEntry(text, "--version", "show the version and exit");
  text += "\nExit status: " + std::to_string(static_cast<int>(ExitStatus::done)) + " when done, " +
          std::to_string(static_cast<int>(ExitStatus::streamFailed)) + " when reading or writing failed, " +
          std::to_string(static_cast<int>(ExitStatus::wrongCommandLine)) +
          " for a wrong\n"
          "command line, set of disks, disk order, shift code, word or count (then\n"
          "nothing is written to standard output), " +
          std::to_string(static_cast<int>(ExitStatus::wordsDoNotStand)) +
          " when brechen finds no place\n"
          "where a probable word can stand, none where all of them stand under one\n"
          "key, or a word longer than the message.\n";
  return text;
}

const std::span<const ModeFacts> kModes = kModeTable;
const std::span<const OptionFacts> kOptions = kOptionTable;

Invocation parseInvocation(std::span<const std::string_view> arguments) {
  Gathered given;
  std::optional<std::string_view> mode;
  struct GivenOption {
    std::string_view name;  // as typed, for a mode that does not take it
    Option option;
  };
  std::vector<GivenOption> options;
  bool textOnly = false;  // after "--", a word that begins with '-' is text too

  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view word = arguments[i];
    if (!textOnly && word == "--") {
      textOnly = true;
      continue;
    }
    if (textOnly || word.size() < 2 || word[0] != '-') {
      if (!mode) {
        mode = word;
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
    options.push_back({name, option->option});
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
      case Option::diskSet: given.diskSetFile = value; break;
      case Option::shiftCode: given.code = value; break;
      case Option::seed: given.seed = value; break;
      case Option::word: given.words.emplace_back(value); break;
      case Option::count: given.count = value; break;
      case Option::trace: break;
      case Option::paper: given.paper = value; break;
      case Option::output: given.output = value; break;
    }
  }

  if (!mode) return usageError("no mode given; it is " + modeList());
  const ModeFacts* facts = nullptr;
  for (const ModeFacts& m : kModeTable) {
    if (*mode == m.names.german || *mode == m.names.english) facts = &m;
  }
  if (!facts) return usageError("unknown mode '" + shortened(*mode) + "'; it is " + modeList());
  given.mode = *mode;
  for (const GivenOption& option : options) {
    if (!modeTakes(*facts, option.option)) {
      return usageError("option '" + shortened(option.name) + "' is not for " + shortened(*mode));
    }
  }
  switch (facts->command) {
    case Command::encode:
    case Command::decode: return codingJob(given, *facts);
    case Command::rows: return rowsJob(given);
    case Command::breakCipher: return breakJob(given, *facts);
    case Command::strips: return stripsJob(given);
    case Command::diskSet: return diskSetJob(given);
  }
  return usageError("unknown mode");
}

}  // namespace zw
