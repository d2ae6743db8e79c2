// Prints how well messages break in prose files the project does not ship:
// analysis_break_quality [--messages N] FILE... (UTF-8 text; each file on its
// own; messages of 250, 125, 75, 50 and 40 letters).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "tests/analysis/break_quality.h"

int main(int argc, char** argv) {
  std::size_t messages = 40;
  int first = 1;
  if (argc > 2 && std::strcmp(argv[1], "--messages") == 0) {
    messages = static_cast<std::size_t>(std::strtoul(argv[2], nullptr, 10));
    first = 3;
  }
  if (first >= argc || messages == 0) {
    std::fprintf(stderr, "usage: analysis_break_quality [--messages N] FILE...\n");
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
    for (const std::size_t letters : {250, 125, 75, 50, 40}) {
      const auto quality = zw::test::measureBreaking(prose.str(), letters, messages, 19);
      std::printf("%s: %s\n", argv[i], zw::test::describe(quality).c_str());
      std::fflush(stdout);
    }
  }
  return 0;
}
