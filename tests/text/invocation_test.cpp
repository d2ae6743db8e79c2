// The command line read in-process: what each mode takes comes from the one
// table, bad values are named with the argument shortened, and the bounds a
// break keeps are checked before anything is read.
#include "text/invocation.h"

#include <gtest/gtest.h>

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
  const std::vector<std::pair<Option, std::string>> values = {{Option::diskOrder, "ZYXWVUTSRQPONMLKJIHGFEDCB"},
                                                              {Option::shiftCode, "7"},
                                                              {Option::word, "NACHRICHT"},
                                                              {Option::count, "2"},
                                                              {Option::trace, ""},
                                                              {Option::paper, "letter"},
                                                              {Option::output, "strips.pdf"}};
  for (const ModeFacts& mode : kModes) {
    for (const OptionFacts& option : kOptions) {
      for (const std::string_view name : {option.names.german, option.names.english}) {
        std::vector<std::string> words = {std::string(mode.names.english), std::string(name)};
        for (const auto& [o, value] : values) {
          if (o == option.option && !value.empty()) words.push_back(value);
        }
        const bool takes = std::find(mode.options.begin(), mode.options.end(), option.option) != mode.options.end();
        const std::string error = errorOf(parse(words));
        EXPECT_EQ(error.empty(), takes) << mode.names.german << " " << name << ": " << error;
      }
    }
  }
}

TEST(Invocation, DefaultsComeFromTheTable) {
  const auto job = std::get<CodeJob>(parse({"kodieren"}));
  EXPECT_EQ(std::to_string(job.shiftCode), kDefaultShiftCode);
  EXPECT_EQ(std::to_string(std::get<BreakJob>(parse({"brechen"})).resultCount), kDefaultCount);
  EXPECT_TRUE(std::holds_alternative<AutoDecodeJob>(parse({"decode", "--code", std::string(kAutomaticShiftCode)})));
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

}  // namespace
}  // namespace zw
