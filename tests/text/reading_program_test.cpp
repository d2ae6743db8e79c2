// The modes of zidiriraz-text that read the message, run as a program:
// zeilen, dekodieren --kode auto and brechen. Messages are the published
// examples and prose the readability model never learnt from (the held-out
// text of the analysis tests), enciphered by the program itself; what the
// reading modes print is checked against the plain text and against what
// dekodieren makes of the cipher text with the code or key they print.
// Every case runs in the German words and again in the English ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/text/english.h"
#include "tests/text/run_program.h"
#include "text/stream.h"

namespace {

constexpr const char* kKey = "YNXWSZJGFQRDVMTOHUPLEKICB";
constexpr const char* kBackwards = "ZYXWVUTSRQPONMLKJIHGFEDCB";
constexpr const char* kDefaultOrder = "BCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::size_t kLine = 25;

enum class Spelling { german, english };

std::vector<std::string> spelt(Spelling spelling, const std::vector<std::string>& arguments) {
  return spelling == Spelling::english ? test::inEnglish(arguments) : arguments;
}

std::string spellingName(Spelling spelling) { return spelling == Spelling::english ? "InEnglish" : "InGerman"; }

// `count` letters of a held-out prose file from letter `from` on, cleaned as a
// message is; umlauts and ß fall away.
std::string prose(const char* file, std::size_t from, std::size_t count) {
  std::ifstream in(std::string(ZW_ANALYSIS_DATA) + "/" + file, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  std::string letters;
  for (char c : content.str()) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c >= 'A' && c <= 'Z') letters.push_back(c);
  }
  return letters.size() < from + count ? std::string() : letters.substr(from, count);
}

// Letters in lines of 25, as the program prints them.
std::string inLines(const std::string& letters) {
  std::string lines;
  for (std::size_t i = 0; i < letters.size(); i += kLine) lines += letters.substr(i, kLine) + "\n";
  return lines;
}

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The cipher lines kodieren writes for `plain`.
std::string encode(const std::string& order, int code, const std::string& plain) {
  const Result e = runProgram({"kodieren", "--reihenfolge", order, "--kode", std::to_string(code)}, plain);
  EXPECT_EQ(e.status, 0) << e.errors;
  return e.out;
}

// The cipher lines as a user might paste them: small letters, groups of five, CR LF.
std::string asPasted(const std::string& cipher) {
  std::string pasted;
  std::size_t inLine = 0;
  for (const char c : cipher) {
    if (c == '\n') {
      pasted += "\r\n";
      inLine = 0;
      continue;
    }
    if (inLine > 0 && inLine % 5 == 0) pasted.push_back(' ');
    pasted.push_back(static_cast<char>(c - 'A' + 'a'));
    ++inLine;
  }
  return pasted;
}

// A message of the tables: its plain letters under a key, typed as arguments
// or pasted on standard input.
struct Message {
  const char* name;
  std::string order;  // empty: the default order, and no --reihenfolge given
  int code;
  std::string plain;
  bool onStandardInput;
};

void PrintTo(const Message& m, std::ostream* os) { *os << m.name; }

std::vector<Message> messages() {
  return {
      // The published examples and MATHEMATIK; shorter than a line, or one line.
      {"SendLawyers", kKey, 10, "SENDLAWYERSGUNSANDMONEYXX", false},
      {"AttackAtDawn", "", 2, "ATTACKATDAWN", false},
      {"Mathematik", "", 3, "MATHEMATIK", false},
      // Three lines, the last one shorter.
      {"ThreeLinesTheLastShorter", kKey, 10, "WERDIEWALZEKENNTLIESTJEDENACHRICHTAUCHEINELNGEREZEILEFRZEILE", true},
      // Many lines of prose.
      {"TwelveLinesGerman", kBackwards, 17, prose("held_out.de", 5000, 12 * kLine), true},
      {"TwelveLinesEnglish", kKey, 5, prose("held_out.en", 3000, 12 * kLine), true},
  };
}

std::vector<std::string> withOrder(std::vector<std::string> arguments, const Message& m) {
  if (!m.order.empty()) {
    arguments.push_back("--reihenfolge");
    arguments.push_back(m.order);
  }
  return arguments;
}

