// Prints the quality figures for prose files the project does not ship:
// analysis_quality FILE... (UTF-8 text; each file on its own).
#include <cstdio>
#include <fstream>
#include <sstream>

#include "tests/analysis/quality.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: analysis_quality FILE...\n");
    return 2;
  }
  for (int i = 1; i < argc; ++i) {
    std::ifstream file(argv[i], std::ios::binary);
    if (!file) {
      std::fprintf(stderr, "analysis_quality: cannot read %s\n", argv[i]);
      return 1;
    }
    std::ostringstream prose;
    prose << file.rdbuf();
    std::printf("%s: %s\n", argv[i], zw::test::describe(zw::test::measureQuality(prose.str(), 18)).c_str());
  }
  return 0;
}
