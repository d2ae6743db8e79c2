// The command line read in-process: what each mode takes comes from the one
// table, bad values are named with the argument shortened, and the bounds a
// break keeps are checked before anything is read.
#include "text/invocation.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/breaker.h"

namespace zw {
namespace {

Invocation parse(const std::vector<std::string>& words) {
  std::vector<std::string_view> views(words.begin(), words.end());
  return parseInvocation(views);
}

std::string errorOf(const Invocation& invocation) {
  const auto* bad = std::get_if<BadInput>(&invocation);
  return bad == nullptr ? "" : bad->message;
}

// Every option a mode does not take is refused, in both spellings, and
// every one it takes is accepted: the table decides.
TEST(Invocation, EachModeTakesTheOptionsOfTheTable) {
  // A set of disks for --scheiben, which the parser reads as it checks the command line.
  const std::filesystem::path setFile =
      std::filesystem::temp_directory_path() / ("zw-invocation-" + std::to_string(::getpid()) + ".txt");
  std::ofstream(setFile) << "ZYXWVUTSRQPONMLKJIHGFEDCBA\nABCDEFGHIJKLMNOPQRSTUVWXYZ\n"
                            "ZYXWVUTSRQPONMLKJIHGFEDCBA\nABCDEFGHIJKLMNOPQRSTUVWXYZ\nQWERTYUIOPASDFGHJKLZXCVBNM\n";
  // A value each option takes in every mode that takes it; a seed goes with drawn rows.
  const std::vector<std::pair<Option, std::vector<std::string>>> values = {
      {Option::diskOrder, {"ZYXWVUTSRQPONMLKJIHGFEDCB"}},
      {Option::diskSet, {setFile.string()}},
      {Option::shiftCode, {"zeilenweise"}},
      {Option::seed, {"7", "--kode", "zufall"}},
      {Option::word, {"NACHRICHT"}},
      {Option::count, {"5"}},
      {Option::trace, {}},
      {Option::paper, {"letter"}},
      {Option::output, {"strips.pdf"}}};
  for (const ModeFacts& mode : kModes) {
    for (const OptionFacts& option : kOptions) {
      for (const std::string_view name : {option.names.german, option.names.english}) {
        std::vector<std::string> words = {std::string(mode.names.english), std::string(name)};
        for (const auto& [o, value] : values) {
          if (o == option.option) words.insert(words.end(), value.begin(), value.end());
        }
        if (option.option == Option::shiftCode && mode.command == Command::encode) words.back() = "zufall";
        if (option.option == Option::seed && mode.command == Command::diskSet) words.resize(3);  // no rows to draw
        const bool takes = std::find(mode.options.begin(), mode.options.end(), option.option) != mode.options.end();
        const std::string error = errorOf(parse(words));
        EXPECT_EQ(error.empty(), takes) << mode.names.german << " " << name << ": " << error;
      }
    }
  }
  std::filesystem::remove(setFile);
}

TEST(Invocation, DefaultsComeFromTheTable) {
  const auto job = std::get<CodeJob>(parse({"kodieren"}));
  EXPECT_EQ(std::to_string(job.shiftCode), kDefaultShiftCode);
  EXPECT_EQ(std::to_string(std::get<BreakJob>(parse({"brechen"})).resultCount), kDefaultCount);
  EXPECT_EQ(std::get<ReadJob>(parse({"decode", "--code", std::string(kAutomaticShiftCode)})).rows, LineRows::decide);
  EXPECT_EQ(std::get<BreakJob>(parse({"brechen"})).rows, LineRows::decide);
  EXPECT_EQ(std::to_string(std::get<DiskSetJob>(parse({"scheiben"})).disks), kDefaultDiskCount);
  EXPECT_FALSE(std::get<DiskSetJob>(parse({"scheiben"})).seed);
  EXPECT_EQ(std::get<DiskSetJob>(parse({"disks", "--seed", "18446744073709551615"})).seed, 18446744073709551615u);
}

// The words --kode takes in place of a number, in both spellings, each in
// the modes it is for; a seed repeats the draw.
TEST(Invocation, RowsPerLineInEveryMode) {
  for (const std::string random : {"zufall", "random"}) {
    const auto job = std::get<RandomCodeJob>(parse({"kodieren", "--kode", random, "--samen", "18446744073709551615"}));
    EXPECT_EQ(job.seed, 18446744073709551615u);
    EXPECT_FALSE(job.shiftCode);
  }
  EXPECT_FALSE(std::get<RandomCodeJob>(parse({"encode", "--code", "random"})).seed);
  for (const std::string perLine : {"zeilenweise", "per-line"}) {
    EXPECT_EQ(std::get<ReadJob>(parse({"dekodieren", "--kode", perLine})).rows, LineRows::perLine);
    EXPECT_EQ(std::get<BreakJob>(parse({"brechen", "--kode", perLine})).rows, LineRows::perLine);
  }
  for (const std::string same : {"gleich", "same"}) {
    EXPECT_EQ(std::get<BreakJob>(parse({"brechen", "--kode", same})).rows, LineRows::same);
  }
  // --verlauf alone names the code given for every line.
  EXPECT_EQ(std::get<RandomCodeJob>(parse({"kodieren", "--verlauf", "--kode", "-4"})).shiftCode, -4);

  const std::vector<std::pair<std::vector<std::string>, std::string>> errors = {
      {{"kodieren", "--kode", "zeilenweise"},
       "shift code 'zeilenweise': kodieren (encode) takes a whole number or zufall (random)"},
      {{"dekodieren", "--kode", "zufall"},
       "shift code 'zufall': dekodieren (decode) takes a whole number, auto or zeilenweise (per-line)"},
      {{"brechen", "--kode", "3"},
       "shift code '3': brechen (break) takes auto, gleich (same) or zeilenweise (per-line)"},
      {{"kodieren", "--samen", "5"}, "--samen (--seed) goes with --kode zufall (random): no row is drawn otherwise"},
      {{"kodieren", "--kode", "zufall", "--samen", "-1"}, "seed '-1': a whole number from 0 to 2^64-1"},
      {{"kodieren", "--kode", "zufall", "--samen", "18446744073709551616"},
       "seed '18446744073709551616': a whole number from 0 to 2^64-1"},
  };
  for (const auto& [words, error] : errors) EXPECT_EQ(errorOf(parse(words)), error) << words.back();
}

// A 100 KB argument is quoted by its ends, never whole, and never cut inside
// a character.
TEST(Invocation, LongArgumentsAreQuotedShortened) {
  const std::string huge = "A" + std::string(100000, 'x') + "\xC3\xA4" + "Z";
  for (const std::vector<std::string>& words : {std::vector<std::string>{"kodieren", "--reihenfolge", huge},
                                                {"kodieren", "--kode", huge},
                                                {huge},
                                                {"brechen", "--anzahl", huge},
                                                {"kodieren", "--" + huge},
                                                {"brechen", "--wort", std::string(100000, '1')}}) {
    const std::string error = errorOf(parse(words));
    ASSERT_FALSE(error.empty()) << words.size();
    EXPECT_LT(error.size(), 300u) << error;
    EXPECT_NE(error.find("..."), std::string::npos) << error;
  }
  EXPECT_EQ(shortened("MATHEMATIK"), "MATHEMATIK");
  std::string word;
  for (int i = 0; i < 40; ++i) word += "\xC3\xA4";  // ä, two bytes each
  const std::string cut = shortened(word);
  EXPECT_LE(cut.size(), kMostQuoted);
  EXPECT_EQ(cut.find("\xC3..."), std::string::npos) << "a character cut before the dots";
  EXPECT_EQ(cut.find("...\xA4"), std::string::npos) << "a character cut after the dots";
}

// Words folding into one count once; more different ones than a break takes
// are refused before the message is read.
TEST(Invocation, ProbableWordsAreBounded) {
  std::vector<std::string> words = {"brechen"};
  for (std::size_t i = 0; i < 200; ++i) {
    words.push_back("--wort");
    words.push_back(i % 2 == 0 ? "Nachricht" : "NACHRICHT!");
  }
  EXPECT_TRUE(std::holds_alternative<BreakJob>(parse(words)));
  words = {"brechen"};
  for (std::size_t i = 0; i <= kMostWords; ++i) {
    words.push_back("--wort");
    words.push_back(std::string(1 + i / 26, static_cast<char>('a' + i % 26)));
  }
  EXPECT_EQ(errorOf(parse(words)), "65 different probable words; brechen takes 64 at most");
}

// The manual page as a reader sees its words: groff's escaped dashes as dashes.
std::string manualPage() {
  std::ifstream file(ZW_TEXT_MANUAL);
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::string page;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] != '\\' || text.substr(at + 1, 1) != "-") page += text[at];
  }
  return page;
}