// Runs `arguments` on the message's cipher text, given as the message says.
Result runOn(std::vector<std::string> arguments, const Message& m, const std::string& cipher) {
  if (m.onStandardInput) return runProgram(arguments, asPasted(cipher));
  const std::vector<std::string> lines = splitLines(cipher);
  arguments.insert(arguments.end(), lines.begin(), lines.end());
  return runProgram(arguments);
}

class MessageTest : public testing::TestWithParam<std::tuple<Message, Spelling>> {
protected:
  const Message& message() const { return std::get<0>(GetParam()); }
  Spelling spelling() const { return std::get<1>(GetParam()); }
  void SetUp() override { ASSERT_FALSE(message().plain.empty()) << "no held-out prose in " ZW_ANALYSIS_DATA; }
};

std::string messageName(const testing::TestParamInfo<std::tuple<Message, Spelling>>& info) {
  return std::string(std::get<0>(info.param).name) + spellingName(std::get<1>(info.param));
}

// --- zeilen ------------------------------------------------------------------------------------

class Rows : public MessageTest {};

TEST_P(Rows, EveryRowOfEveryLineTheTrueOneFirst) {
  const Message& m = message();
  const std::string cipher = encode(m.order.empty() ? kDefaultOrder : m.order, m.code, m.plain);
  const Result e = runOn(spelt(spelling(), withOrder({"zeilen"}, m)), m, cipher);
  ASSERT_EQ(e.status, 0) << e.errors;
  EXPECT_EQ(e.errors, "");

  // What dekodieren reads from each line under every code.
  std::vector<std::vector<std::string>> decoded(kLine + 1);
  for (int code = 1; code <= 25; ++code) {
    const Result d = runProgram(withOrder({"dekodieren", "--kode", std::to_string(-code)}, m), cipher);
    ASSERT_EQ(d.status, 0);
    decoded[static_cast<std::size_t>(code)] = splitLines(d.out);
  }

  const std::vector<std::string> plainLines = splitLines(inLines(m.plain));
  const std::vector<std::string> out = splitLines(e.out);
  ASSERT_EQ(out.size(), plainLines.size() * 26) << e.out;
  for (std::size_t block = 0; block < plainLines.size(); ++block) {
    SCOPED_TRACE("line " + std::to_string(block + 1));
    const auto first = out.begin() + static_cast<std::ptrdiff_t>(block * 26);
    EXPECT_EQ(*first, "-" + std::to_string(m.code) + "\t" + plainLines[block]);
    EXPECT_EQ(first[25], "");
    std::set<int> codes;
    for (auto row = first; row != first + 25; ++row) {
      const std::size_t tab = row->find('\t');
      ASSERT_NE(tab, std::string::npos) << *row;
      const int code = std::stoi(row->substr(0, tab));
      ASSERT_TRUE(code >= -25 && code <= -1) << *row;
      codes.insert(code);
      EXPECT_EQ(row->substr(tab + 1), decoded[static_cast<std::size_t>(-code)][block]) << *row;
    }
    EXPECT_EQ(codes.size(), 25u);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, Rows,
                         testing::Combine(testing::ValuesIn(messages()),
                                          testing::Values(Spelling::german, Spelling::english)),
                         messageName);

// --- dekodieren --kode auto --------------------------------------------------------------------

class AutoDecoding : public MessageTest {};

TEST_P(AutoDecoding, TheLinesAndTheCodeChosen) {
  const Message& m = message();
  const std::string cipher = encode(m.order.empty() ? kDefaultOrder : m.order, m.code, m.plain);
  const Result e = runOn(spelt(spelling(), withOrder({"dekodieren", "--kode", "auto"}, m)), m, cipher);
  EXPECT_EQ(e.status, 0);
  EXPECT_EQ(e.out, inLines(m.plain));
  EXPECT_EQ(e.errors, "shift code: -" + std::to_string(m.code) + "\n");
}

INSTANTIATE_TEST_SUITE_P(Table, AutoDecoding,
                         testing::Combine(testing::ValuesIn(messages()),
                                          testing::Values(Spelling::german, Spelling::english)),
                         messageName);

// Many pieces of standard input long: the letters held until the choice and
// those streamed after it come out as one message.
TEST(AutoDecodingLong, PastTheChoice) {
  const std::string piece = prose("held_out.de", 0, 30000);
  ASSERT_FALSE(piece.empty());
  std::string plain;
  while (plain.size() < 4 * zw::kChunkSize + 12345) plain += piece;
  const std::string cipher = encode(kKey, 7, plain);
  const Result e = runProgram({"dekodieren", "--kode", "auto", "--reihenfolge", kKey}, cipher);
  EXPECT_EQ(e.status, 0);
  EXPECT_EQ(e.errors, "shift code: -7\n");
  EXPECT_EQ(e.out.size(), inLines(plain).size());
  EXPECT_TRUE(e.out == inLines(plain));
}

// --- A row for every line ------------------------------------------------------------------------

// The codes a trace or a reading names, as numbers.
std::vector<int> codesOf(const std::string& line, const std::string& prefix) {
  std::vector<int> codes;
  if (line.rfind(prefix, 0) != 0 || line.back() != '\n') return codes;
  std::istringstream in(line.substr(prefix.size()));
  for (std::string code; std::getline(in, code, ',');) codes.push_back(std::stoi(code));
  return codes;
}

// kodieren writes every line off a row drawn from the seed, the same again
// for the same seed, and names the rows; dekodieren reads every line back
// with the key alone, naming the rows as it takes them, whether told that
// the message has a row per line or left to find it; in both spellings.
TEST(RowPerLine, WrittenAndReadBackWithTheKey) {
  const std::string plain = prose("held_out.en", 500, 7 * kLine + 9);
  ASSERT_FALSE(plain.empty());
  for (const Spelling spelling : {Spelling::german, Spelling::english}) {
    const std::vector<std::string> write = {
        "kodieren", "--reihenfolge", kKey,       "--kode", spelling == Spelling::german ? "zufall" : "random",
        "--samen",  "2024",          "--verlauf"};
    const Result e = runProgram(spelt(spelling, write), plain);
    ASSERT_EQ(e.status, 0) << e.errors;
    const std::vector<int> written = codesOf(e.errors, "shift codes, one per line: ");
    ASSERT_EQ(written.size(), 8u) << e.errors;
    EXPECT_TRUE(std::all_of(written.begin(), written.end(), [](int code) { return code >= 2 && code <= 24; }));
    EXPECT_GT(std::set<int>(written.begin(), written.end()).size(), 1u) << "rows drawn, not one code";
    EXPECT_EQ(runProgram(spelt(spelling, write), plain).out, e.out) << "the seed repeats the draw";
    std::vector<std::string> other = write;
    other[6] = "2025";
    EXPECT_NE(runProgram(spelt(spelling, other), plain).out, e.out);

    // Told the kind, and told nothing: auto finds the rows too.
    for (const std::string kind : {spelling == Spelling::german ? "zeilenweise" : "per-line", "auto"}) {
      const std::vector<std::string> read = {"dekodieren", "--reihenfolge", kKey, "--kode", kind};
      const Result d = runProgram(spelt(spelling, read), e.out);
      EXPECT_EQ(d.status, 0);
      EXPECT_EQ(d.out, inLines(plain)) << kind;
      std::vector<int> read_ = codesOf(d.errors, "shift codes, one per line: ");
      for (int& code : read_) code = -code;
      EXPECT_EQ(read_, written) << kind << ": " << d.errors;
    }
  }
  // Without a seed the system chooses: two runs differ.
  const std::vector<std::string> unseeded = {"kodieren", "--kode", "zufall", "--reihenfolge", kKey};
  EXPECT_NE(runProgram(unseeded, plain).out, runProgram(unseeded, plain).out);
}

// --- A message without letters: nothing printed, in every mode ---------------------------------

struct Empty {
  const char* name;
  std::vector<std::string> arguments;
  std::string in;
};

void PrintTo(const Empty& c, std::ostream* os) { *os << c.name; }

class EmptyMessage : public testing::TestWithParam<std::tuple<Empty, Spelling>> {};

TEST_P(EmptyMessage, NothingPrinted) {
  const Empty& c = std::get<0>(GetParam());
  const Result e = runProgram(spelt(std::get<1>(GetParam()), c.arguments), c.in);
  EXPECT_EQ(e.status, 0);
  EXPECT_EQ(e.out, "");
  EXPECT_EQ(e.errors, "");
}

INSTANTIATE_TEST_SUITE_P(
    Table, EmptyMessage,
    testing::Combine(
        testing::Values(Empty{"Rows", {"zeilen"}, ""},
                        Empty{"RowsOfNoLetters", {"zeilen", "--reihenfolge", kKey}, "12 \xC3\xA4\xC3\xB6 !\n"},
                        Empty{"Auto", {"dekodieren", "--kode", "auto"}, ""},
                        Empty{"AutoOfNoLetters", {"dekodieren", "--kode", "auto", "--", "-12 \xC3\x9F"}, ""},
                        Empty{"PerLine", {"dekodieren", "--kode", "zeilenweise"}, "- 12 -\n"},
                        Empty{"RandomRows", {"kodieren", "--kode", "zufall", "--verlauf"}, "\xC3\xA4\n"},
                        Empty{"Break", {"brechen"}, ""},
                        Empty{"BreakOfNoLetters", {"brechen", "--anzahl", "3"}, "1, 2, 3 \xC3\xBC\n"}),
        testing::Values(Spelling::german, Spelling::english)),
    [](const auto& info) { return std::string(std::get<0>(info.param).name) + spellingName(std::get<1>(info.param)); });

// --- Failing streams: status 1 in the reading modes too ----------------------------------------

TEST(ReadingStreams, AWriteOrReadErrorIsNoSuccess) {
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"zeilen"}, std::vector<std::string>{"dekodieren", "--kode", "auto"},
        std::vector<std::string>{"brechen"}}) {
    const Result full = runProgram(arguments, "QELMVAJAZB", "", "/dev/full");
    EXPECT_EQ(full.status, 1) << arguments[0];
    EXPECT_EQ(full.errors, "zidiriraz-text: cannot write standard output: No space left on device\n") << arguments[0];

    const Result folder = runProgram(arguments, "", "/");  // a folder as standard input
    EXPECT_EQ(folder.status, 1) << arguments[0];
    EXPECT_EQ(folder.out, "") << arguments[0];
    EXPECT_EQ(folder.errors, "zidiriraz-text: cannot read standard input: Is a directory\n") << arguments[0];
  }
}

