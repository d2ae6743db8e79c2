#include "model/shift_code.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "model/line_coder.h"

namespace zw {
namespace {

constexpr const char* kKey = "YNXWSZJGFQRDVMTOHUPLEKICB";
constexpr const char* kPlain = "DIEWALZEWARKEINGEHEIMNISJEDERTRUPPHATTEEINEUNDDIEFUENFUNDZWANZIG";

// --- The code a run works with --------------------------------------------------------------

struct RunCase {
  std::int32_t typed;
  Mode mode;
  std::int32_t rows;  // worked out by hand: the secret line lies this many rows below the plain one
  int letters = kLetters;
};

void PrintTo(const RunCase& c, std::ostream* os) {
  *os << c.typed << (c.mode == Mode::encode ? " encode" : " decode") << " on " << c.letters << " letters";
}

class CodeOfARun : public testing::TestWithParam<RunCase> {};

// Whatever sign is typed, a run turns it its own way; the rows are counted
// round the disk, and the two ends of 32 bits wrap as the run's negation does.
TEST_P(CodeOfARun, RowsBelowThePlainLine) {
  const RunCase& c = GetParam();
  EXPECT_EQ(ShiftCode::ofRun(c.typed, c.mode, c.letters).rows(), c.rows);
}

INSTANTIATE_TEST_SUITE_P(Cases, CodeOfARun,
                         testing::Values(RunCase{3, Mode::encode, 3}, RunCase{-3, Mode::encode, 3},
                                         RunCase{3, Mode::decode, 3}, RunCase{-3, Mode::decode, 3},
                                         RunCase{0, Mode::encode, 0}, RunCase{0, Mode::decode, 0},
                                         RunCase{26, Mode::encode, 0}, RunCase{30, Mode::encode, 4},
                                         RunCase{-30, Mode::decode, 4}, RunCase{29, Mode::decode, 3},
                                         RunCase{INT32_MIN, Mode::encode, 2}, RunCase{INT32_MIN, Mode::decode, 24},
                                         RunCase{INT32_MAX, Mode::encode, 23}, RunCase{INT32_MAX, Mode::decode, 23},
                                         // Disks of 25 and of 20 letters: the rows go round those.
                                         RunCase{1, Mode::encode, 1, 25}, RunCase{-1, Mode::encode, 1, 25},
                                         RunCase{-1, Mode::decode, 1, 25}, RunCase{24, Mode::decode, 24, 25},
                                         RunCase{25, Mode::encode, 0, 25}, RunCase{26, Mode::encode, 1, 25},
                                         RunCase{-26, Mode::decode, 1, 25}, RunCase{INT32_MIN, Mode::encode, 2, 25},
                                         RunCase{INT32_MIN, Mode::decode, 23, 25}, RunCase{30, Mode::encode, 10, 20},
                                         RunCase{-19, Mode::decode, 19, 20}));

// The code as a run takes it codes as the number typed does, in both modes:
// the type and the field's rules tell one story.
TEST(ShiftCode, CodesAsTheTypedNumberCodes) {
  for (const Mode mode : {Mode::encode, Mode::decode}) {
    for (const std::int32_t typed : {-53, -27, -26, -25, -13, -1, 0, 1, 2, 13, 24, 25, 26, 27, 52, 1000, INT32_MIN}) {
      EXPECT_EQ(codeText(kKey, ShiftCode::ofRun(typed, mode), mode, kPlain), codeText(kKey, typed, mode, kPlain))
          << typed;
    }
  }
}

// The number each mode takes: what encoding wrote with a code, decoding with
// the number signedFor(decode) gives reads back; kodieren's number is the rows.
TEST(ShiftCode, EachModeTakesItsOwnSign) {
  for (std::int32_t rows = 0; rows < kLetters; ++rows) {
    const ShiftCode code(rows);
    EXPECT_EQ(code.signedFor(Mode::encode), rows);
    EXPECT_EQ(code.signedFor(Mode::decode), -rows);
    const std::string secret = codeText(kKey, code.signedFor(Mode::encode), Mode::encode, kPlain);
    EXPECT_EQ(codeText(kKey, code, Mode::encode, kPlain), secret);
    std::string plain = codeText(kKey, code.signedFor(Mode::decode), Mode::decode, secret);
    std::erase(plain, '\n');
    EXPECT_EQ(plain, kPlain) << rows;
  }
}

// --- A code for every line -----------------------------------------------------------------

// Every line is coded with its own code, whatever the pieces; each line's
// code is asked for once, in order, and decoding with the same codes reads back.
TEST(LineCodes, EveryLineWithItsOwnCode) {
  const LineCodes codes = {ShiftCode(5), ShiftCode(17), ShiftCode(2)};
  const std::string plain(kPlain);  // 63 letters: two whole lines and a shorter last one
  std::string expected;
  for (std::size_t line = 0; line < codes.size(); ++line) {
    expected += codeText(kKey, codes[line], Mode::encode, plain.substr(line * kDisks, kDisks));
  }
  for (const std::size_t piece : {std::size_t{1}, std::size_t{7}, std::size_t{25}, std::size_t{26}, plain.size()}) {
    std::vector<std::size_t> asked;
    LineCoder coder(
        kKey,
        [&](std::size_t line) {
          asked.push_back(line);
          return codes.at(line);
        },
        Mode::encode);
    std::string secret;
    for (std::size_t at = 0; at < plain.size(); at += piece) coder.feed(plain.substr(at, piece), secret);
    coder.end(secret);
    EXPECT_EQ(secret, expected) << "pieces of " << piece;
    EXPECT_EQ(asked, (std::vector<std::size_t>{0, 1, 2})) << "pieces of " << piece;
  }
  std::string back = codeText(kKey, codes, Mode::decode, expected);
  std::erase(back, '\n');
  EXPECT_EQ(back, plain);
}

// --- Rows drawn at random -------------------------------------------------------------------

// A seed repeats its rows; every row but the message's own and its two
// neighbours comes up, and about as often as any other.
TEST(RandomCodes, RepeatableAndNeverNextToTheMessage) {
  RandomCodes first(2024);
  RandomCodes again(2024);
  RandomCodes other(2025);
  std::vector<int> seen(kLetters, 0);
  int same = 0;
  constexpr int kDraws = 23000;
  for (int i = 0; i < kDraws; ++i) {
    const ShiftCode code = first.next();
    EXPECT_EQ(code, again.next());
    same += code == other.next();
    ASSERT_GE(code.rows(), 2);
    ASSERT_LE(code.rows(), 24);
    ++seen[static_cast<std::size_t>(code.rows())];
  }
  EXPECT_LT(same, kDraws / 10) << "another seed draws other rows";
  for (int rows = 2; rows <= 24; ++rows) {
    EXPECT_GT(seen[static_cast<std::size_t>(rows)], 850) << rows;  // 1000 expected
    EXPECT_LT(seen[static_cast<std::size_t>(rows)], 1150) << rows;
  }
}

// On disks of fewer letters the rows stop as far before the message's own.
TEST(RandomCodes, OnDisksOfFewerLetters) {
  for (const int letters : {20, 25}) {
    RandomCodes draw(7, letters);
    std::vector<int> seen(static_cast<std::size_t>(letters), 0);
    for (int i = 0; i < 1000 * (letters - 3); ++i) ++seen[static_cast<std::size_t>(draw.next().rows())];
    for (int rows = 0; rows < letters; ++rows) {
      if (rows < 2 || rows > letters - 2) {
        EXPECT_EQ(seen[static_cast<std::size_t>(rows)], 0) << rows << " of " << letters;
      } else {
        EXPECT_GT(seen[static_cast<std::size_t>(rows)], 850) << rows << " of " << letters;
        EXPECT_LT(seen[static_cast<std::size_t>(rows)], 1150) << rows << " of " << letters;
      }
    }
  }
}

}  // namespace
}  // namespace zw
