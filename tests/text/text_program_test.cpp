// The built zidiriraz-text, run as a program. Expected lines were worked out
// letter by letter from the alphabet table; the 60-letter message was also
// encoded line by line in the window.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "model/disk_set.h"
#include "tests/text/english.h"
#include "tests/text/run_program.h"

namespace {

constexpr const char* kKey = "YNXWSZJGFQRDVMTOHUPLEKICB";
constexpr const char* kSixty =
    "Wer die Walze kennt, liest jede Nachricht, auch eine l\xC3\xA4ngere: Zeile f\xC3\xBCr Zeile.";
constexpr const char* kSixtyEncoded = "NMMQEUINNOGSCBSMJWRDCSXOH\nXKEPAWVEEWQVJGQPGHLMKCXCH\nBTLJALBWNU\n";

struct Case {
  const char* name;
  std::vector<std::string> arguments;
  std::string in;   // standard input
  std::string out;  // standard output
};

void PrintTo(const Case& f, std::ostream* os) { *os << f.name; }

class TextProgram : public testing::TestWithParam<Case> {};

void expectLines(const Result& e, const Case& c) {
  EXPECT_EQ(e.out, c.out);
  EXPECT_EQ(e.errors, "");
  EXPECT_EQ(e.status, 0);
}

TEST_P(TextProgram, LinesOnStandardOutput) { expectLines(runProgram(GetParam().arguments, GetParam().in), GetParam()); }

TEST_P(TextProgram, TheSameInEnglish) {
  expectLines(runProgram(test::inEnglish(GetParam().arguments), GetParam().in), GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Table, TextProgram,
    testing::Values(
        // The two published examples; the first message is typed as a sentence.
        Case{"SendLawyers",
             {"kodieren", "--reihenfolge", kKey, "--kode", "10", "SENDLAWYERSGUNSANDMONEYXX"},
             "",
             "DMWQIJIVUKIFABOQDXGKBMIFG\n"},
        Case{"SendLawyersAsASentence",
             {"kodieren", "--reihenfolge", kKey, "--kode", "10", "Send lawyers, guns and money"},
             "",
             "DMWQIJIVUKIFABOQDXGKBMI\n"},
        Case{"AttackAtDawn", {"kodieren", "--kode", "2", "ATTACKATDAWN"}, "", "CMWDSMXXKEIL\n"},
        Case{"MathematikWithTheDefaults", {"kodieren", "MATHEMATIK"}, "", "QELMVAJAZB\n"},
        Case{"WordsJoinedByBlanks", {"kodieren", "mathe", "ma", "tik"}, "", "QELMVAJAZB\n"},
        Case{"SixtyFromArguments", {"kodieren", "--reihenfolge", kKey, "--kode", "10", kSixty}, "", kSixtyEncoded},
        Case{"SixtyFromStandardInput",
             {"kodieren", "--reihenfolge", kKey, "--kode", "10"},
             std::string(kSixty) + "\r\n",
             kSixtyEncoded},
        Case{"SixtyBack",
             {"dekodieren", "--reihenfolge", kKey, "--kode", "10"},
             kSixtyEncoded,
             "WERDIEWALZEKENNTLIESTJEDE\nNACHRICHTAUCHEINELNGEREZE\nILEFRZEILE\n"},
        Case{"Jumble",
             {"kodieren",
              "m\xC3\xA4"
              "a-the\tMA.t\xC4\xB1k 2\xC3\x9F!"},
             "",
             "QELMVAJAZB\n"},
        Case{"NoLettersNoLine", {"kodieren", "123 \xC3\xA4\xC3\xB6\xC3\xBC !"}, "", ""},
        Case{"EmptyArgumentReadsNothingFromInput", {"kodieren", ""}, "MATHEMATIK", ""},
        Case{"EmptyInput", {"dekodieren"}, "", ""},
        // Shift codes as the window's field reads them.
        Case{"HexDollar", {"kodieren", "--kode", "$1D", "MATHEMATIK"}, "", "QELMVAJAZB\n"},
        Case{"Hex0x", {"kodieren", "--kode=0x1d", "MATHEMATIK"}, "", "QELMVAJAZB\n"},
        Case{"LeadingBlank", {"kodieren", "--kode", "  3", "MATHEMATIK"}, "", "QELMVAJAZB\n"},
        Case{"PlusSign", {"kodieren", "--kode", "+3", "MATHEMATIK"}, "", "QELMVAJAZB\n"},
        Case{"ZeroLeavesTheLetters", {"kodieren", "--kode", "0", "MATHEMATIK"}, "", "MATHEMATIK\n"},
        Case{"TwentySixLeavesTheLetters", {"kodieren", "--kode", "26", "MATHEMATIK"}, "", "MATHEMATIK\n"},
        // The sign: encoding makes the code positive, decoding negative.
        Case{"EncodingWithMinusThree", {"kodieren", "--kode", "-3", "MATHEMATIK"}, "", "QELMVAJAZB\n"},
        Case{"DecodingWithThree", {"dekodieren", "--kode", "3", "QELMVAJAZB"}, "", "MATHEMATIK\n"},
        Case{"DecodingWithMinusThree", {"dekodieren", "--kode", "-3", "QELMVAJAZB"}, "", "MATHEMATIK\n"},
        Case{"DecodingWithTheDefault", {"dekodieren"}, "qelmvajazb\n", "MATHEMATIK\n"},
        Case{"Beyond26", {"dekodieren", "--kode", "27", "MATHEMATIK"}, "", "YBRJWVWGOA\n"},
        Case{"SmallestCodeStays", {"kodieren", "--kode", "-2147483648", "MATHEMATIK"}, "", "TDWKZTXXTL\n"},
        Case{"SmallestCodeAsHex", {"dekodieren", "--kode", "$80000000", "MATHEMATIK"}, "", "TDWKZTXXTL\n"},
        Case{"LargestCode", {"kodieren", "--kode", "2147483647", "MATHEMATIK"}, "", "VWYFSFQUKI\n"},
        // The form of the command line.
        Case{"OptionsAfterTheText",
             {"kodieren", "SENDLAWYERSGUNSANDMONEYXX", "--kode=10", "--reihenfolge=" + std::string(kKey)},
             "",
             "DMWQIJIVUKIFABOQDXGKBMIFG\n"},
        Case{"LowerCaseDiskOrder",
             {"kodieren", "--reihenfolge", "ynxwszjgfqrdvmtohuplekicb", "--kode", "10", "SENDLAWYERSGUNSANDMONEYXX"},
             "",
             "DMWQIJIVUKIFABOQDXGKBMIFG\n"},
        Case{"SameDisks", {"kodieren", "--reihenfolge", std::string(25, 'B'), "--kode", "1", "aaaa"}, "", "BBBB\n"},
        Case{"TheLastValueCounts", {"kodieren", "--kode", "7", "--kode", "3", "MATHEMATIK"}, "", "QELMVAJAZB\n"},
        Case{"DashedTextAfterDoubleDash", {"kodieren", "--", "-mathe", "--matik"}, "", "QELMVAJAZB\n"},
        Case{"LoneDashIsText", {"kodieren", "-", "MATHEMATIK"}, "", "QELMVAJAZB\n"},
        // A seed writes the same set in every version, so that a class's
        // command still makes its cylinder.
        Case{"DisksFromASeed",
             {"scheiben", "--anzahl", "5", "--samen", "1"},
             "",
             "# zidiriraz-text scheiben --anzahl 5 --samen 1\n"
             "DCEWIAZLHMBTUPYGNFVRQJKXSO\nDQTAWUGFCXJONKPIESHLYVZRMB\nFQSNXTLEJAYPGKUWORCMBIVZDH\n"
             "XZFJGKTHADOWVBQRLYIENCSUPM\nWSVFQEZNDJBYHICGRXAMUKLPOT\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Errors: exit status 2, nothing on standard output, the message on standard error.

constexpr const char* kModes =
    "kodieren (encode), dekodieren (decode), zeilen (rows), brechen (break), streifen (strips) or scheiben "
    "(disks)";

struct ErrorCase {
  const char* name;
  std::vector<std::string> arguments;
  std::string message;  // the first line of standard error
  bool usageFollows;    // the usage text follows
};

void PrintTo(const ErrorCase& f, std::ostream* os) { *os << f.name; }

class TextProgramErrors : public testing::TestWithParam<ErrorCase> {};

void expectError(const Result& e, const std::string& message, bool usageFollows) {
  EXPECT_EQ(e.status, 2);
  EXPECT_EQ(e.out, "");
  const std::string line = "zidiriraz-text: " + message + "\n";
  EXPECT_EQ(e.errors.substr(0, line.size()), line);
  if (usageFollows) {
    EXPECT_EQ(e.errors.substr(line.size(), 22), "Usage: zidiriraz-text ");
  } else {
    EXPECT_EQ(e.errors, line);
  }
}

TEST_P(TextProgramErrors, MessageAndStatusTwo) {
  expectError(runProgram(GetParam().arguments, "MATHEMATIK"), GetParam().message, GetParam().usageFollows);
}

TEST_P(TextProgramErrors, TheSameInEnglish) {
  expectError(runProgram(test::inEnglish(GetParam().arguments), "MATHEMATIK"), test::inEnglish(GetParam().message),
              GetParam().usageFollows);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TextProgramErrors,
    testing::Values(
        ErrorCase{"DiskOrderTooShort",
                  {"kodieren", "--reihenfolge", "BCD", "x"},
                  "disk order 'BCD': 3 letters, but the cylinder has 25 disks",
                  false},
        ErrorCase{"DiskOrderTooLong",
                  {"kodieren", "--reihenfolge", "BCDEFGHIJKLMNOPQRSTUVWXYZB"},
                  "disk order 'BCDEFGHIJKLMNOPQRSTUVWXYZB': 26 letters, but the cylinder has 25 disks",
                  false},
        ErrorCase{"DiskOrderEmpty",
                  {"kodieren", "--reihenfolge="},
                  "disk order '': 0 letters, but the cylinder has 25 disks",
                  false},
        ErrorCase{"DiskOrderWithA",
                  {"kodieren", "--reihenfolge", "ABCDEFGHIJKLMNOPQRSTUVWXY"},
                  "disk order 'ABCDEFGHIJKLMNOPQRSTUVWXY': 'A' at place 1 names no disk; the disk letters are B to Z",
                  false},
        ErrorCase{"DiskOrderWithBlank",
                  {"kodieren", "--reihenfolge", "BCDEFGHIJKLM OPQRSTUVWXYZ"},
                  "disk order 'BCDEFGHIJKLM OPQRSTUVWXYZ': ' ' at place 13 names no disk; the disk letters are B to Z",
                  false},
        ErrorCase{"DiskOrderWithUmlaut",
                  {"kodieren", "--reihenfolge",
                   "BC\xC3\x84"
                   "EFGHIJKLMNOPQRSTUVWXYZ"},
                  "disk order 'BC\xC3\x84"
                  "EFGHIJKLMNOPQRSTUVWXYZ': '\xC3\x84' at place 3 names no disk; the disk "
                  "letters are B to Z",
                  false},
        ErrorCase{"CodeWithLetter", {"kodieren", "--kode", "3x"}, "'3x' is not a valid integer value.", false},
        ErrorCase{"CodeEmpty", {"kodieren", "--kode="}, "'' is not a valid integer value.", false},
        ErrorCase{"CodeWithTrailingBlank", {"kodieren", "--kode", " 3 "}, "' 3 ' is not a valid integer value.", false},
        ErrorCase{
            "CodeTooLarge", {"kodieren", "--kode", "2147483648"}, "'2147483648' is not a valid integer value.", false},
        ErrorCase{"HexCodeTooLarge",
                  {"dekodieren", "--kode", "$100000000"},
                  "'$100000000' is not a valid integer value.",
                  false},
        ErrorCase{
            "StripsOnPaperOfNoKnownSize", {"streifen", "--papier", "a5"}, "paper 'a5': it is a4 or letter", false},
        ErrorCase{"StripsTakeNoText", {"streifen", "MATHEMATIK"}, "streifen takes no text", true},
        ErrorCase{"StripsTakeNoShiftCode", {"streifen", "--kode", "3"}, "option '--kode' is not for streifen", true},
        ErrorCase{"StripsOfABrokenDiskOrder",
                  {"streifen", "--reihenfolge", "BCD"},
                  "disk order 'BCD': 3 letters, but the cylinder has 25 disks",
                  false},
        ErrorCase{"StripsToAFileWithoutAName", {"streifen", "--ausgabe="}, "output file: the name is empty", false},
        ErrorCase{
            "PaperIsOnlyForStrips", {"kodieren", "--papier", "a4"}, "option '--papier' is not for kodieren", true},
        ErrorCase{"NoMode", {}, "no mode given; it is " + std::string(kModes), true},
        ErrorCase{"UnknownMode",
                  {"verschluesseln", "MATHEMATIK"},
                  "unknown mode 'verschluesseln'; it is " + std::string(kModes),
                  true},
        ErrorCase{"TextInsteadOfMode", {"MATHEMATIK"}, "unknown mode 'MATHEMATIK'; it is " + std::string(kModes), true},
        ErrorCase{"UnknownOption", {"kodieren", "--schluessel", "B"}, "unknown option '--schluessel'", true},
        ErrorCase{"ShortOption", {"kodieren", "-k", "3"}, "unknown option '-k'", true},
        ErrorCase{"ValueForAnOptionThatTakesNone", {"kodieren", "--help=1"}, "unknown option '--help=1'", true},
        ErrorCase{"CodeWithoutValue", {"kodieren", "--kode"}, "option '--kode' needs a value", true},
        ErrorCase{"DiskOrderWithoutValue", {"kodieren", "--reihenfolge"}, "option '--reihenfolge' needs a value", true},
        ErrorCase{"EnglishModeInCapitals",
                  {"Encode", "MATHEMATIK"},
                  "unknown mode 'Encode'; it is " + std::string(kModes),
                  true},
        // The modes that read: a disk order as for the others; the shift code
        // found only where it can be.
        ErrorCase{"RowsWithShortDiskOrder",
                  {"zeilen", "--reihenfolge", "BCD"},
                  "disk order 'BCD': 3 letters, but the cylinder has 25 disks",
                  false},
        ErrorCase{"AutoWithDiskOrderWithA",
                  {"dekodieren", "--kode", "auto", "--reihenfolge", "ABCDEFGHIJKLMNOPQRSTUVWXY"},
                  "disk order 'ABCDEFGHIJKLMNOPQRSTUVWXY': 'A' at place 1 names no disk; the disk letters are B to Z",
                  false},
        ErrorCase{"AutoForEncoding",
                  {"kodieren", "--kode", "auto"},
                  "shift code 'auto': kodieren (encode) takes a whole number or zufall (random)",
                  false},
        ErrorCase{"AutoInCapitals", {"dekodieren", "--kode", "AUTO"}, "'AUTO' is not a valid integer value.", false},
        // Options that a mode does not take are refused, not passed over.
        ErrorCase{"CodeForRows", {"zeilen", "--kode", "3"}, "option '--kode' is not for zeilen", true},
        ErrorCase{"DiskOrderForBreaking",
                  {"brechen", "--reihenfolge", kKey},
                  "option '--reihenfolge' is not for brechen",
                  true},
        ErrorCase{"CodeNumberForBreaking",
                  {"brechen", "--kode=3"},
                  "shift code '3': brechen (break) takes auto, gleich (same) or zeilenweise (per-line)",
                  false},
        ErrorCase{"WordForEncoding", {"kodieren", "--wort", "MATHE"}, "option '--wort' is not for kodieren", true},
        ErrorCase{"TraceForDecoding", {"dekodieren", "--verlauf"}, "option '--verlauf' is not for dekodieren", true},
        // brechen's own options.
        ErrorCase{"CountZero",
                  {"brechen", "--anzahl", "0"},
                  "count '0': the number of results is a whole number from 1 up",
                  false},
        ErrorCase{"CountNegative",
                  {"brechen", "--anzahl", "-1"},
                  "count '-1': the number of results is a whole number from 1 up",
                  false},
        ErrorCase{"CountWithPlus",
                  {"brechen", "--anzahl", "+2"},
                  "count '+2': the number of results is a whole number from 1 up",
                  false},
        ErrorCase{"CountInWords",
                  {"brechen", "--anzahl", "zwei"},
                  "count 'zwei': the number of results is a whole number from 1 up",
                  false},
        ErrorCase{"CountEmpty",
                  {"brechen", "--anzahl="},
                  "count '': the number of results is a whole number from 1 up",
                  false},
        ErrorCase{"CountBeyondAnyNumber",
                  {"brechen", "--anzahl", "99999999999999999999999"},
                  "count '99999999999999999999999': the number of results is a whole number from 1 up",
                  false},
        ErrorCase{"CountWithoutValue", {"brechen", "--anzahl"}, "option '--anzahl' needs a value", true},
        ErrorCase{"WordWithoutLetters",
                  {"brechen", "--wort", "MATHE", "--wort", "12 \xC3\x84\xC3\x9F!"},
                  "word '12 \xC3\x84\xC3\x9F!' holds no letter A to Z",
                  false},
        ErrorCase{"WordEmpty", {"brechen", "--wort="}, "word '' holds no letter A to Z", false},
        ErrorCase{"WordWithoutValue", {"brechen", "--wort"}, "option '--wort' needs a value", true},
        ErrorCase{"TraceWithValue", {"brechen", "--verlauf=ja"}, "option '--verlauf' takes no value", true},
        // scheiben's.
        ErrorCase{"FourDisks", {"scheiben", "--anzahl", "4"}, "count '4': a set has 5 to 50 disks", false},
        ErrorCase{"FiftyOneDisks", {"scheiben", "--anzahl=51"}, "count '51': a set has 5 to 50 disks", false},
        ErrorCase{"DisksInWords", {"scheiben", "--anzahl", "zehn"}, "count 'zehn': a set has 5 to 50 disks", false},
        ErrorCase{"DisksWithPlus", {"scheiben", "--anzahl", "+10"}, "count '+10': a set has 5 to 50 disks", false},
        ErrorCase{"DisksBeyondAnyNumber",
                  {"scheiben", "--anzahl", "99999999999999999999999"},
                  "count '99999999999999999999999': a set has 5 to 50 disks",
                  false},
        ErrorCase{"DisksWithANegativeSeed",
                  {"scheiben", "--samen", "-1"},
                  "seed '-1': a whole number from 0 to 2^64-1",
                  false},
        ErrorCase{"DisksTakeNoText", {"scheiben", "ABC"}, "scheiben takes no text", true},
        ErrorCase{"DisksTakeNoOrder",
                  {"scheiben", "--reihenfolge", kKey},
                  "option '--reihenfolge' is not for scheiben",
                  true}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Sets of disks ---------------------------------------------------------------------

// What scheiben writes is a set as --scheiben reads it, and its first line
// the command that writes it again, also when the system chose the seed.
TEST(TextProgramDisks, ASetThatReadsBackAndComesAgain) {
  for (const auto& [arguments, disks] : std::vector<std::pair<std::vector<std::string>, int>>{
           {{"scheiben"}, 25}, {{"disks", "--count", "36"}, 36}, {{"scheiben", "--anzahl=5", "--samen=0"}, 5}}) {
    const Result e = runProgram(arguments);
    ASSERT_EQ(e.status, 0) << e.errors;
    EXPECT_EQ(e.errors, "");
    const auto parsed = zw::parseDiskSet(e.out);
    ASSERT_TRUE(std::holds_alternative<zw::DiskSet>(parsed)) << e.out;
    EXPECT_EQ(std::get<zw::DiskSet>(parsed).disks(), disks);
    EXPECT_EQ(std::get<zw::DiskSet>(parsed).letters(), "ABCDEFGHIJKLMNOPQRSTUVWXYZ");

    const std::string command = e.out.substr(0, e.out.find('\n'));
    ASSERT_TRUE(command.starts_with("# zidiriraz-text ")) << command;
    std::vector<std::string> again;
    std::istringstream words(command.substr(17));
    for (std::string word; words >> word;) again.push_back(word);
    EXPECT_EQ(runProgram(again).out, e.out) << command;
  }
  EXPECT_NE(runProgram({"scheiben"}).out, runProgram({"scheiben"}).out) << "without a seed the system chooses";
}

// --- Help, version and failing streams --------------------------------------------

TEST(TextProgramInfo, HelpAndVersionOnStandardOutput) {
  const Result help = runProgram({"kodieren", "--help", "--unbekannt"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.substr(0, 22), "Usage: zidiriraz-text ");
  // Both names of every mode and option.
  for (const zw::ModeFacts& mode : zw::kModes) {
    EXPECT_NE(help.out.find(std::string(mode.names.german) + ", " + std::string(mode.names.english)), std::string::npos)
        << mode.names.german;
  }
  for (const zw::OptionFacts& option : zw::kOptions) {
    EXPECT_NE(help.out.find(std::string(option.names.german) + ", " + std::string(option.names.english)),
              std::string::npos)
        << option.names.german;
  }
  for (const std::string_view line : {std::string_view(help.out)}) {
    for (std::size_t at = 0, end = 0; at < line.size(); at = end + 1) {
      end = line.find('\n', at);
      EXPECT_LE(end - at, 79u) << line.substr(at, end - at);
    }
  }
  EXPECT_NE(help.out.find("--reihenfolge"), std::string::npos);
  EXPECT_NE(help.out.find("Exit status"), std::string::npos);
  EXPECT_EQ(help.errors, "");

  const Result version = runProgram({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, std::string("zidiriraz-text ") + ZW_VERSION + "\n");
  EXPECT_EQ(version.errors, "");
}

// The shift code that --kode auto chooses and the trace of brechen are part
// of the result: when standard error cannot take them, the run failed.
TEST(TextProgramStreams, AResultOnStandardErrorThatCannotBeWrittenIsNoSuccess) {
  const std::string cipher = "QELMVAJAZB\nQELMVAJAZB\nQELMVAJAZB\n";
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"dekodieren", "--kode", "auto"}, std::vector<std::string>{"brechen", "--verlauf"}}) {
    EXPECT_EQ(runProgram(arguments, cipher).status, 0) << arguments.front();
    EXPECT_EQ(runProgram(arguments, cipher, "", "", "/dev/full").status, 1) << arguments.front();
  }
}

TEST(TextProgramStreams, AWriteErrorIsNoSuccess) {
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"kodieren", "MATHEMATIK"}, std::vector<std::string>{"kodieren"},
        std::vector<std::string>{"--help"}, std::vector<std::string>{"scheiben"}}) {
    const Result e = runProgram(arguments, "MATHEMATIK", "", "/dev/full");
    EXPECT_EQ(e.status, 1) << arguments.size();
    EXPECT_EQ(e.errors, "zidiriraz-text: cannot write standard output: No space left on device\n");
  }
}

TEST(TextProgramStreams, AReadErrorIsNoSuccess) {
  const Result e = runProgram({"kodieren"}, "", "/");  // a folder as standard input
  EXPECT_EQ(e.status, 1);
  EXPECT_EQ(e.out, "");
  EXPECT_EQ(e.errors, "zidiriraz-text: cannot read standard input: Is a directory\n");
}

TEST(TextProgramStreams, LongTextInManyLines) {
  // Far more than one piece of the reader, so lines run on across pieces.
  std::string text, letters;
  for (int i = 0; i < 20000; ++i) {
    text += "Mathe matik! ";
    letters += "MATHEMATIK";
  }
  const Result e = runProgram({"kodieren", "--kode", "0", "--reihenfolge", std::string(25, 'B')}, text);
  ASSERT_EQ(e.status, 0);
  // Disk B everywhere at code 0: the letters themselves, 25 to a line.
  std::string lines;
  for (std::size_t i = 0; i < letters.size(); i += 25) lines += letters.substr(i, 25) + "\n";
  EXPECT_EQ(e.out.size(), lines.size());
  EXPECT_TRUE(e.out == lines);
}

}  // namespace
