// zidiriraz-text with a set of disks of one's own (--scheiben): messages there
// and back on a 36-disk set of A to Z and a 20-disk set of 25 letters, read
// and broken without the key there too, the M-94 alphabets as a file coding
// as the built-in set, the letters that fall away, and the faults of a set
// and of an order on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "model/alphabets.h"
#include "model/disk_set.h"
#include "tests/pdf_letters.h"
#include "tests/text/english.h"
#include "tests/text/run_program.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kKey = "YNXWSZJGFQRDVMTOHUPLEKICB";
const std::string kText =
    "Wer die Walze kennt, liest jede Nachricht, auch eine l\xC3\xA4ngere: Zeile f\xC3\xBCr Zeile. "
    "Wie weit war der Weg zum Wald? Wir wissen es nicht, aber wir wandern weiter, bis es Abend wird.";

// The letters A..Z of a text, as the program keeps them; without `lacking`.
std::string lettersOf(const std::string& text, char lacking = 0) {
  std::string letters;
  for (const char c : text) {
    const char capital = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    if (capital >= 'A' && capital <= 'Z' && capital != lacking) letters.push_back(capital);
  }
  return letters;
}

std::string inLines(const std::string& letters, std::size_t length) {
  std::string lines;
  for (std::size_t at = 0; at < letters.size(); at += length) lines += letters.substr(at, length) + "\n";
  return lines;
}

// The set files every test here reads, in a folder of their own.
class SetFiles : public testing::Test {
public:
  static void SetUpTestSuite() {
    folder() = fs::temp_directory_path() / ("zw-sets-" + std::to_string(::getpid()));
    fs::create_directories(folder());
    // 36 disks as scheiben writes them.
    write("s36.txt", runProgram({"scheiben", "--anzahl", "36", "--samen", "11"}).out);
    // 20 disks of 25 letters, without W, as a class might type them.
    std::mt19937 random(20);
    std::string withoutW = "# 20 Scheiben ohne W\n\n";
    for (int disk = 0; disk < 20; ++disk) {
      std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVXYZ";
      std::shuffle(alphabet.begin(), alphabet.end(), random);
      withoutW += alphabet + "\n";
    }
    write("s20.txt", withoutW);
    std::string m94;
    for (const std::string_view alphabet : zw::diskAlphabets()) m94 += std::string(alphabet) + "\n";
    write("m94.txt", m94);
    write("doppelt.txt", "# Walze\nABCDEFGHIJKLMNOPQRSTUVWXYZ\nABQDEFGHIJKLMNOPQRSTUVWXYZ\n");
  }
  static void TearDownTestSuite() { fs::remove_all(folder()); }

  static fs::path& folder() {
    static fs::path path;
    return path;
  }
  static std::string file(const std::string& name) { return (folder() / name).string(); }

  // "@name" in a word stands for the path of file `name`, "@" alone for the folder.
  static std::string placed(std::string word) {
    const std::size_t at = word.find('@');
    if (at == std::string::npos) return word;
    const std::size_t end = word.find_first_of(": ", at);
    const std::string name = word.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
    return word.replace(at, name.size() + 1, name.empty() ? folder().string() : file(name));
  }

private:
  static void write(const std::string& name, const std::string& content) {
    std::ofstream(file(name), std::ios::binary) << content;
  }
};

// The numbers 1..disks in a shuffled order, separated as `separator` says.
std::string shuffledOrder(int disks, std::uint32_t seed, const std::string& separator) {
  std::vector<int> numbers;
  for (int disk = 1; disk <= disks; ++disk) numbers.push_back(disk);
  std::mt19937 random(seed);
  std::shuffle(numbers.begin(), numbers.end(), random);
  std::string order;
  for (const int number : numbers) order += (order.empty() ? "" : separator) + std::to_string(number);
  return order;
}

struct SetOfItsOwn {
  const char* file;
  int disks;
  char lacking;  // the letter of A..Z the disks do not carry, or 0
};

constexpr SetOfItsOwn kSets[] = {{"s36.txt", 36, 0}, {"s20.txt", 20, 'W'}};