// The manual's synopsis of a mode: from its .SY line to the next .YS.
std::string manualSynopsisOf(const std::string& page, const ModeFacts& mode) {
  const std::string opening = ".BR " + std::string(mode.names.german) + " | " + std::string(mode.names.english);
  const std::size_t from = page.find(opening);
  return from == std::string::npos ? "" : page.substr(from, page.find(".YS", from) - from);
}

// The usage line of a mode, up to the next mode's.
std::string usageOf(const std::string& usage, const ModeFacts& mode) {
  const std::string opening = "zidiriraz-text " + std::string(mode.names.german) + "|";
  const std::size_t from = usage.find(opening);
  return from == std::string::npos ? "" : usage.substr(from, usage.find("zidiriraz-text ", from + 1) - from);
}

// A line of the page that opens with a font macro and names both names, each
// as a word of its own: a heading under OPTIONS.
bool hasHeading(const std::string& options, const Names& names) {
  const auto namesWord = [](const std::string& line, std::string_view name) {
    for (std::size_t at = line.find(name); at != std::string::npos; at = line.find(name, at + 1)) {
      const std::size_t end = at + name.size();
      if (end == line.size() || !(std::islower(static_cast<unsigned char>(line[end])) || line[end] == '-')) return true;
    }
    return false;
  };
  std::istringstream lines(options);
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with(".B") && namesWord(line, names.german) && namesWord(line, names.english)) return true;
  }
  return false;
}

