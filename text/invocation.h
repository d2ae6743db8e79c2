// The command line of zidiriraz-text: its modes and options, what each mode
// takes, its defaults and exit statuses, all in the tables below, from which
// the parser, the usage and the help are made. Nothing here reads or writes a
// stream but the file of a set of disks (--scheiben), which is read whole
// while the command line is checked, before any text; the rest is left to
// main and the stream functions.
//
// Every mode and option has a German name and an English one, which mean the
// same and may be mixed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "analysis/breaker.h"
#include "model/disk_set.h"
#include "model/line_coder.h"
#include "model/strips.h"

namespace zw {

struct Names {
  std::string_view german;
  std::string_view english;
};

enum class Command { encode, decode, rows, breakCipher, strips, diskSet };
enum class Option { diskOrder, diskSet, shiftCode, word, count, trace, seed, paper, output };

struct OptionFacts {
  Names names;
  Option option;
  std::string_view value;         // the value's name in the help; empty for an option without a value
  std::string_view help;          // lines of at most 53 characters, '\n' between them
  std::string_view defaultValue;  // shown in the help as "(default ...)"; empty for none
};

struct ModeFacts {
  Names names;
  Command command;
  std::span<const Option> options;  // the options it takes
  bool takesText;                   // a message, from the arguments or standard input
  std::string_view help;
};

extern const std::span<const ModeFacts> kModes;
extern const std::span<const OptionFacts> kOptions;

inline constexpr std::string_view kDefaultShiftCode = "3";
inline constexpr std::string_view kDefaultCount = "1";
inline constexpr std::string_view kDefaultDiskCount = "25";  // for scheiben, as many as the M-94 set has
inline constexpr std::string_view kDefaultPaper = "a4";
// The words --kode takes in place of a number.
inline constexpr std::string_view kAutomaticShiftCode = "auto";  // the same in both languages
inline constexpr Names kRandomShiftCode = {"zufall", "random"};
inline constexpr Names kPerLineShiftCode = {"zeilenweise", "per-line"};
inline constexpr Names kSameShiftCode = {"gleich", "same"};

enum class ExitStatus : int {
  done = 0,
  streamFailed = 1,      // reading or writing failed
  wrongCommandLine = 2,  // nothing is written to standard output then
  wordsDoNotStand = 3,   // brechen: a probable word stands nowhere, or not all together
};

// A set of disks of one's own (--scheiben) and the disk order on it.
struct OwnDisks {
  DiskSet set;
  DiskOrder order;  // a disk in every column, each once
};

// kodieren / dekodieren with a shift code given.
struct CodeJob {
  Mode mode = Mode::encode;
  std::string diskOrder;            // usable, in capitals
  std::optional<OwnDisks> disks;    // in place of the M-94 set and diskOrder
  std::int32_t shiftCode = 3;       // as given; the coder signs it for the mode
  std::optional<std::string> text;  // the text arguments joined by blanks; none: read standard input
};

// kodieren --kode zufall, every line off a row drawn at random; and kodieren
// --verlauf, whose lines' codes are named.
struct RandomCodeJob {
  std::string diskOrder;
  std::optional<OwnDisks> disks;
  std::optional<std::uint64_t> seed;      // none: from the system's random source
  bool trace = false;                     // each line's code on standard error
  std::optional<std::int32_t> shiftCode;  // as typed, for every line; none: drawn
  std::optional<std::string> text;
};

// dekodieren --kode auto or zeilenweise: the rows found by reading.
struct ReadJob {
  std::string diskOrder;
  std::optional<OwnDisks> disks;
  LineRows rows = LineRows::decide;  // decide or perLine
  std::optional<std::string> text;
};

// zeilen: every other row of each line, the most readable first.
struct RowsJob {
  std::string diskOrder;
  std::optional<OwnDisks> disks;
  std::optional<std::string> text;
};

// brechen: the disk order and shift codes found from the cipher text.
struct BreakJob {
  std::vector<std::string> words;  // probable words as typed; each holds a letter A..Z, at most kMostWords different
  std::size_t resultCount = 1;     // at least 1
  bool trace = false;              // how the search went, on standard error
  LineRows rows = LineRows::decide;
  std::optional<DiskSet> set;  // of one's own, in place of the M-94 set
  std::optional<std::string> text;
};

// streifen: the disks as cut-out strips, pages of PDF.
struct StripsJob {
  std::string diskOrder;
  std::optional<OwnDisks> disks;  // in place of the M-94 set and diskOrder
  Paper paper = Paper::a4;
  std::optional<std::string> outputFile;  // none: standard output
};

// scheiben: a set of disks of random alphabets.
struct DiskSetJob {
  int disks = 25;                     // kFewestSetDisks..kMostSetDisks
  std::optional<std::uint64_t> seed;  // none: from the system's random source
};

// The command line that writes the set of `disks` drawn from `seed` again.
std::string diskSetCommand(int disks, std::uint64_t seed);

struct Help {};
struct Version {};
struct BadInput {
  std::string message;
  bool showUsage = false;  // for a command line that is wrong in form, not in a value
};
using Invocation =
    std::variant<CodeJob, RandomCodeJob, ReadJob, RowsJob, BreakJob, StripsJob, DiskSetJob, Help, Version, BadInput>;

// `arguments` without the program's name.
Invocation parseInvocation(std::span<const std::string_view> arguments);

// An argument as a message quotes it: whole up to kMostQuoted bytes, else its
// start and end with "..." between, never cutting a UTF-8 character.
inline constexpr std::size_t kMostQuoted = 64;
std::string shortened(std::string_view argument);

std::string usage();  // the usage lines, and where to find more
std::string help();   // the text of --help

}  // namespace zw