// --- brechen -----------------------------------------------------------------------------------

struct Broken {
  std::string order;
  int code = 0;  // 0: shown as '?', not settled
  std::string message;
};

// The results as brechen prints them: ORDER<TAB>CODE, the message, an empty line.
std::vector<Broken> parseResults(const std::string& out) {
  std::vector<Broken> results;
  const std::vector<std::string> lines = splitLines(out);
  for (std::size_t i = 0; i < lines.size();) {
    Broken b;
    const std::size_t tab = lines[i].find('\t');
    EXPECT_NE(tab, std::string::npos) << lines[i];
    if (tab == std::string::npos) return results;
    b.order = lines[i].substr(0, tab);
    const std::string code = lines[i].substr(tab + 1);
    b.code = code == "?" ? 0 : std::stoi(code);
    for (++i; i < lines.size() && !lines[i].empty(); ++i) b.message += lines[i] + "\n";
    EXPECT_LT(i, lines.size()) << "no empty line after a result";
    ++i;
    results.push_back(b);
  }
  return results;
}

// A result decodes the cipher text: a complete order of distinct disks, '?'
// where a place is not settled and '.' in its column, and the message is what
// dekodieren reads with that order and code (any disks standing in for '?').
// A code that is not settled settles no place.
void expectDecodes(const Broken& b, const std::string& cipher) {
  ASSERT_EQ(b.order.size(), kLine) << b.order;
  if (b.code == 0) {
    EXPECT_EQ(b.order, std::string(kLine, '?'));
    EXPECT_EQ(b.message.find_first_not_of(".\n"), std::string::npos) << b.message;
    return;
  }
  EXPECT_TRUE(b.code >= 1 && b.code <= 25) << b.code;
  std::string spare = kDefaultOrder;
  for (const char disk : b.order) {
    if (disk == '?') continue;
    const std::size_t at = spare.find(disk);
    ASSERT_NE(at, std::string::npos) << "disk " << disk << " twice or no disk in " << b.order;
    spare.erase(at, 1);
  }
  std::string full = b.order;
  for (char& disk : full) {
    if (disk != '?') continue;
    disk = spare.back();
    spare.pop_back();
  }
  const Result d = runProgram({"dekodieren", "--reihenfolge", full, "--kode", "-" + std::to_string(b.code)}, cipher);
  ASSERT_EQ(d.status, 0);
  ASSERT_EQ(b.message.size(), d.out.size()) << b.message;
  for (std::size_t i = 0; i < d.out.size(); ++i) {
    const std::size_t place = i % (kLine + 1);
    const bool unsettled = place < kLine && b.order[place] == '?';
    if (d.out[i] == '\n') {
      EXPECT_EQ(b.message[i], '\n') << i;
    } else if (unsettled) {
      EXPECT_EQ(b.message[i], '.') << "at " << i << " of\n" << b.message;
    } else {
      EXPECT_EQ(b.message[i], d.out[i]) << "at " << i << " of\n" << b.message;
    }
  }
}