// Lines as long as the set has disks, the lacking letter gone and counted,
// and back again with the same key, in both spellings.
TEST_F(SetFiles, ThereAndBackOnEitherSet) {
  for (const SetOfItsOwn& set : kSets) {
    const std::string order = shuffledOrder(set.disks, 5, set.disks == 36 ? "," : " ");
    for (const bool english : {false, true}) {
      const auto spelt = [&](std::vector<std::string> arguments) {
        return english ? test::inEnglish(std::move(arguments)) : arguments;
      };
      SCOPED_TRACE(std::string(set.file) + (english ? " in English" : ""));
      const Result secret =
          runProgram(spelt({"kodieren", "--scheiben", file(set.file), "--reihenfolge", order, "--kode", "7", kText}));
      ASSERT_EQ(secret.status, 0) << secret.errors;
      const std::string plain = lettersOf(kText, set.lacking);
      EXPECT_EQ(secret.out.size(), inLines(plain, static_cast<std::size_t>(set.disks)).size());
      const auto fallen = static_cast<std::size_t>(std::count(kText.begin(), kText.end(), 'W') +
                                                   std::count(kText.begin(), kText.end(), 'w'));
      EXPECT_EQ(secret.errors, set.lacking == 0 ? ""
                                                : "zidiriraz-text: " + std::to_string(fallen) +
                                                      " letters of the text fell away: the disks do not carry them\n");

      const Result back = runProgram(
          spelt({"dekodieren", "--scheiben", file(set.file), "--reihenfolge", order, "--kode", "7"}), secret.out);
      EXPECT_EQ(back.status, 0);
      EXPECT_EQ(back.out, inLines(plain, static_cast<std::size_t>(set.disks)));
      EXPECT_EQ(back.errors, "");
    }
  }
}

// Each line off a row drawn from the seed, no nearer the message's own than
// two rows round the set's letters, and each line read back with its code.
TEST_F(SetFiles, ARowPerLineOnEitherSet) {
  for (const SetOfItsOwn& set : kSets) {
    SCOPED_TRACE(set.file);
    const std::string order = shuffledOrder(set.disks, 6, ",");
    const Result secret = runProgram({"kodieren", "--scheiben", file(set.file), "--reihenfolge", order, "--kode",
                                      "zufall", "--samen", "3", "--verlauf", kText + kText});
    ASSERT_EQ(secret.status, 0);
    const std::string traced = "shift codes, one per line: ";
    ASSERT_TRUE(secret.errors.starts_with(traced)) << secret.errors;
    std::vector<int> codes;
    std::istringstream list(secret.errors.substr(traced.size(), secret.errors.find('\n') - traced.size()));
    for (std::string code; std::getline(list, code, ',');) codes.push_back(std::stoi(code));

    const std::string plain = inLines(lettersOf(kText + kText, set.lacking), static_cast<std::size_t>(set.disks));
    std::istringstream secretLines(secret.out), plainLines(plain);
    std::string secretLine, plainLine;
    std::size_t line = 0;
    for (; std::getline(secretLines, secretLine) && std::getline(plainLines, plainLine); ++line) {
      ASSERT_LT(line, codes.size());
      EXPECT_GE(codes[line], 2);
      EXPECT_LE(codes[line], set.lacking == 0 ? 24 : 23);
      const Result back = runProgram({"dekodieren", "--scheiben", file(set.file), "--reihenfolge", order, "--kode",
                                      std::to_string(codes[line]), secretLine});
      EXPECT_EQ(back.out, plainLine + "\n") << "line " << line;
    }
    EXPECT_EQ(line, codes.size());
    EXPECT_GT(line, 5u);
  }
}