// The manual keeps up with the command line: each mode's synopsis names every
// option and every word for --kode that its usage names (the values' names in
// capitals aside), and every option and every such word with an English name
// of its own has a heading under OPTIONS with both names.
TEST(Invocation, TheManualPageNamesWhatTheUsageNames) {
  const std::string page = manualPage();
  const std::size_t options = page.find(".SH OPTIONS");
  ASSERT_NE(options, std::string::npos) << ZW_TEXT_MANUAL;
  const std::string usageText = usage();
  for (const ModeFacts& mode : kModes) {
    const std::string synopsis = manualSynopsisOf(page, mode);
    ASSERT_NE(synopsis, "") << "no synopsis of " << mode.names.german;
    std::istringstream words(usageOf(usageText, mode));
    for (std::string word; std::getline(words, word, '|');) {
      std::istringstream pieces(word);
      for (std::string piece; pieces >> piece;) {
        std::erase_if(piece, [](char c) { return c == '[' || c == ']' || c == '.'; });
        const bool placeholder = std::none_of(piece.begin(), piece.end(),
                                              [](char c) { return std::islower(static_cast<unsigned char>(c)); });
        if (placeholder || piece == "zidiriraz-text" || piece == "Usage:") continue;
        EXPECT_NE(synopsis.find(piece), std::string::npos) << mode.names.german << " " << piece;
      }
    }
  }
  for (const OptionFacts& option : kOptions) {
    EXPECT_TRUE(hasHeading(page.substr(options), option.names)) << option.names.german;
  }
  for (const Names& word : {kRandomShiftCode, kPerLineShiftCode, kSameShiftCode}) {
    EXPECT_TRUE(hasHeading(page.substr(options), word)) << word.german;
  }
}

}  // namespace
}  // namespace zw
