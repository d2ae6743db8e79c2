// Prints how well messages break in prose files the project does not ship:
// analysis_break_quality [--messages N] [--letters N,N,...] [--per-line]
// [--told same|per-line] [--alone] FILE... (UTF-8 text; each file on its own;
// messages of 250, 125, 75, 50 and 40 letters unless --letters names others;
// --per-line writes each line off a row of its own; --told tells the break
// which, else it decides; --alone breaks without a word only).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include "tests/analysis/break_quality.h"

int main(int argc, char** argv) {
  std::size_t messages = 40;
  std::vector<std::size_t> lengths = {250, 125, 75, 50, 40};
  zw::test::BreakShape shape;
  bool usable = true;
  int first = 1;
  for (; first + 1 < argc; first += 2) {
    if (std::strcmp(argv[first], "--per-line") == 0) {
      shape.perLine = true;
      --first;
    } else if (std::strcmp(argv[first], "--alone") == 0) {
      shape.withWord = false;
      --first;
    } else if (std::strcmp(argv[first], "--told") == 0) {
      const std::string told = argv[first + 1];
      shape.rows = told == "same" ? zw::LineRows::same : zw::LineRows::perLine;
      usable = usable && (told == "same" || told == "per-line");
    } else if (std::strcmp(argv[first], "--messages") == 0) {
      messages = static_cast<std::size_t>(std::strtoul(argv[first + 1], nullptr, 10));
    } else if (std::strcmp(argv[first], "--letters") == 0) {
      lengths.clear();
      for (char* at = argv[first + 1]; *at != '\0';) {
        lengths.push_back(static_cast<std::size_t>(std::strtoul(at, &at, 10)));
        if (*at == ',')
          ++at;
        else if (*at != '\0')
          lengths.clear(), at += std::strlen(at);
      }
    } else {
      break;
    }
  }
  const bool lengthsUsable =
      !lengths.empty() && std::all_of(lengths.begin(), lengths.end(), [](std::size_t n) { return n >= 10; });
  if (first >= argc || messages == 0 || !lengthsUsable || !usable) {
    std::fprintf(stderr,
                 "usage: analysis_break_quality [--messages N] [--letters N,N,...] [--per-line] "
                 "[--told same|per-line] [--alone] FILE...\n");
    return 2;
  }
  for (int i = first; i < argc; ++i) {
    std::ifstream file(argv[i], std::ios::binary);
    if (!file) {
      std::fprintf(stderr, "analysis_break_quality: cannot read %s\n", argv[i]);
      return 1;
    }
    std::ostringstream prose;
    prose << file.rdbuf();
    for (const std::size_t letters : lengths) {
      shape.letters = letters;
      shape.messages = messages;
      const auto quality = zw::test::measureBreaking(prose.str(), shape, 19);
      std::printf("%s: %s\n", argv[i], zw::test::describe(quality).c_str());
      std::fflush(stdout);
    }
  }
  return 0;
}
