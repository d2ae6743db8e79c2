// The reading modes' filters in-process: what brechen writes comes a piece at
// a time, so many results of a long message never stand in memory at once.
#include "text/reading.h"

#include <gtest/gtest.h>

#include <string>

#include "model/line_coder.h"

namespace zw {
namespace {

TEST(BreakFilter, WritesEachResultAPieceAtATime) {
  const std::string line = "DIEWALZEWARKEINGEHEIMNISJEDERTRUPPHATTEEINEUNDDIEFUENFUNDZWANZIG";
  std::string plain;
  while (plain.size() < 200000) plain += line;
  const std::string cipher = codeText("QWERTZUIOPLKJHGFDSYXCVBNM", 8, Mode::encode, plain);
  BreakFilter filter({{}, 3}, nullptr);
  std::string out;
  for (std::size_t at = 0; at < cipher.size(); at += kChunkSize) {
    filter.feed(std::string_view(cipher).substr(at, kChunkSize), out);
  }
  ASSERT_TRUE(out.empty());
  filter.end(out);
  std::size_t total = out.size();
  std::size_t pieces = 1;
  std::size_t largest = out.size();
  for (out.clear(); filter.more(out); out.clear()) {
    largest = std::max(largest, out.size());
    total += out.size();
    ++pieces;
  }
  ASSERT_EQ(filter.outcome().results.size(), 3u);
  // A piece holds at most a chunk of letters with their line ends, and a result's first line.
  EXPECT_LE(largest, kChunkSize / 25 * 26 + 100);
  // Every result: ORDER<TAB>CODES, the message in lines of 25, an empty line.
  std::size_t expected = 0;
  for (const BreakResult& result : filter.outcome().results) {
    expected +=
        25 + 1 + codesText(result.codes, result.codesSettled, Mode::encode).size() + 1 + plain.size() / 25 * 26 + 1;
  }
  EXPECT_EQ(total, expected);
  EXPECT_GT(pieces, 3u);
}

}  // namespace
}  // namespace zw