struct BreakCase {
  const char* name;
  std::string order;
  int code;
  std::string plain;
  std::vector<std::string> words;
  std::size_t count;  // results asked for; 0: no --anzahl
  bool wholeKey;      // the message is long enough that the true key comes out first, whole
};

void PrintTo(const BreakCase& c, std::ostream* os) { *os << c.name; }

std::vector<BreakCase> breakCases() {
  const std::string german = prose("held_out.de", 2000, 10 * kLine);
  const std::string english = prose("held_out.en", 4000, 10 * kLine);
  const std::string german5 = prose("held_out.de", 9000, 5 * kLine);
  const std::string english3 = prose("held_out.en", 7000, 3 * kLine);
  return {
      {"TenLinesGermanFromTheCipherAlone", kBackwards, 7, german, {}, 0, true},
      {"TenLinesEnglishFromTheCipherAlone", kKey, 19, english, {}, 0, true},
      {"TenLinesThreeResults", kKey, 12, english, {}, 3, true},
      // A word as a user types it, in small letters, with a blank.
      {"FiveLinesGermanWithAWord",
       kKey,
       4,
       german5,
       {german5.empty() ? "" : "  " + german5.substr(50, 4) + " " + german5.substr(54, 6)},
       0,
       true},
      {"ThreeLinesEnglishWithTwoWords",
       kBackwards,
       22,
       english3,
       {english3.empty() ? "" : english3.substr(3, 9), english3.empty() ? "" : english3.substr(40, 8)},
       2,
       false},
      {"TwoLinesFromTheCipherAlone", kKey, 9, german.substr(0, 2 * kLine), {}, 0, false},
      {"OneShortLine", "", 3, "MATHEMATIK", {}, 0, false},
  };
}