// Long enough to break on 36 disks: 12 lines of them and more.
const std::string kLongText =
    "Im Winter wanderten wir durch den tiefen Wald bis an den Fluss, wo die alte M\xC3\xBChle steht. Der M\xC3\xBCller "
    "erz\xC3\xA4hlte uns von den Zeiten, als das Wasser noch das Rad trieb und die Bauern aus allen D\xC3\xB6rfern ihr "
    "Korn brachten. Am Abend sa\xC3\x9F"
    "en wir am Feuer, tranken warmen Tee und h\xC3\xB6rten zu, wie der Wind um das "
    "Haus pfiff. Niemand wollte zur\xC3\xBC"
    "ck in die Stadt, denn hier war es still und friedlich, und die Sterne standen klar "
    "\xC3\xBC"
    "ber dem Tal. Am n\xC3\xA4"
    "chsten Morgen lag frischer Schnee auf den Wegen, und wir gingen langsam den Berg hinauf, "
    "bis wir oben die ganze Gegend sehen konnten.";

// The codes of "shift codes, one per line: A,B,..." on standard error.
std::vector<int> tracedCodes(const std::string& errors) {
  const std::string traced = "shift codes, one per line: ";
  std::vector<int> codes;
  if (!errors.starts_with(traced)) return codes;
  std::istringstream list(errors.substr(traced.size(), errors.find('\n') - traced.size()));
  for (std::string code; std::getline(list, code, ',');) codes.push_back(std::stoi(code));
  return codes;
}

std::string codesText(const std::vector<int>& codes, int sign) {
  std::string text;
  for (const int code : codes) text += (text.empty() ? "" : ",") + std::to_string(sign * code);
  return text;
}

// What reads or breaks a message without its key, and what it must write.
struct Reading {
  const char* name;
  std::vector<std::string> arguments;  // the order follows where `ordered`
  bool ordered;
  bool breaks;   // the first line is "ORDER<TAB>CODES", an empty line ends
  bool english;  // spelt as the English command line spells it
  int onlyOn;    // the number of disks of the one set it runs on, or 0 for both
};

// The kind told to brechen searches as deciding does on such a message; a
// break of 36 disks costs minutes in a sanitized build, so it is told on the
// smaller set alone.
const Reading kReadings[] = {
    {"PerLine", {"dekodieren", "--kode", "zeilenweise"}, true, false, false, 0},
    {"Auto", {"dekodieren", "--kode", "auto"}, true, false, true, 0},
    {"Break", {"brechen"}, false, true, false, 0},
    {"BreakPerLine", {"brechen", "--kode", "zeilenweise"}, false, true, true, 20},
};

// A message with a row drawn for every line read back with the key, and
// broken without it, on either set: the text, each line's code and the
// order come out as the set writes them, and the letters the set lacks fall
// away and are counted.
TEST_F(SetFiles, ReadAndBrokenOnEitherSet) {
  for (const SetOfItsOwn& set : kSets) {
    const std::string order = shuffledOrder(set.disks, 8, ",");
    const Result secret = runProgram({"kodieren", "--scheiben", file(set.file), "--reihenfolge", order, "--kode",
                                      "zufall", "--samen", "12", "--verlauf", kLongText});
    ASSERT_EQ(secret.status, 0);
    const std::vector<int> codes = tracedCodes(secret.errors);
    const std::string plain = inLines(lettersOf(kLongText, set.lacking), static_cast<std::size_t>(set.disks));
    ASSERT_EQ(static_cast<std::size_t>(std::count(plain.begin(), plain.end(), '\n')), codes.size());
    ASSERT_GE(codes.size(), 12u);
    const std::string fallen =
        set.lacking == 0 ? "" : "zidiriraz-text: 10 letters of the text fell away: the disks do not carry them\n";
    // The cipher with the lacking letter put back in: it falls away again.
    const std::string withW = set.lacking == 0 ? secret.out : "WWWWW" + secret.out + "wwwww";
    for (const Reading& reading : kReadings) {
      if (reading.onlyOn != 0 && reading.onlyOn != set.disks) continue;
      SCOPED_TRACE(std::string(set.file) + " " + reading.name);
      std::vector<std::string> arguments = reading.arguments;
      arguments.insert(arguments.begin() + 1, {"--scheiben", file(set.file)});
      if (reading.ordered) arguments.insert(arguments.begin() + 3, {"--reihenfolge", order});
      const Result e = runProgram(reading.english ? test::inEnglish(arguments) : arguments, withW);
      EXPECT_EQ(e.status, 0) << e.errors;
      if (reading.breaks) {
        EXPECT_EQ(e.out, order + "\t" + codesText(codes, 1) + "\n" + plain + "\n");
        EXPECT_EQ(e.errors, fallen);
      } else {
        EXPECT_EQ(e.out, plain);
        EXPECT_EQ(e.errors, "shift codes, one per line: " + codesText(codes, -1) + "\n" + fallen);
      }
    }
    // zeilen: among each line's rows, its plain line under its code.
    const Result rows = runProgram({"zeilen", "--scheiben", file(set.file), "--reihenfolge", order}, withW);
    EXPECT_EQ(rows.status, 0);
    EXPECT_EQ(rows.errors, fallen);
    std::istringstream plainLines(plain);
    std::string plainLine;
    for (std::size_t line = 0; std::getline(plainLines, plainLine); ++line) {
      const std::string row = "\n" + std::to_string(-codes[line]) + "\t" + plainLine + "\n";
      EXPECT_NE(("\n" + rows.out).find(row), std::string::npos) << "line " << line;
    }
    EXPECT_EQ(static_cast<std::size_t>(std::count(rows.out.begin(), rows.out.end(), '\n')),
              codes.size() * static_cast<std::size_t>(set.lacking == 0 ? 26 : 25));
  }
}

