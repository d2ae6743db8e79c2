// The letters of a printed page of strips as a PDF reader places them:
// poppler's pdftotext (Debian package poppler-utils) reads the page, and the
// one-letter words are gathered line by line, for tests that hold the page to
// the cylinder's rows.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace test {

// The one-letter words of the page as poppler's pdftotext places them, each
// line (by the words' top edge) from left to right; of page `page` (1, 2, ...)
// alone, or of every page when it is 0 (where the pages' lines would merge).
inline std::vector<std::string> lettersAsPlaced(const std::filesystem::path& pdf, const std::filesystem::path& folder,
                                                int page = 0) {
  const std::filesystem::path html = folder / "words.html";
  const std::string pages = page > 0 ? "-f " + std::to_string(page) + " -l " + std::to_string(page) + " " : "";
  const std::string command = "pdftotext -bbox " + pages + "'" + pdf.string() + "' '" + html.string() + "'";
  if (std::system(command.c_str()) != 0) {
    ADD_FAILURE() << "pdftotext failed (Debian package poppler-utils)";
    return {};
  }
  std::ostringstream content;
  content << std::ifstream(html).rdbuf();
  const std::string words = content.str();
  const std::regex word(R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)"[^>]*>([A-Z])</word>)re");
  std::map<long, std::map<double, char>> lines;  // top edge in hundredths of a point -> x -> letter
  for (auto it = std::sregex_iterator(words.begin(), words.end(), word); it != std::sregex_iterator(); ++it) {
    const long top = std::lround(std::stod((*it)[2]) * 100);
    lines[top][std::stod((*it)[1])] = (*it)[3].str()[0];
  }
  std::vector<std::string> result;
  for (const auto& [top, letters] : lines) {
    std::string line;
    for (const auto& [x, letter] : letters) line.push_back(letter);
    result.push_back(line);
  }
  return result;
}

}  // namespace test
