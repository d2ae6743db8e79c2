// Feeds every file of the given corpus folders (or single files) through the
// fuzz check, so the committed corpus is checked by any compiler, without
// libFuzzer. Reports every disagreement, not just the first.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "integer_check.h"

namespace {

std::vector<std::filesystem::path> inputs(const std::filesystem::path& path) {
  std::vector<std::filesystem::path> files;
  if (std::filesystem::is_directory(path)) {
    for (const auto& entry : std::filesystem::directory_iterator(path)) {
      if (entry.is_regular_file()) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
  } else {
    files.push_back(path);
  }
  return files;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string referenceReport = zw::fuzz::referenceErrors();
  if (!referenceReport.empty()) {
    std::fputs(referenceReport.c_str(), stderr);
    return 1;
  }
  int inputsRead = 0;
  int disagreeing = 0;
  for (int i = 1; i < argc; ++i) {
    for (const auto& file : inputs(argv[i])) {
      std::ifstream stream(file, std::ios::binary);
      if (!stream) {
        std::fprintf(stderr, "cannot read %s\n", file.c_str());
        return 1;
      }
      const std::string content{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
      ++inputsRead;
      const std::string report = zw::fuzz::disagreement(content);
      if (!report.empty()) {
        ++disagreeing;
        std::fprintf(stderr, "%s: %s\n", file.filename().c_str(), report.c_str());
      }
    }
  }
  // An empty or mistyped corpus path must not pass as "nothing disagreed".
  if (inputsRead == 0) {
    std::fputs("no inputs found\n", stderr);
    return 1;
  }
  std::printf("%d inputs, %d disagreements\n", inputsRead, disagreeing);
  return disagreeing == 0 ? 0 : 1;
}