// One code for every line: brechen says so, and dekodieren --kode auto takes it.
TEST_F(SetFiles, OneCodeBrokenOnEitherSet) {
  for (const SetOfItsOwn& set : kSets) {
    SCOPED_TRACE(set.file);
    const std::string order = shuffledOrder(set.disks, 9, ",");
    const Result secret =
        runProgram({"kodieren", "--scheiben", file(set.file), "--reihenfolge", order, "--kode", "7", kLongText});
    const std::string plain = inLines(lettersOf(kLongText, set.lacking), static_cast<std::size_t>(set.disks));
    const Result broken = runProgram({"brechen", "--scheiben", file(set.file)}, secret.out);
    EXPECT_EQ(broken.status, 0);
    EXPECT_EQ(broken.out, order + "\t7\n" + plain + "\n");
    const Result read =
        runProgram({"dekodieren", "--scheiben", file(set.file), "--reihenfolge", order, "--kode", "auto"}, secret.out);
    EXPECT_EQ(read.out, plain);
    EXPECT_EQ(read.errors, "shift code: -7\n");
  }
}

// The M-94 alphabets typed into a file are the M-94 set: numbered disks in the
// key's order code every text as the built-in set does, a drawn row too.
TEST_F(SetFiles, TheM94AlphabetsAsAFileCodeAsTheBuiltInSet) {
  std::string numbers;
  for (const char disk : std::string(kKey)) numbers += (numbers.empty() ? "" : ",") + std::to_string(disk - 'A');
  const std::vector<std::vector<std::string>> runs = {
      {"kodieren", "--kode", "10", kText},
      {"kodieren", "--kode", "-2147483648", kText},
      {"dekodieren", "--kode", "3", kText},
      {"dekodieren", "--kode", "27", kText},
      {"kodieren", "--kode", "zufall", "--samen", "5", "--verlauf", kText}};
  for (const std::vector<std::string>& run : runs) {
    std::vector<std::string> builtIn = run, fromFile = run;
    builtIn.insert(builtIn.begin() + 1, {"--reihenfolge", kKey});
    fromFile.insert(fromFile.begin() + 1, {"--scheiben", file("m94.txt"), "--reihenfolge", numbers});
    const Result expected = runProgram(builtIn);
    const Result e = runProgram(fromFile);
    ASSERT_EQ(expected.status, 0);
    EXPECT_EQ(e.status, 0);
    EXPECT_EQ(e.out, expected.out) << run[2];
    EXPECT_EQ(e.errors, expected.errors) << run[2];
  }
  // Without an order the disks stand as the file lists them: B to Z.
  EXPECT_EQ(runProgram({"kodieren", "--scheiben", file("m94.txt"), "MATHEMATIK"}).out, "QELMVAJAZB\n");
}

