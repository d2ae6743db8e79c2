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

#include "ganzzahl_pruefung.h"

namespace {

std::vector<std::filesystem::path> eingaben(const std::filesystem::path& pfad) {
  std::vector<std::filesystem::path> dateien;
  if (std::filesystem::is_directory(pfad)) {
    for (const auto& eintrag : std::filesystem::directory_iterator(pfad)) {
      if (eintrag.is_regular_file()) dateien.push_back(eintrag.path());
    }
    std::sort(dateien.begin(), dateien.end());
  } else {
    dateien.push_back(pfad);
  }
  return dateien;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string referenzBericht = zw::fuzz::referenzFehler();
  if (!referenzBericht.empty()) {
    std::fputs(referenzBericht.c_str(), stderr);
    return 1;
  }
  int gelesen = 0;
  int abweichend = 0;
  for (int i = 1; i < argc; ++i) {
    for (const auto& datei : eingaben(argv[i])) {
      std::ifstream strom(datei, std::ios::binary);
      if (!strom) {
        std::fprintf(stderr, "cannot read %s\n", datei.c_str());
        return 1;
      }
      const std::string inhalt{std::istreambuf_iterator<char>(strom), std::istreambuf_iterator<char>()};
      ++gelesen;
      const std::string bericht = zw::fuzz::abweichung(inhalt);
      if (!bericht.empty()) {
        ++abweichend;
        std::fprintf(stderr, "%s: %s\n", datei.filename().c_str(), bericht.c_str());
      }
    }
  }
  // An empty or mistyped corpus path must not pass as "nothing disagreed".
  if (gelesen == 0) {
    std::fputs("no inputs found\n", stderr);
    return 1;
  }
  std::printf("%d inputs, %d disagreements\n", gelesen, abweichend);
  return abweichend == 0 ? 0 : 1;
}