std::vector<std::string> breakArguments(const BreakCase& c, bool trace) {
  std::vector<std::string> arguments = {"brechen"};
  for (const std::string& word : c.words) {
    arguments.push_back("--wort");
    arguments.push_back(word);
  }
  if (c.count > 0) {
    arguments.push_back("--anzahl");
    arguments.push_back(std::to_string(c.count));
  }
  if (trace) arguments.push_back("--verlauf");
  return arguments;
}

// The words of a line of the trace, split at blanks.
std::vector<std::string> wordsOf(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

bool isWhole(const std::string& s) { return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos; }

// A score in bits as the trace writes it: "-231.5".
bool isBits(const std::string& s) {
  const std::size_t point = s.find('.');
  return s.size() > 3 && s[0] == '-' && point == s.size() - 2 && isWhole(s.substr(1, point - 1)) &&
         isWhole(s.substr(point + 1));
}

// 25 disk letters, and '?' where `complete` is false.
bool isOrder(const std::string& s, bool complete) {
  return s.size() == kLine && s.find_first_not_of(complete ? "BCDEFGHIJKLMNOPQRSTUVWXYZ"
                                                           : "?BCDEFGHIJKLMNOPQRSTUVWXYZ") == std::string::npos;
}

class Breaking : public testing::TestWithParam<std::tuple<BreakCase, Spelling>> {
protected:
  const BreakCase& breakCase() const { return std::get<0>(GetParam()); }
  Spelling spelling() const { return std::get<1>(GetParam()); }
  void SetUp() override { ASSERT_FALSE(breakCase().plain.empty()) << "no held-out prose in " ZW_ANALYSIS_DATA; }
};

TEST_P(Breaking, ResultsThatDecodeTheCipherText) {
  const BreakCase& c = breakCase();
  const std::string cipher = encode(c.order.empty() ? kDefaultOrder : c.order, c.code, c.plain);
  const Result e = runProgram(spelt(spelling(), breakArguments(c, false)), asPasted(cipher));
  ASSERT_EQ(e.status, 0) << e.errors;
  EXPECT_EQ(e.errors, "");
  const std::vector<Broken> results = parseResults(e.out);
  ASSERT_EQ(results.size(), std::max<std::size_t>(c.count, 1)) << e.out;
  for (const Broken& b : results) {
    SCOPED_TRACE(b.order + " " + std::to_string(b.code));
    expectDecodes(b, cipher);
    EXPECT_EQ(std::count_if(results.begin(), results.end(),
                            [&](const Broken& other) { return other.order == b.order && other.code == b.code; }),
              1);
  }
  if (c.wholeKey) {
    EXPECT_EQ(results.front().order, c.order);
    EXPECT_EQ(results.front().code, c.code);
    EXPECT_EQ(results.front().message, inLines(c.plain));
  }
}

// The trace goes to standard error and changes nothing on standard output; it
// shows the true placement of a word, and each search growing place by place.
TEST_P(Breaking, TraceOnStandardError) {
  const BreakCase& c = breakCase();
  const std::string cipher = encode(c.order.empty() ? kDefaultOrder : c.order, c.code, c.plain);
  const Result plain = runProgram(spelt(spelling(), breakArguments(c, false)), cipher);
  const Result traced = runProgram(spelt(spelling(), breakArguments(c, true)), cipher);
  ASSERT_EQ(traced.status, 0);
  EXPECT_EQ(traced.out, plain.out);

  int places = 25;
  int searches = 0;
  for (const std::string& line : splitLines(traced.errors)) {
    const std::vector<std::string> w = wordsOf(line);
    if (line.starts_with("search under shift code ")) {
      EXPECT_TRUE(w.size() == 5 && isWhole(w[4].substr(0, w[4].size() - 1)) && w[4].ends_with(":")) << line;
      EXPECT_EQ(places, 25) << "a search ended early";
      places = 0;
      ++searches;
    } else if (line.starts_with(" ") && w.size() >= 5 && (w[1] == "place:" || w[1] == "places:")) {
      // "  NN places: ORDER  BITS bits  FIRST LINE SO FAR"
      EXPECT_EQ(w[0], std::to_string(++places)) << line;
      EXPECT_EQ(w[1], places == 1 ? "place:" : "places:") << line;
      EXPECT_TRUE(isOrder(w[2], false) && isBits(w[3]) && w[4] == "bits") << line;
      EXPECT_TRUE(w.size() == 5 ||
                  (w.size() == 6 && w[5].find_first_not_of(".ABCDEFGHIJKLMNOPQRSTUVWXYZ") == std::string::npos))
          << line;
    } else if (line.starts_with("word ")) {
      // "word WORD at line L, place P, shift code C: ORDER"
      EXPECT_TRUE(w.size() == 11 && w[2] == "at" && w[3] == "line" && w[5] == "place" && w[7] == "shift" &&
                  w[8] == "code" && isOrder(w[10], false))
          << line;
    } else if (line.starts_with("  shift code ")) {
      // "  shift code C: ORDER  BITS bits", the order complete
      EXPECT_TRUE(w.size() == 6 && isOrder(w[3], true) && isBits(w[4]) && w[5] == "bits") << line;
    } else {
      EXPECT_EQ(line, "disks exchanged while the message reads better:");
    }
  }
  EXPECT_GE(searches, 1);
  EXPECT_EQ(places, 25);

  // Each word where the plain text holds it, under the true code.
  for (const std::string& typed : c.words) {
    std::string letters;
    for (char ch : typed) {
      if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
      if (ch >= 'A' && ch <= 'Z') letters.push_back(ch);
    }
    const std::size_t at = c.plain.find(letters);
    ASSERT_NE(at, std::string::npos);
    const std::string placed = "word " + letters + " at line " + std::to_string(at / kLine + 1) + ", place " +
                               std::to_string(at % kLine + 1) + ", shift code " + std::to_string(c.code) + ": ";
    EXPECT_NE(traced.errors.find(placed), std::string::npos) << placed;
  }
}

INSTANTIATE_TEST_SUITE_P(Table, Breaking,
                         testing::Combine(testing::ValuesIn(breakCases()),
                                          testing::Values(Spelling::german, Spelling::english)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + spellingName(std::get<1>(info.param));
                         });

// The key found from the cipher text typed as arguments, as from standard input.
TEST(BreakingArguments, TheSameAsFromStandardInput) {
  const std::string cipher = encode(kKey, 11, prose("held_out.en", 1000, 10 * kLine));
  const Result fromInput = runProgram({"brechen"}, cipher);
  std::vector<std::string> arguments = {"brechen"};
  for (const std::string& line : splitLines(cipher)) arguments.push_back(line);
  const Result fromArguments = runProgram(arguments);
  EXPECT_EQ(fromArguments.status, 0);
  EXPECT_EQ(fromArguments.out, fromInput.out);
  EXPECT_EQ(fromArguments.out.substr(0, 29), std::string(kKey) + "\t11\n");
}

// --- brechen: words that stand nowhere, exit status 3 ------------------------------------------

struct Nowhere {
  const char* name;
  std::string cipher;
  std::vector<std::string> words;
  std::string message;
};

void PrintTo(const Nowhere& c, std::ostream* os) { *os << c.name; }

class BreakingNowhere : public testing::TestWithParam<std::tuple<Nowhere, Spelling>> {};

TEST_P(BreakingNowhere, MessageAndStatusThree) {
  const Nowhere& c = std::get<0>(GetParam());
  std::vector<std::string> arguments = {"brechen"};
  for (const std::string& word : c.words) {
    arguments.push_back("--wort");
    arguments.push_back(word);
  }
  const Result e = runProgram(spelt(std::get<1>(GetParam()), arguments), c.cipher);
  EXPECT_EQ(e.status, 3);
  EXPECT_EQ(e.out, "");
  EXPECT_EQ(e.errors, "zidiriraz-text: " + c.message + "\n");
}

constexpr const char* kNowhere =
    "' stands nowhere in the message: under no shift code do distinct disks carry its letters to the cipher letters "
    "at any place";

INSTANTIATE_TEST_SUITE_P(
    Table, BreakingNowhere,
    testing::Combine(
        testing::Values(
            // Longer than the message.
            Nowhere{"WordLongerThanTheMessage",
                    "QELMVAJAZB\n",
                    {"Mathematik Mathematik"},
                    "the word 'Mathematik Mathematik' has more letters than the message"},
            // Under any one code at most two disks carry E to A.
            Nowhere{"NoThreeDisksCarryTheLetters", "AAAAAAAAAA\n", {"eee"}, "the word 'eee" + std::string(kNowhere)},
            // A single B stands where any disk carries B to A; EEE cannot.
            Nowhere{"TheSecondWordNowhere", "AAAAAAAAAA\n", {"B", "EEE"}, "the word 'EEE" + std::string(kNowhere)},
            Nowhere{"AWordInAMessageWithoutLetters", "", {"abc"}, "the word 'abc' has more letters than the message"},
            // Each fills the only line, under code 3 and under code 11 (the
            // other row of the default order), so they never stand under one code.
            Nowhere{"WordsNeverTogether",
                    "QELMVAJAZB\n",
                    {"MATHEMATIK", "INZEBWUERZ"},
                    "each word stands somewhere in the message, but never all of them under one key"}),
        testing::Values(Spelling::german, Spelling::english)),
    [](const auto& info) { return std::string(std::get<0>(info.param).name) + spellingName(std::get<1>(info.param)); });

}  // namespace