// --- Strips: every page's lines of letters, as a PDF reader places them, are
// the cylinder's rows with the set's first letter in the reading row.

TEST_F(SetFiles, StripsOfEitherSetReadAsTheCylindersRows) {
  struct Case {
    std::vector<std::string> arguments;  // after streifen
    const char* set;
    std::vector<int> order;  // disk numbers, 1..N; empty: the file's order
    std::vector<int> stripsOnPages;
    const char* mediaBox;
  };
  std::vector<int> reversed36;
  for (int disk = 36; disk >= 1; --disk) reversed36.push_back(disk);
  const Case cases[] = {
      {{}, "s36.txt", {}, {25, 11}, "/MediaBox [0 0 595.28 841.89]"},
      {{"--reihenfolge",
        "36,35,34,33,32,31,30,29,28,27,26,25,24,23,22,21,20,19,18,17,16,15,14,13,12,11,10,9,8,7,6,5,"
        "4,3,2,1"},
       "s36.txt",
       reversed36,
       {25, 11},
       "/MediaBox [0 0 595.28 841.89]"},
      {{"--papier", "letter", "--reihenfolge", "20 1 19 2 18 3 17 4 16 5 15 6 14 7 13 8 12 9 11 10"},
       "s20.txt",
       {20, 1, 19, 2, 18, 3, 17, 4, 16, 5, 15, 6, 14, 7, 13, 8, 12, 9, 11, 10},
       {20},
       "/MediaBox [0 0 612.00 792.00]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.set) + " " + (c.arguments.empty() ? "" : c.arguments.back()));
    const auto loaded = zw::loadDiskSet(file(c.set));
    ASSERT_TRUE(std::holds_alternative<zw::DiskSet>(loaded));
    const zw::DiskSet& set = std::get<zw::DiskSet>(loaded);
    std::vector<int> order = c.order;
    if (order.empty()) {
      for (int disk = 1; disk <= set.disks(); ++disk) order.push_back(disk);
    }
    std::vector<std::string> arguments = {"streifen", "--scheiben", file(c.set)};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const Result result = runProgram(arguments);
    ASSERT_EQ(result.status, 0) << result.errors;
    EXPECT_EQ(result.errors, "");
    EXPECT_NE(result.out.find(c.mediaBox), std::string::npos);
    EXPECT_NE(result.out.find("/Count " + std::to_string(c.stripsOnPages.size()) + " >>"), std::string::npos);
    const fs::path pdf = folder() / "strips.pdf";
    std::ofstream(pdf, std::ios::binary) << result.out;

    const std::size_t letters = set.letters().size();
    std::size_t column = 0;
    for (std::size_t page = 0; page < c.stripsOnPages.size(); ++page) {
      const auto lines = test::lettersAsPlaced(pdf, folder(), static_cast<int>(page + 1));
      // The alphabets twice over; the numbers and the heading are no letters.
      ASSERT_EQ(lines.size(), 2 * letters) << "page " << page + 1;
      for (std::size_t i = 0; i < 2 * letters; ++i) {
        std::string row;
        for (int k = 0; k < c.stripsOnPages[page]; ++k) {
          const std::string_view alphabet = set.alphabet(order[column + static_cast<std::size_t>(k)] - 1);
          row.push_back(alphabet[(alphabet.find(set.letters()[0]) + i) % letters]);
        }
        EXPECT_EQ(lines[i], row) << "page " << page + 1 << ", letter place " << i;
      }
      column += static_cast<std::size_t>(c.stripsOnPages[page]);
    }
    EXPECT_EQ(column, order.size());
    const std::string render = "pdftoppm -r 30 -png '" + pdf.string() + "' '" + (folder() / "page").string() + "'";
    EXPECT_EQ(std::system(render.c_str()), 0);
  }
}

// --- Faults: exit status 2, nothing on standard output, one line on standard error.

struct SetError {
  const char* name;
  std::vector<std::string> arguments;  // "@name" stands for a set file's path
  std::string message;
  bool usageFollows = false;
};

void PrintTo(const SetError& f, std::ostream* os) { *os << f.name; }

class SetErrors : public SetFiles, public testing::WithParamInterface<SetError> {
protected:
  void expectError(bool english) {
    std::vector<std::string> arguments;
    for (const std::string& word : GetParam().arguments) arguments.push_back(placed(word));
    if (english) arguments = test::inEnglish(arguments);
    const Result e = runProgram(arguments, "MATHEMATIK");
    EXPECT_EQ(e.status, 2);
    EXPECT_EQ(e.out, "");
    std::string line = "zidiriraz-text: " + placed(GetParam().message) + "\n";
    if (english) line = test::inEnglish(line);
    if (GetParam().usageFollows) {
      EXPECT_EQ(e.errors.substr(0, line.size()), line);
      EXPECT_EQ(e.errors.substr(line.size(), 22), "Usage: zidiriraz-text ");
    } else {
      EXPECT_EQ(e.errors, line);
    }
  }
};

TEST_P(SetErrors, MessageAndStatusTwo) { expectError(false); }

TEST_P(SetErrors, TheSameInEnglish) { expectError(true); }

INSTANTIATE_TEST_SUITE_P(
    Table, SetErrors,
    testing::Values(
        SetError{"LetterTwice",
                 {"kodieren", "--scheiben", "@doppelt.txt"},
                 "@doppelt.txt:3: the letter Q twice, at places 3 and 17"},
        SetError{"NoSuchFile",
                 {"kodieren", "--scheiben", "@fehlt.txt"},
                 "@fehlt.txt: cannot open it: No such file or directory"},
        SetError{"AFolder", {"dekodieren", "--scheiben", "@"}, "@: cannot read it: Is a directory"},
        SetError{"NoFileName", {"kodieren", "--scheiben="}, "set of disks: the file name is empty"},
        SetError{"DiskTwice",
                 {"kodieren", "--scheiben", "@s36.txt", "--reihenfolge", "1,2,1"},
                 "disk order '1,2,1': disk 1 twice, at places 1 and 3"},
        SetError{"DiskTheSetLacks",
                 {"kodieren", "--scheiben", "@s36.txt", "--reihenfolge", "37"},
                 "disk order '37': '37' names no disk; the set has disks 1 to 36"},
        SetError{"TooFewDisks",
                 {"dekodieren", "--scheiben", "@s20.txt", "--reihenfolge", "20 19 18"},
                 "disk order '20 19 18': 3 disks, but the set has 20: disks 1, 2, 3, 4, 5 and 12 more are missing"},
        SetError{"DiskLettersForNumberedDisks",
                 {"kodieren", "--scheiben", "@m94.txt", "--reihenfolge", kKey},
                 "disk order '" + std::string(kKey) + "': 'YNXWSZJGFQRD...' names no disk; the set has disks 1 to 25"},
        SetError{"LetterTwiceForBreaking",
                 {"brechen", "--scheiben", "@doppelt.txt"},
                 "@doppelt.txt:3: the letter Q twice, at places 3 and 17"},
        SetError{"DiskTwiceForRows",
                 {"zeilen", "--scheiben", "@s20.txt", "--reihenfolge", "1 2 2"},
                 "disk order '1 2 2': disk 2 twice, at places 2 and 3"},
        SetError{"DiskTheSetLacksForReading",
                 {"dekodieren", "--scheiben", "@s20.txt", "--reihenfolge", "21", "--kode", "auto"},
                 "disk order '21': '21' names no disk; the set has disks 1 to 20"},
        SetError{"NoOrderForBreaking",
                 {"brechen", "--scheiben", "@s36.txt", "--reihenfolge", "1"},
                 "option '--reihenfolge' is not for brechen",
                 true},
        SetError{"StripsOfAFaultySet",
                 {"streifen", "--scheiben", "@doppelt.txt"},
                 "@doppelt.txt:3: the letter Q twice, at places 3 and 17"},
        SetError{"StripsInAFaultyOrder",
                 {"streifen", "--scheiben", "@s20.txt", "--reihenfolge", "1,2,21"},
                 "disk order '1,2,21': '21' names no disk; the set has disks 1 to 20"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
